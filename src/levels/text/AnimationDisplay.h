#pragma once
// The animation player of level scripts: the frames of a sprite set drawn one after another
// over the screen as it is, at their place on the map, until Space, Escape or joystick button 3
// is pressed (after being let go) or, unless it loops, the last frame has been shown.

#include <cstdint>
#include <string_view>

namespace tarvek {

// Frames 1 to 31 are shown; frame 0 never is, so a set of one frame or none shows nothing
// (logged). Each frame stays for delay + 1 half-second pauses (none with a delay of 0 or less).
void PlayAnimation(std::string_view sprite, int32_t x, int32_t y, int32_t delay, bool loop);

inline constexpr int32_t kAnimationLastFrame = 31;
inline constexpr uint32_t kAnimationPauseMs = 500;

} // namespace tarvek
