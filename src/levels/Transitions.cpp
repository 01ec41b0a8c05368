/*
 * Plays a level switch as a series of frames, each drawn into the presenter's screen and presented
 * before the next one is begun. RunTransition picks the effect by kind: slides move both pictures
 * side by side, while fades and flashes redraw one picture at six strengths. No kind ends on the
 * untouched new picture, since slides stop short of the edge and the last fade step still has
 * strength 4.
 */
#include "levels/Transitions.h"

#include "media/PixelFormat.h"
#include "platform/Clock.h"

namespace tarvek {

namespace {

void Draw(Image& screen, int32_t x, int32_t y, const Image& picture)
{
    Blit(screen, x, y, picture, false, BlitOpaque);
}

using Effect = void (*)(Image&, int32_t, int32_t, int32_t, int32_t, int32_t);

// Each level starts again from the untouched picture, so the steps do not add up.
void EffectSteps(const Image& picture, Effect effect, int32_t first, int32_t step, Presenter& out)
{
    // The reference is kept across Present(), so the presenter must go on using the same image.
    Image& screen = out.Screen();
    for (int i = 0, level = first; i < 6; ++i, level += step) {
        Draw(screen, 0, 0, picture);
        effect(screen, 0, 0, screen.width, screen.height, level);
        out.Present();
    }
}

void Slide(uint8_t kind, const Image& oldScreen, const Image& newScreen, Presenter& out)
{
    Image& screen = out.Screen();
    const int32_t w = screen.width;
    const int32_t h = screen.height;
    switch (kind) {
    case TransitionSlideFromLeft:
        // At a width of 640, i runs 0, 72, ... 576: nine frames, the first showing only the old
        // screen and the last still leaving 64 columns of it.
        for (int32_t i = 0; i < w; i += kSlideStep) {
            Draw(screen, i, 0, oldScreen);
            Draw(screen, i - w, 0, newScreen);
            out.Present();
        }
        break;
    case TransitionSlideFromRight:
        // Starting at w - 1 puts one column of the new screen into the first frame; at a width of
        // 640 the last frame has i = 63.
        for (int32_t i = w - 1; i > 0; i -= kSlideStep) {
            Draw(screen, i, 0, newScreen);
            Draw(screen, i - w, 0, oldScreen);
            out.Present();
        }
        break;
    case TransitionSlideFromTop:
        for (int32_t i = 0; i < h; i += kSlideStep) {
            Draw(screen, 0, i - h, newScreen);
            Draw(screen, 0, i, oldScreen);
            out.Present();
        }
        break;
    // RunTransition passes only the four slide kinds, so this is the slide from the bottom.
    default:
        for (int32_t i = h - 1; i > 0; i -= kSlideStep) {
            Draw(screen, 0, i - h, oldScreen);
            Draw(screen, 0, i, newScreen);
            out.Present();
        }
        break;
    }
}

} // namespace

void FadeOut(const Image& picture, Presenter& out) { EffectSteps(picture, Darken, 3, 5, out); }
void FadeIn(const Image& picture, Presenter& out) { EffectSteps(picture, Darken, 29, -5, out); }
void WhiteOut(const Image& picture, Presenter& out) { EffectSteps(picture, Lighten, 3, 5, out); }
void WhiteIn(const Image& picture, Presenter& out) { EffectSteps(picture, Lighten, 29, -5, out); }

void PresentBlack(Presenter& out)
{
    FillImage(out.Screen(), 0);
    out.Present();
}

void RunTransition(uint8_t kind, const Image& oldScreen, const Image& newScreen, Presenter& out)
{
    switch (kind) {
    case TransitionBlack:
        PresentBlack(out);
        return;
    case TransitionSlideFromLeft:
    case TransitionSlideFromRight:
    case TransitionSlideFromTop:
    case TransitionSlideFromBottom:
        Slide(kind, oldScreen, newScreen, out);
        return;
    case TransitionFade:
        // The old picture ends at strength 28 and the new one begins at 29, so the pictures change
        // at the darkest point.
        FadeOut(oldScreen, out);
        FadeIn(newScreen, out);
        return;
    case TransitionFlash: {
        WhiteOut(oldScreen, out);
        const uint16_t white = PackDisplayColour(255, 255, 255);
        for (int i = 0; i < 3; ++i) {
            FillImage(out.Screen(), white);
            out.Present();
        }
        out.Pause(kFlashPauseMs);
        WhiteIn(newScreen, out);
        return;
    }
    default:
        return;
    }
}

} // namespace tarvek
