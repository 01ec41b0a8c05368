#pragma once
// The fixture's inventory, bell and shop screens ("Inventory.txt", "BellInv.txt" [INVENTORY],
// "buysell.txt" [BUYSELL]) with their pictures, and a shop in the armoury: a field beside the
// hero's way down gives him ten gold and opens the shop ("armouryshop.readlevel"); one left of
// it asks for the bell's item choice ("armourybell.readlevel").

#include "StuffWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarvek {

namespace fixture {
// The shop field, right of where the bush stops the hero.
constexpr int kShopLeft = 80, kShopTop = 200, kShopRight = 120, kShopBottom = 240;
constexpr int kShopGift = 10;
// The bell's field, between the shop's rows at the level's left edge.
constexpr int kBellLeft = 10, kBellRight = 30;
} // namespace fixture

// Adds the screens to the GUI archive's members, the shop to the armoury's level script (after
// the items' fixture made it) and writes the pictures into out/Art16. False, with error set, when a
// picture cannot be written.
bool AddFixtureScreens(const std::filesystem::path& out, std::vector<StuffEntry>& levels, std::vector<StuffEntry>& gui,
                       std::string& error);

} // namespace tarvek
