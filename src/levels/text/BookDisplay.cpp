/*
 * Shows one picture over a saved copy of the screen and blocks until a close key is pressed
 * afresh. It then waits for that key to come up before emptying the input buffers.
 */
#include "levels/text/BookDisplay.h"

#include "levels/text/ModalDisplay.h"
#include "media/Presenter.h"
#include "platform/Log.h"

#include <string>

namespace tarvek {

void ShowBook(std::string_view, std::string_view picture, std::string_view, int32_t x, int32_t y, int32_t, int32_t)
{
    DisplaySprites page(std::string(picture), 0);
    if (page.Count() < 1) {
        LogLine("book picture %.*s has no frames: not shown", static_cast<int>(picture.size()), picture.data());
        return;
    }
    RunningDisplay running;
    Presenter& out = CurrentPresenter();
    DisplayInput& in = CurrentDisplayInput();
    Image& screen = out.Screen();
    Image under;
    CopyPicture(under, screen);
    CloseKeys close(in);
    while (!close.Pressed()) {
        // The page is colour-keyed, so each pass first restores the saved screen under it.
        Blit(screen, 0, 0, under, false, BlitOpaque);
        Blit(screen, x, y, page.Frame(0), false, BlitKeyed);
        out.Present();
    }
    PresentWhile(out, [&] { return close.Held(); });
    in.ClearBuffers();
}

} // namespace tarvek
