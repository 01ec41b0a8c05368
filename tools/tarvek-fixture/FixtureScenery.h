#pragma once
// The puzzle rooms of the fixture world, above the west level: the bell tower with its three
// levers and four ingredient fields, the court with the boulder west of it and the holy room behind, then the bridge room whose bridge breaks behind the monks,
// and the river bank the fall leads to. Their tile set, pictures and sounds come along.

#include "StuffWriter.h"
#include "items/ItemRecord.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvek {

namespace fixture {
// Where the scenario scripts find things in the bell tower (map pixels).
constexpr int kBellX = 240, kBellUpper = 120, kBellLower = 300;
constexpr int kLeverX = 516, kFlipLeverY = 400, kLockLeverY = 300, kMoveLeverY = 200;
// South of the low bell: the bag of ingredients on the way, then the bell's mouth (Space offers).
constexpr int kKitLeft = 340, kKitRight = 372, kMouthLeft = 208, kMouthRight = 272, kSouthTop = 400, kSouthBottom = 440;
// The court west of the tower: the boulder's box, centred on (kRockX, kRockY).
constexpr int kRockX = 320, kRockY = 120, kRockSize = 64;
} // namespace fixture

// The bell's potion (906) and its four ingredients (907 to 910), for the fixture's item list.
std::vector<TItemRecord> BellItems();

// Adds the rooms to the level archive's members (and the way up from the west level), their
// sounds to the sound archive's, and writes their sprite sets into the Art16 folder.
bool AddSceneryFixture(std::vector<StuffEntry>& levels, std::vector<StuffEntry>& sounds,
                       const std::vector<uint8_t>& blip, const std::filesystem::path& art, std::string& error);

} // namespace tarvek
