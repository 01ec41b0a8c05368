/*
 * Steps the game's world and draws it, each at its own pace. A frame first steps the world if that
 * is due, then draws ground, objects, upper layer and status in that order and flips. The main
 * loop uses the same step gate and the same time mark, so a step taken there is not repeated here.
 */
#include "shell/GameFrame.h"

#include "levels/Session.h"
#include "media/Display.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "shell/GameState.h"
#include "world/View.h"
#include "world/Kinds.h"
#include "world/tobjlist.h"

namespace tarvek {

namespace {

FramePacing gPacing;

// The tick count wraps after 49 days; the distance either way is what counts.
int64_t Apart(uint32_t a, uint32_t b)
{
    // Read as signed, the wrapped difference stays small: 5 against 0xFFFFFFFB gives 10.
    int64_t d = static_cast<int64_t>(static_cast<int32_t>(a - b));
    return d < 0 ? -d : d;
}

} // namespace

FramePacing& GameFramePacing() { return gPacing; }

void WorldStep()
{
    GameWorld* world = CurrentWorld();
    if (!world)
        return;
    ++gGame.worldSteps;
    world->Advance();
    // Advancing may have replaced the world (a load, a new game from a script).
    world = CurrentWorld();
    if (!world)
        return;
    tobjlist& objects = world->Objects();
    objects.SortByY();
    objects.CalcAll();
    objects.FlushRemovals();
}

void StepWorldIfDue()
{
    if (Apart(TickCount(), gPacing.lastStep) >= kWorldStepMs) {
        WorldStep();
        // Marked after the step, so lost time is not made up: a 100 ms stall costs one step, not
        // four.
        gPacing.lastStep = TickCount();
    }
}

void GameFrame()
{
    StepWorldIfDue();
    const uint32_t now = TickCount();
    if (Apart(now, gPacing.lastDraw) < gGame.lastDrawDuration)
        return;
    const uint32_t t0 = TickCount();
    GameWorld* world = CurrentWorld();
    if (world && world->HasMap()) {
        ++gView.frameCounter;
        tobjlist& objects = world->Objects();
        if (tobj* hero = objects.FindKind(kind::Hero); hero && HeroShakesScreen(*hero)) {
            // View and camera shift by the same amount, which keeps the distance between them.
            const int32_t dx = Random(30) - 15;
            gView.x += dx;
            gView.cameraX += dx;
            const int32_t dy = Random(30) - 15;
            gView.y += dy;
            gView.cameraY += dy;
        }
        Image& screen = ScreenImage();
        world->DrawGround(gView.x, gView.y, screen);
        objects.DrawAll();
        world->DrawUpper(gView.x, gView.y, screen);
        if (gDisplay.shakeRequest) {
            gDisplay.shakeRequest = false;
            ScreenShake(gDisplay.shakeDuration, gDisplay.shakeAmplitude, [&objects] { objects.DrawStatusAll(); });
        }
        objects.DrawStatusAll();
        Flip();
    }
    // The flip counts too: after 40 ms here, the next drawing waits at least 40 ms.
    gGame.lastDrawDuration = static_cast<int32_t>(TickCount() - t0);
    gPacing.lastDraw = TickCount();
}

} // namespace tarvek
