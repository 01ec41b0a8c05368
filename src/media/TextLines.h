#pragma once
// Splits text bytes into lines the way the game's text reading did: a line ends at CR LF, LF or
// a lone CR; the terminators are not part of the line; a last line without one still counts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

std::vector<std::string> SplitLines(std::span<const uint8_t> bytes);
std::vector<std::string> SplitLines(std::string_view text);

} // namespace tarvek
