#pragma once
// Where a modal loop draws, presents and waits: the level transitions, the hero's splash, the
// text displays. The game's presenter is the display; tests put one in its place that records
// the frames and the pauses and lets the virtual clock run.

#include "media/Image.h"

#include <cstdint>

namespace tarvek {

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual Image& Screen() = 0;
    // Presents the screen image (a pump point).
    virtual void Present() = 0;
    virtual void Pause(uint32_t ms) = 0;
};

// The display's screen image, Flip and SleepMs.
Presenter& DisplayPresenter();

// The presenter in use: the display's unless one was set.
Presenter& CurrentPresenter();
// nullptr puts the display's back.
void SetPresenter(Presenter* presenter);

} // namespace tarvek
