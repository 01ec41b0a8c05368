#pragma once
// Small pieces the text-source compilers share: comments, words, numbers and names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The line up to its first ';'.

namespace tarvek {

std::string_view StripComment(std::string_view line);
std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);
std::string_view Trim(std::string_view s);
// Words separated by blanks and tabs.
std::vector<std::string> SplitWords(std::string_view s);
// A whole decimal number with an optional '-'; nothing else may follow.
bool ParseInt(std::string_view s, int64_t& out);
// 1 to 32 letters, digits, '_' or '-': names that end up in file names or scripts.
bool IsPlainName(std::string_view s);

} // namespace tarvek
