#pragma once
// The items of the fixture data set: item files and lists in "Items", their icons and world
// pictures in "Art16", and the armoury level below the east one, where a sword, the fire magic
// and a letter lie on the hero's way down past a bush and a bramble, each with a pick-up script
// and a talk line.

#include "StuffWriter.h"

#include <filesystem>
#include <vector>

namespace tarvek {

namespace fixture {
// The armoury's column the hero walks down, and what lies in it.
constexpr int kArmouryCol = 1;
constexpr int kArmouryBushRow = 8, kArmouryBrambleRow = 12;
} // namespace fixture

// Writes the item files and pictures into out and adds the armoury's members (and its exit
// from the east level) to the level archive's members. Throws std::runtime_error on failure.
void AddFixtureItems(const std::filesystem::path& out, std::vector<StuffEntry>& levels);

} // namespace tarvek
