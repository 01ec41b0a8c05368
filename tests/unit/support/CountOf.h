#pragma once
// How often a piece of text stands in a longer one, overlaps counted: what a log or a message
// box said, and how many times.

#include <cstddef>
#include <string>

namespace tarvek {

inline size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace tarvek
