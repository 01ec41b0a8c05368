/*
 * Answers harness queries about the current game state by reading the hero and the active world
 * afresh on each call, with nothing cached. An empty answer means "not mine" or "not there now":
 * GameProbe then asks its next part, and if no part answers, the expectation fails.
 */
#include "harness/EventProbe.h"

#include "actors/hero/Player.h"
#include "levels/Session.h"
#include "levels/VarList.h"
#include "levels/World.h"

#include <algorithm>

namespace tarvek {

namespace {

std::optional<std::string> Cell(std::string_view place)
{
    // For "tile.12.7" the caller passes "12.7", so the dot at index 2 splits it into column 12 and
    // row 7.
    const size_t dot = place.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::optional<int32_t> col = ParseScriptInt(place.substr(0, dot));
    const std::optional<int32_t> row = ParseScriptInt(place.substr(dot + 1));
    const tworld* world = ActiveWorld();
    if (!col || !row || !world || !world->LevelMap)
        return std::nullopt;
    const tlevel& map = *world->LevelMap;
    if (*col < 0 || *row < 0 || *col >= map.Width() || *row >= map.Height())
        return std::nullopt;
    return std::to_string(map.GetCell(*col, *row));
}

} // namespace

std::optional<std::string> EventProbe::Var(const std::string& name)
{
    constexpr std::string_view kTile = "tile.";
    if (name.starts_with(kTile))
        return Cell(std::string_view(name).substr(kTile.size()));
    if (name != "hero.message")
        return std::nullopt;
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    // "-" is a real answer, so a script can expect that no message shows; an empty optional would
    // fail that expectation.
    if (!hero->MessageShown || hero->MessageText.empty())
        return std::string("-");
    // One word, as the harness compares values: blanks become underscores.
    std::string text(TrimBlanks(hero->MessageText));
    // Trimming came first, so padding never turns into underscores: " Door locked " reads
    // "Door_locked".
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

std::optional<int64_t> EventProbe::HeroField(const std::string& field)
{
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    if (field == "defence")
        return hero->BaseDefence;
    if (field == "attack")
        return hero->BaseAttack;
    if (field == "nextexperience")
        return hero->NextExperience;
    return std::nullopt;
}

} // namespace tarvek
