#pragma once
// What the hero's own files share and nothing else includes: the key and joystick reads the
// actions and commands make, and a few small rules of the actions.

#include "actors/tField.h"
#include "actors/tProjectile.h"
#include "actors/tProp.h"
#include "actors/tThrowItem.h"
#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/hero/tPlayerAction.h"
#include "items/ItemRecord.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Input.h"
#include "media/Presenter.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Random.h"
#include "world/Collision.h"
#include "world/Kinds.h"
#include "world/TMapp.h"
#include "world/tobjlist.h"

#include <cstdint>

namespace tarvek {

inline bool Held(int32_t code) { return HeroKeyHeld(code); }

template <typename... Codes> bool AnyHeld(Codes... codes) { return (Held(codes) || ...); }

// The joystick reader, while a joystick is there.
inline Tjoy* HeroJoystick() { return gRes.joystick && gRes.joystick->present ? gRes.joystick.get() : nullptr; }

inline bool JoyButton(int32_t n)
{
    const Tjoy* joy = HeroJoystick();
    return joy && joy->JoyButton(n);
}

inline bool JoyPoints(int32_t zone)
{
    const Tjoy* joy = HeroJoystick();
    return joy && joy->JoyDirection(zone);
}

// Positions stay even: the walk moves two pixels at a time.
inline void RoundUpToEven(tobj& o)
{
    o.x += o.x & 1;
    o.y += o.y & 1;
}

// n mod m for a cycle of m steps; a set too short for a cycle stays on step 0.
inline int32_t Cycle(int32_t n, int32_t m) { return m > 0 ? n % m : 0; }

// The rocks that count as Rock1..Rock12 when lifted, and the pots that break silently.
inline constexpr int32_t kFirstRockTile = 453, kLastRockTile = 464;
inline constexpr int32_t kFirstPotTile = 561, kLastPotTile = 564;

// The swing's roll: 90 and above misses the critical hit; the release of the key counts three.
inline constexpr int32_t kCriticalMiss = 90;
inline constexpr int32_t kReleaseCounter = 3;

inline const TItemRecord& RecordOf(const tProp& prop)
{
    static const TItemRecord none;
    return prop.Item ? *prop.Item : none;
}

// A swing or a spell: empty hands, the held frame the hero's own, the keys off until it ends.
inline void StartSwing(tPlayer& hero)
{
    hero.Carrying = false;
    hero.HeldFrame = hero.DefaultFrame.Frame(0);
    hero.ActionsEnabled = false;
}

} // namespace tarvek
