#pragma once
// The screen transitions of a level switch: the old screen gives way to the new one by a black
// frame, a slide from one of the four sides, a fade through black or a white flash. They run
// their own present loop, so the world stands still meanwhile.

#include "media/Image.h"
#include "media/Presenter.h"

#include <cstdint>

namespace tarvek {

enum TransitionKindCode : uint8_t {
    TransitionBlack = 0,
    TransitionSlideFromLeft = 1,
    TransitionSlideFromRight = 2,
    TransitionSlideFromTop = 3,
    TransitionSlideFromBottom = 4,
    TransitionNone = 5,
    TransitionFade = 6,
    TransitionFlash = 7,
};

// Slides move this many pixels a frame.
inline constexpr int32_t kSlideStep = 72;
// The flash holds the white screen this long.
inline constexpr uint32_t kFlashPauseMs = 1500;

// Plays the transition from oldScreen to newScreen (both at the screen's size). Kind 0 shows one
// black frame, kind 5 leaves the screen as it is; unknown kinds do what 5 does.
void RunTransition(uint8_t kind, const Image& oldScreen, const Image& newScreen, Presenter& out);

// The fade's two halves, also used on their own (sleeping in a bed): the picture through the
// darkening effect at 3, 8, ..., 28 (out) or 29, 24, ..., 4 (in), one presented frame each.
void FadeOut(const Image& picture, Presenter& out);
void FadeIn(const Image& picture, Presenter& out);
// The same with the whitening effect.
void WhiteOut(const Image& picture, Presenter& out);
void WhiteIn(const Image& picture, Presenter& out);

// Fills the screen with black and presents it.
void PresentBlack(Presenter& out);

} // namespace tarvek
