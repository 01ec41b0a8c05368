#pragma once
// What a saved game keeps of the hero's equipment and how a load puts it on again: the slots by
// number and name and the tool's charges; a load takes everything off and equips the saved
// numbers from the restored inventory. The items whose equipping does something else (the
// lifted potion, the cider, the letter) are never in a slot and are left alone.

#include "actors/saves/SavedGame.h"

namespace tarvek {

class tPlayer;

SavedEquipment EquipmentOfHero(const tPlayer& hero);
void RestoreHeroEquipment(tPlayer& hero, const SavedEquipment& saved);

} // namespace tarvek
