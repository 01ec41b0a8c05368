#pragma once
// The ".monster" file: the numbers, collision box, behaviour blocks and behaviour selectors of
// one kind of monster, in a fixed little-endian layout. Read with bounds checks; a file that does
// not hold together is refused (logged), never read past its end.

#include "world/Collision.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

// The behaviour blocks in file order.
enum class MonsterBlockId : uint8_t { Wander, Attack, Hit, Death, RunAway, Pattern, Wait };
inline constexpr size_t kMonsterBlocks = 7;
inline constexpr size_t kMaxMonsterSounds = 20;
inline constexpr size_t kMaxWaypoints = 20;

struct MonsterPoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const MonsterPoint&) const = default;
};

struct MonsterBlock {
    std::string sprite; // without extension; empty: no behaviour
    std::vector<std::string> sounds;
    uint16_t delay = 1; // steps per picture, at least 1
    std::array<MonsterPoint, 4> offsets{};
    std::vector<MonsterPoint> waypoints; // the pattern block's only
    bool operator==(const MonsterBlock&) const = default;
};

struct MonsterDef {
    uint16_t hitPoints = 0;
    uint16_t attackRate = 0;
    uint16_t damage = 0;
    uint16_t experience = 0;
    uint16_t speed = 0;
    uint16_t jumpSpeed = 0;
    uint16_t fleeThreshold = 0;
    uint16_t sightRange = 0;
    uint16_t attackRange = 0;
    uint16_t fleeDistance = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    TBox box;
    std::array<MonsterBlock, kMonsterBlocks> blocks;
    std::vector<std::string> extraSounds; // carried by the format, not used
    uint8_t patternDirection = 0;         // 0 forward, 1 backward
    int32_t defaultBehaviour = 0;         // 0 wander, 1 attack, 2 hit, 3 run away, 4 pattern, else wait
    int32_t startBehaviour = 0;           // as above with 5 wait, else none

    const MonsterBlock& block(MonsterBlockId id) const { return blocks[static_cast<size_t>(id)]; }
    MonsterBlock& block(MonsterBlockId id) { return blocks[static_cast<size_t>(id)]; }
};

bool operator==(const MonsterDef& a, const MonsterDef& b);

// Nothing (logged with the name) for a short file, a wrong magic, a negative count or a sprite
// or sound name that is not a plain name. Lists longer than 20 keep their first 20 entries and
// the rest is read past; a delay of 0 becomes 1. Both are logged.
std::optional<MonsterDef> ReadMonsterFile(std::span<const uint8_t> bytes, std::string_view name);

// The binary layout of a definition (the tool and the tests write files with it). Names longer
// than 255 bytes and lists longer than the format's limits are cut.
std::vector<uint8_t> WriteMonsterFile(const MonsterDef& def);

} // namespace tarvek
