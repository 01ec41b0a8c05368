#pragma once
// The readable text form of a monster file: one field per line by name, a section per behaviour
// block. CompileMonster reads it, DecompileMonster writes it.

#include "actors/monsters/MonsterFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvek {

// Nothing with a message "LINE: problem" on the first fault.
std::optional<MonsterDef> CompileMonster(std::string_view text, std::string& error);
std::string DecompileMonster(const MonsterDef& def);

} // namespace tarvek
