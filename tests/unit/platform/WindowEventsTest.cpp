// The window's activation as the game sees it: losing the focus and minimising both pause it.

#include "platform/Events.h"
#include "platform/System.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace tarvek {

namespace {

void PushWindowEvent(SDL_WindowEventID id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<uint8_t>(id);
    SDL_PushEvent(&e);
}

TEST(WindowEvents, MinimisingPausesLikeAFocusLoss)
{
    ASSERT_TRUE(PlatformStart(true));
    ResetEventState();
    std::vector<bool> seen;
    WindowHandlers h;
    h.activate = [&seen](bool active) { seen.push_back(active); };
    SetWindowHandlers(std::move(h));

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PumpEvents();
    EXPECT_EQ(seen, std::vector<bool>{false});
    // Restored without the focus (no window has it here), it stays paused until the focus comes.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PumpEvents();
    EXPECT_EQ(seen, std::vector<bool>{false});
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PumpEvents();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PumpEvents();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));

    SetWindowHandlers(WindowHandlers{});
    ResetEventState();
    PlatformStop();
}

} // namespace

} // namespace tarvek
