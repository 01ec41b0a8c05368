#pragma once
// Every object kind code the game uses, by name. An object's kind is how the hero's contacts,
// the factory and the objects themselves tell each other apart (tobj::kind).

#include <cstdint>

namespace tarvek {

namespace kind {

inline constexpr uint16_t Hero = 1;
inline constexpr uint16_t HeroHit = 2;    // a hit field of the hero's weapon or of a thrown thing
inline constexpr uint16_t MonsterHit = 3; // a monster's attack field
inline constexpr uint16_t Missile = 5;    // the hero's projectiles

// Event fields and the small objects the hero reacts to.
inline constexpr uint16_t Warp = 11;
inline constexpr uint16_t Healing = 12;
inline constexpr uint16_t Blocker = 13; // also people and dancers
inline constexpr uint16_t ConditionWarp = 14;
inline constexpr uint16_t ConditionTalk = 15;
inline constexpr uint16_t Money = 17;
inline constexpr uint16_t WarpPlain = 99;
inline constexpr uint16_t FirstEventField = 100; // event fields have kinds from here on
inline constexpr uint16_t HurtField = 101;
inline constexpr uint16_t OneShotScript = 102;
inline constexpr uint16_t Bed = 103;
inline constexpr uint16_t PlayFlic = 104; // kept, no effect
inline constexpr uint16_t ItemDoor = 106;
inline constexpr uint16_t TouchDoor = 107;
inline constexpr uint16_t OwnedItemsDoor = 108;
inline constexpr uint16_t ActionScript = 109;
inline constexpr uint16_t ActionMessage = 110;
inline constexpr uint16_t TouchMessage = 111;
inline constexpr uint16_t ScriptAndWait = 112;
inline constexpr uint16_t GameEnd = 113;
inline constexpr uint16_t Whirlpool = 114;

// Items lying in the world carry their item kind (20 to 33); 32 always blocks, 34 is a lock.
inline constexpr uint16_t FirstItem = 20;
inline constexpr uint16_t LastItem = 33;
inline constexpr uint16_t ItemBlocker = 32;
inline constexpr uint16_t Lock = 34;

// The boss's fireball and bolt.
inline constexpr uint16_t BossFireball = 42;
inline constexpr uint16_t BossBolt = 43;

// Set pieces and scenery.
inline constexpr uint16_t MagicPuzzle = 666;
inline constexpr uint16_t Machine = 667;
inline constexpr uint16_t Explosion = 668;
inline constexpr uint16_t Monk = 669;
inline constexpr uint16_t BigRock = 670;
inline constexpr uint16_t Switch = 672;
inline constexpr uint16_t BellChoice = 4623;

} // namespace kind

} // namespace tarvek
