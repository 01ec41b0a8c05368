#pragma once
// The shop ("buysell.txt", screen "[BUYSELL]"), opened by the level statement "executebuysell":
// the stock is the level's item list, the other list the hero's inventory. BUY and SELL open
// their panels; pointing at an icon shows its price and what it is; choosing it asks for a
// yes or no (or says the hero's gold is too little), and a yes pays and changes the inventory.
// Nothing marked NotForSale is bought or sold; selling an equipped piece takes it off.
//
// Handlers only ask for the close; the frame carries it out after the screen's update.

#include "levels/ScriptHost.h"

namespace tarvek {

class TGUI;
class tItemmList;
class tPlayer;

// The screen (built at start-up); nullptr: the shop does not open.
void SetShopScreen(TGUI* screen);
// Opens over the current procedure; false when there is no screen or another menu screen runs.
bool OpenShop(tPlayer& hero, const tItemmList& stock);
void ShopFrame();
bool ShopOpen();

// "executebuysell": the hero in the world's shop with the level's item list.
class ShopScriptPart : public ScriptPart {
public:
    bool OpenShop() override;
};

} // namespace tarvek
