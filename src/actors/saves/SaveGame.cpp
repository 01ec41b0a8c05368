/*
 * Turns the running game into a SavedGame and writes it out as one file. SaveGame captures the
 * hero and world, has the capture spelled as lines and encodes them, and goes to the disk only
 * when every line fitted a record. Each failure leaves by its own return with a message for the
 * player.
 */
#include "actors/saves/SaveGame.h"

#include "actors/hero/Player.h"
#include "actors/saves/SaveHooks.h"
#include "actors/saves/SaveRecords.h"
#include "items/tItemmList.h"
#include "levels/World.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {

namespace {
std::string LevelOnScreen(const tworld& world) { return world.LevelMap ? world.LevelMap->Info.LevelFile : std::string(); }
} // namespace

SavedGame CaptureGame(tPlayer& hero, const tworld& world)
{
    SavedGame game;
    game.x = hero.x;
    game.y = hero.y;
    game.experience = hero.Experience;
    game.gold = hero.Gold;
    game.hitPoints = hero.HitPoints;
    game.magicPoints = hero.MagicPoints;
    game.level = hero.Level;
    game.vars = world.Vars;
    // Only the copy inside the save gets this value; the running game's own variable stays as the
    // scripts left it.
    game.vars.SetText("level", LevelOnScreen(world));
    SaveHooks& hooks = gSaveHooks();
    if (hooks.equipment)
        game.equipment = hooks.equipment(hero);
    // Without the hook, or when it returns no list, the save has no items.
    if (const tItemmList* inventory = hooks.inventory ? hooks.inventory(hero) : nullptr)
        for (const auto& entry : inventory->Entries())
            game.items.push_back({entry->Key, entry->Count});
    return game;
}

bool SaveGame(const std::filesystem::path& file, tPlayer& hero, const tworld& world, std::string& error)
{
    if (!world.LevelMap) {
        error = "NO GAME TO SAVE";
        return false;
    }
    const std::vector<std::string> lines = SaveLines(CaptureGame(hero, world));
    const auto bytes = EncodeSaveRecords(lines);
    if (!bytes) {
        // The encoder gives the same empty answer for both failures, so the lines are searched
        // again to tell them apart: 255 characters pass, 256 are too long.
        const bool tooLong = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.size() > kMaxSaveLine; });
        LogLine("save %s: a line %s", file.c_str(), tooLong ? "is too long for a save record" : "holds a character no record carries");
        error = tooLong ? "A TEXT IS TOO LONG TO SAVE" : "A TEXT CANNOT BE SAVED";
        return false;
    }
    if (!WriteFileAtomic(file, *bytes)) {
        LogLine("save %s: the file could not be written", file.c_str());
        error = "COULD NOT WRITE THE SAVE";
        return false;
    }
    return true;
}

} // namespace tarvek
