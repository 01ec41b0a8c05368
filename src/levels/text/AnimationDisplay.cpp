/*
 * Plays sprite frames over the current screen and blocks the caller until done. Only a set with
 * something to show marks a display as running. On the way out it waits for the close keys to come
 * up, then empties the input buffers.
 */
#include "levels/text/AnimationDisplay.h"

#include "levels/text/ModalDisplay.h"
#include "media/Presenter.h"
#include "platform/Log.h"
#include "world/View.h"

#include <string>

namespace tarvek {

void PlayAnimation(std::string_view sprite, int32_t x, int32_t y, int32_t delay, bool loop)
{
    DisplaySprites frames(std::string(sprite), kAnimationLastFrame);
    const int32_t count = frames.Count();
    if (count <= 1) {
        LogLine("animation %.*s has %d frames: nothing to show", static_cast<int>(sprite.size()), sprite.data(),
                count);
        return;
    }
    RunningDisplay running;
    Presenter& out = CurrentPresenter();
    DisplayInput& in = CurrentDisplayInput();
    Image& screen = out.Screen();
    CloseKeys close(in);
    int32_t frame = 1;
    // Starting at delay makes the first pass draw at once. With a delay of 2, each later frame
    // waits three pauses: one after the draw and two while counting.
    int64_t counter = delay;
    while (!close.Pressed()) {
        if (++counter <= delay) {
            out.Pause(kAnimationPauseMs);
            continue;
        }
        counter = 0;
        Blit(screen, x - gView.x, y - gView.y, frames.Frame(frame), false, BlitKeyed);
        out.Present();
        // With a count of 4 the frames shown are 1, 2 and 3.
        if (++frame >= count) {
            if (!loop)
                break;
            frame = 1;
        }
        if (delay > 0)
            out.Pause(kAnimationPauseMs);
    }
    PresentWhile(out, [&] { return close.Held(); });
    in.ClearBuffers();
}

} // namespace tarvek
