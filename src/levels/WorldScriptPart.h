#pragma once
// The statements of level scripts that act on the world itself: tile changes, removing objects,
// sounds and the ambience, and the header keys that reload the item and monster lists. Every
// world's script host asks it first.

#include "levels/ScriptHost.h"

namespace tarvek {

class tworld;

class WorldScriptPart : public ScriptPart {
public:
    explicit WorldScriptPart(tworld& world) : world_(world) {}

    bool KillObject(int32_t kind) override;
    // While a level loads its edits wait for the pending map (its script runs while the old map
    // is still on screen); otherwise they change the map on screen.
    bool ChangeTile(int32_t layer, int32_t col, int32_t row, int32_t tile, ScriptKind kind) override;
    bool PlaySound(std::string_view member) override;
    bool AddAmbientSound(std::string_view name) override;
    void ClearAmbientSounds() override;
    void SetRandomSound(bool on) override;
    bool LoadItemList(std::string_view name) override;
    bool LoadMonsterList(std::string_view name) override;

protected:
    tworld& World() { return world_; }

private:
    tworld& world_;
};

} // namespace tarvek
