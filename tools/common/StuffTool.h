#pragma once
// The "tarvek-stuff" command: pack, list and extract ".stuff" archives.

#include <iosfwd>
#include <span>
#include <string>

// Runs the command with its arguments (without the program name); returns the exit status.

namespace tarvek {

int RunStuffTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace tarvek
