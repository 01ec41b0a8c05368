/*
 * Plays the collapse as latched stages driven by calc: the hero's distance starts the monks and
 * the quake, and the monks' own position holds back the break. CollapseCounter then times the
 * sound, the story variable and the break pictures, and its end removes the object. The shake flag
 * belongs to the hero, so calc renews it each step and both StopShaking and the destructor clear
 * it.
 */
#include "scenery/TBridge.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "scenery/SceneryAccess.h"
#include "world/Kinds.h"
#include "world/tobjlist.h"

namespace tarvek {

TBridge::TBridge(int32_t left, int32_t top)
    : BreakFrames("bridge-break", kBreakFrames), MonkFrames("monk02-walk", kMonkFrames), BridgeX(left), BridgeY(top)
{
    BreakCount = BreakFrames.Count();
    MonkCount = MonkFrames.Count();
    LogShortSet("bridge", BreakFrames, kBreakFrames);
    // The walk reads frames 8 to 11 only.
    LogShortSet("bridge", MonkFrames, 12);
    const Image& first = BreakFrames.Frame(0);
    width = first.width;
    height = first.height;
    x = BridgeX + width / 2;
    y = BridgeY + height / 2;
}

TBridge::~TBridge()
{
    // A bridge that goes with its level in the middle of the quake must not leave the screen
    // shaking for the rest of the game. The list is consistent while its objects are freed.
    if (!shaking_)
        return;
    if (tobjlist* objects = WorldObjects())
        for (tobj* o : objects->Snapshot())
            if (auto* hero = dynamic_cast<tPlayer*>(o))
                hero->ShakeScreen = false;
}

void TBridge::StopShaking()
{
    if (tPlayer* hero = FindHero())
        hero->ShakeScreen = false;
    shaking_ = false;
}

void TBridge::calc()
{
    tPlayer* hero = FindHero();
    if (hero)
        hero->ShakeScreen = false;
    shaking_ = false;
    if (hero) {
        // Neither flag is cleared again, so a hero who turns back stops nothing. A hero above the
        // bridge gives a negative distance, which also counts as near.
        const int64_t below = int64_t{hero->y} - BridgeY;
        if (below <= kCollapseReach)
            Collapsing = true;
        if (below <= kWalkReach)
            MonksWalking = true;
    }
    if (MonksWalking) {
        MonkY -= MonkSpeed;
        ++MonkCounter;
        MonkFrame = MonkCounter / MonkSpeed + 8;
        if (MonkFrame > 11) {
            MonkFrame = 8;
            MonkCounter = 0;
        }
        // The column is parked at -61, past the -60 test below, so the collapse can go on.
        if (MonkY < -59)
            MonkY = -61;
    }
    if (!Collapsing)
        return;
    MonkSpeed = 4;
    if (hero) {
        hero->ShakeScreen = true;
        shaking_ = true;
    }
    if (!QuakePlayed) {
        QuakePlayed = true;
        PlayAt("EarthQuake.WAV", x);
    }
    ++CollapseCounter;
    // The bridge holds until the last monk is off it.
    if (MonkY >= -60)
        CollapseCounter = 1;
    if (CollapseCounter == 2) {
        PlayAt("BridgeCollapse.WAV", x);
        SceneryAssign("bridgecollapsed = true");
    }
    // With 13 frames, count 5 shows frame 1, and count 65 gives 13, which ends the bridge.
    BreakFrame = CollapseCounter / kStepsPerStage;
    if (BreakFrame >= BreakCount) {
        StopShaking();
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
    }
}

void TBridge::draw()
{
    if (BreakFrame < BreakCount)
        DrawCentred(BreakFrames.Frame(BreakFrame), BridgeX + width / 2, BridgeY + height / 2);
}

void TBridge::drawstatus()
{
    const Image& monk = MonkFrames.Frame(MonkFrame);
    if (monk.empty())
        return;
    // MonkY is the last monk; at 350 the column has seven, from 350 up to -34.
    for (int32_t n = MonkY; n > -60; n -= kMonkSpacing)
        DrawCentred(monk, BridgeX + width / 2, BridgeY + n);
}

} // namespace tarvek
