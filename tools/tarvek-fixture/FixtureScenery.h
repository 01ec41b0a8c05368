#pragma once
// The puzzle rooms of the fixture world, above the west level: the bell tower with its three
// levers and four ingredient fields, then the bridge room whose bridge breaks behind the monks,
// and the river bank the fall leads to. Their tile set, pictures and sounds come along.

#include "StuffWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvek {

namespace fixture {
// Where the scenario scripts find things in the bell tower (map pixels).
constexpr int kBellX = 240, kBellUpper = 120, kBellLower = 300;
constexpr int kLeverX = 516, kFlipLeverY = 400, kLockLeverY = 300, kMoveLeverY = 200;
} // namespace fixture

// Adds the rooms to the level archive's members (and the way up from the west level), their
// sounds to the sound archive's, and writes their sprite sets into the Art16 folder.
bool AddSceneryFixture(std::vector<StuffEntry>& levels, std::vector<StuffEntry>& sounds,
                       const std::vector<uint8_t>& blip, const std::filesystem::path& art, std::string& error);

} // namespace tarvek
