#pragma once
// The level-script statements that act on the hero: addhealth, addexp, givecash, intown, rapids
// and displayinfotext. Without a hero in the world (init.lvl) they answer false.

#include "levels/ScriptHost.h"

namespace tarvek {

class tPlayer;
class tworld;

class HeroScriptPart : public ScriptPart {
public:
    explicit HeroScriptPart(tworld& world) : world_(world) {}

    bool AddHealth(int32_t amount) override;
    bool AddExp(int32_t amount) override;
    bool GiveCash(int32_t amount) override;
    bool SetInTown(bool on) override;
    bool SetRapids(bool on) override;
    bool ShowInfoText(std::string_view text) override;

private:
    tPlayer* Hero();
    // Changes the hero; false when there is none.
    template <typename Change> bool WithHero(Change change);

    tworld& world_;
};

} // namespace tarvek
