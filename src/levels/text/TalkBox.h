#pragma once
// The scrolling talk box of people and signs: the whole text in the box, three lines of it
// scrolled into view at a time. Up (or the stick up) jumps to the top; Down, Space, the stick
// down or joystick button 2 jump to the bottom; at the bottom a press of Space or button 2 after
// a release closes it, and Return closes it at any time.

#include "media/Image.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvek {

class GlyphFont;

// The largest scroll of a text in a box at boxX on a screen that wide: the lines past the third,
// in pixels.
int32_t TalkMaxScroll(std::string_view text, int32_t screenWidth, int32_t boxX, const GlyphFont& font);

// Shows text in box at (boxX, boxY) and returns when the player closes it. An empty text, or no
// box picture, shows nothing (logged).
void ShowTalk(std::string_view text, int32_t boxX, int32_t boxY, std::span<const Image> font, const Image& box);
// The game's talk box: the "textbox" picture centred at the bottom with "gamefont".
void ShowTalk(std::string_view text);

} // namespace tarvek
