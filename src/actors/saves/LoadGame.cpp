#include "actors/saves/LoadGame.h"

#include "actors/hero/Player.h"
#include "actors/saves/SaveHooks.h"
#include "actors/saves/SaveRecords.h"
#include "items/tItemmList.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "world/View.h"

namespace tarvek {

namespace {

// The hero on its walk with nothing in hand or pending: every action a load rebuilds can go,
// and with it the status message of the game the load replaces.
void BackToWalk(tPlayer& hero)
{
    hero.action = hero.DefaultAction;
    hero.NewAction = nullptr;
    hero.LastAction = nullptr;
    hero.Carrying = false;
    hero.LiftAnimating = false;
    hero.Leaping = false;
    hero.ActionsEnabled = true;
    hero.ControlsEnabled = true;
    hero.ToolShown = false;
    hero.InvulnerableTimer = 0;
    hero.MessageShown = false;
    hero.MessageTimer = 0;
}

void RestoreInventory(const SavedGame& game, tPlayer& hero)
{
    SaveHooks& hooks = gSaveHooks();
    tItemmList* inventory = hooks.inventory ? hooks.inventory(hero) : nullptr;
    if (!inventory)
        return;
    inventory->ResetList();
    // Newest first in the file: adding from the oldest puts them back in the same order.
    for (auto it = game.items.rbegin(); it != game.items.rend(); ++it) {
        const auto record = hooks.findItem ? hooks.findItem(it->key) : std::nullopt;
        if (!record) {
            LogLine("saved item %s is no item of this game: left out", it->key.c_str());
            continue;
        }
        TItemRecord copy = *record;
        copy.Count = 0;
        inventory->AddItemm(copy, it->count);
    }
}

} // namespace

bool ReadSaveFile(const std::filesystem::path& file, SavedGame& out, std::string& error)
{
    // Only a file of the save folder itself: a link could lead a load to any file.
    std::error_code ec;
    const bool plain = std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec));
    const auto bytes = plain ? ReadWholeFile(file, kMaxSaveFileSize) : std::nullopt;
    if (!bytes) {
        LogLine("load %s: cannot be read", file.c_str());
        error = "COULD NOT READ THE SAVE";
        return false;
    }
    const auto lines = DecodeSaveRecords(*bytes);
    if (!lines) {
        LogLine("load %s: the records are damaged or cut short", file.c_str());
        error = "THE FILE IS DAMAGED OR NO SAVE";
        return false;
    }
    return ParseSaveLines(*lines, out, error);
}

bool ApplySavedGame(const SavedGame& game, tPlayer& hero, tworld& world, std::string& error)
{
    const std::string level = game.vars.Find("level")->Text;
    tvarlist before = world.Vars;
    // The level's script reads the story state it is loaded into.
    world.Vars = game.vars;
    if (!world.LoadLevel(level, 0, 0, 0, &hero, false)) {
        world.Vars = std::move(before);
        LogLine("load: the saved level %s is refused", level.c_str());
        error = "THE SAVED LEVEL IS MISSING";
        return false;
    }
    world.TeleportX = game.x;
    world.TeleportY = game.y;
    world.TeleportPending = true;
    world.Vars.Assign("librarypuzzlestatus = 0");

    gSession.heroDead = false;
    BackToWalk(hero);
    hero.Level = game.level - 1;
    hero.GainLevel(kLoadLevelTable);
    hero.HitPoints = game.hitPoints;
    hero.MagicPoints = static_cast<uint16_t>(game.magicPoints);
    hero.Experience = game.experience;
    hero.Gold = static_cast<uint16_t>(game.gold);
    hero.DefenceBonus = 0;
    RestoreInventory(game, hero);
    if (auto& restore = gSaveHooks().restoreEquipment)
        restore(hero, game.equipment);
    hero.OldX = game.x;
    hero.OldY = game.y;
    gView.cameraX = game.x - 320;
    gView.cameraY = game.y - 240;
    gView.ShowCamera();
    return true;
}

bool LoadGame(const std::filesystem::path& file, tPlayer& hero, tworld& world, std::string& error)
{
    SavedGame game;
    return ReadSaveFile(file, game, error) && ApplySavedGame(game, hero, world, error);
}

} // namespace tarvek
