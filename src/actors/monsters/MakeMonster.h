#pragma once
// Monsters by name from the current monster list, for the object factory.

#include "actors/monsters/tMonster.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tarvek {

// The start record of a creating statement's arguments (a0 name, a1 x, a2 y, a3 item script,
// a4 talk file, a5 current talk line, a6 last line, a7 loop "true"); person is createperson.
tMonsterInfo MonsterInfoFromArgs(std::span<const std::string> args, bool person);

// A monster of the file info.name + ".monster" in the monster list, with the death statement;
// forceStart for "monsterpopup". Nothing (logged) when the list lacks it or its file is refused.
std::unique_ptr<tMonster> MakeMonster(const tMonsterInfo& info, std::string_view deathStatement,
                                      bool forceStart = false);
std::unique_ptr<tobj> MakeMonster(std::string_view name, int32_t x, int32_t y, const tMonsterInfo& talk,
                                  std::string_view deathStatement, bool forceStart);
// The factory's whole "monster" entry: the record from the arguments and a5 as the death statement.
std::unique_ptr<tobj> MakeMonsterFromArgs(std::span<const std::string> args, bool person, bool forceStart);

} // namespace tarvek
