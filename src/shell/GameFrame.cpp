#include "shell/GameFrame.h"

#include "media/Display.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "shell/GameState.h"
#include "shell/WorldLink.h"
#include "world/tobjlist.h"

namespace tarvek {

namespace {

FramePacing gPacing;

// The tick count wraps after 49 days; the distance either way is what counts.
int64_t Apart(uint32_t a, uint32_t b)
{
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

void GameFrame()
{
    uint32_t now = TickCount();
    if (Apart(now, gPacing.lastStep) >= kWorldStepMs) {
        WorldStep();
        gPacing.lastStep = TickCount();
    }
    now = TickCount();
    if (Apart(now, gPacing.lastDraw) < gGame.lastDrawDuration)
        return;
    const uint32_t t0 = TickCount();
    GameWorld* world = CurrentWorld();
    if (world && world->HasMap()) {
        ++gGame.frameCounter;
        tobjlist& objects = world->Objects();
        if (tobj* hero = objects.FindKind(1); hero && HeroShakesScreen(*hero)) {
            const int32_t dx = Random(30) - 15;
            gGame.viewX += dx;
            CameraX += dx;
            const int32_t dy = Random(30) - 15;
            gGame.viewY += dy;
            CameraY += dy;
        }
        Image& screen = ScreenImage();
        world->DrawGround(gGame.viewX, gGame.viewY, screen);
        objects.DrawAll();
        world->DrawUpper(gGame.viewX, gGame.viewY, screen);
        if (gGame.shakeRequest) {
            gGame.shakeRequest = false;
            ScreenShake(gGame.shakeDuration, gGame.shakeAmplitude, [&objects] { objects.DrawStatusAll(); });
        }
        objects.DrawStatusAll();
        Flip();
    }
    gGame.lastDrawDuration = static_cast<int32_t>(TickCount() - t0);
    gPacing.lastDraw = TickCount();
}

} // namespace tarvek
