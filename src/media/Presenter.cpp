/*
 * Routes drawing, presenting and waiting to the display unless another presenter has been set;
 * that pointer is not owned, so the object must stay alive until it is replaced.
 */
#include "media/Presenter.h"

#include "media/Display.h"
#include "platform/Clock.h"

namespace tarvek {

namespace {

class DisplayOutput final : public Presenter {
public:
    Image& Screen() override { return ScreenImage(); }
    void Present() override { Flip(); }
    void Pause(uint32_t ms) override { SleepMs(ms); }
};

Presenter* gPresenter = nullptr;

} // namespace

Presenter& DisplayPresenter()
{
    static DisplayOutput output;
    return output;
}

Presenter& CurrentPresenter() { return gPresenter ? *gPresenter : DisplayPresenter(); }

void SetPresenter(Presenter* presenter) { gPresenter = presenter; }

} // namespace tarvek
