#include "scenery/TBigRock.h"

#include "actors/TExplosion.h"
#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/tField.h"
#include "levels/Transitions.h"
#include "levels/World.h"
#include "platform/Random.h"
#include "scenery/SceneryAccess.h"
#include "world/Kinds.h"
#include "world/tobjlist.h"

#include <cstdlib>

namespace tarvek {

namespace {
constexpr int32_t kStrikeUp = 15, kStrikeDown = 25;
constexpr uint8_t kHolyRoomTransition = TransitionFlash;
} // namespace

TBigRock::TBigRock(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    kind = kind::BigRock;
    x = x1;
    y = y1;
    // Corners given the other way round still make a box the potion can reach.
    width = static_cast<int32_t>(std::llabs(int64_t{x2} - x1));
    height = static_cast<int32_t>(std::llabs(int64_t{y2} - y1));
}

void TBigRock::calc()
{
    if (Breaking) {
        Break();
        return;
    }
    tobjlist* objects = WorldObjects();
    const tPlayer* hero = FindHero();
    if (!objects || !hero)
        return;
    objects->ForEach([&](tobj& o) {
        if (&o == this || o.kind != kind::HeroHit || !hero->PotionCarried || !Strikes(*this, o, kStrikeUp, kStrikeDown))
            return;
        auto* field = dynamic_cast<tField*>(&o);
        if (!field || field->HitFlag)
            return;
        field->HitFlag = true;
        Breaking = true;
    });
}

void TBigRock::Break()
{
    --Countdown;
    tobjlist* objects = WorldObjects();
    if (Countdown < 0 && Armed) {
        Armed = false;
        SceneryAssign("destroyedbigrock = true");
        SceneryAssign("monk42state = \"destroyedboulder\"");
        // The load only records the level: the rock and its level go at the next step's switch.
        if (tworld* world = SceneryWorld())
            world->LoadLevel("holyroom", 0, 0, kHolyRoomTransition, FindHero(), true);
        return;
    }
    if (Random(2) == 0) {
        // Inside the step's walk this only marks the removals; they are freed when it ends.
        if (objects)
            objects->FlushRemovals();
    } else {
        AddExplosion(x + Random(width / 2), y + Random(height / 2));
    }
}

} // namespace tarvek
