#pragma once
// The bridge the monks walk over: a column of monks climbs up across the bridge picture while
// the hero is within 990 pixels below it. Once he comes within 300 pixels the earth quakes, the
// monks hurry, and when the last of them has left the top the bridge breaks in twelve stages,
// "bridgecollapsed" becomes true and the bridge is gone.

#include "actors/SpriteSet.h"
#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class TBridge : public tobj {
public:
    static constexpr int32_t kBreakFrames = 13;
    static constexpr int32_t kMonkFrames = 17;
    static constexpr int32_t kCollapseReach = 300;
    static constexpr int32_t kWalkReach = 990;
    static constexpr int32_t kMonkSpacing = 64;
    static constexpr int32_t kStepsPerStage = 5;

    TBridge(int32_t left, int32_t top);
    ~TBridge() override;

    void calc() override;
    void draw() override;
    void drawstatus() override;

    SpriteSet BreakFrames;
    SpriteSet MonkFrames;
    bool Collapsing = false;
    bool MonksWalking = false;
    bool QuakePlayed = false;
    int32_t BreakCount = 0;
    int32_t BreakFrame = 0;
    int32_t CollapseCounter = 0;
    int32_t BridgeX = 0;
    int32_t BridgeY = 0;
    int32_t MonkY = 350;
    int32_t MonkCounter = 0;
    int32_t MonkFrame = 9;
    int32_t MonkCount = 0;
    int32_t MonkSpeed = 2;

private:
    void StopShaking();
    bool shaking_ = false; // this bridge set the hero's screen shake
};

} // namespace tarvek
