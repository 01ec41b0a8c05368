#pragma once
// The inventory, status and options screen ("Inventory.txt", screen "[INVENTORY]") and the
// bell's item choice ("BellInv.txt", also "[INVENTORY]"). Side buttons swap the panels of items
// and tools, magic, weapons and worn pieces, the hero's numbers and the options; pointing at an
// icon shows the item in the message line, choosing it equips or uses it. The bell's screen
// opens on the items panel and whatever is chosen there is offered to the bell.
//
// Both share one state: only one of them runs at a time. Handlers only ask for the close; the
// frame carries it out after the screen's update.

#include <cstdint>

namespace tarvek {

class TGUI;
class tPlayer;

// The screens (built at start-up); nullptr: that screen cannot be opened.
void SetInventoryScreens(TGUI* inventory, TGUI* bell);
bool InventoryExists();
// False when there is no screen or another menu screen runs.
bool OpenInventory(tPlayer& hero);
bool OpenBellItems(tPlayer& hero);
// The procedure of both screens.
void InventoryFrame();
bool InventoryOpen();

} // namespace tarvek
