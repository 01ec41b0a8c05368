/*
 * Cuts text into lines in one forward scan; the byte overload views its data as characters and
 * hands it on.
 */
#include "media/TextLines.h"

namespace tarvek {

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitLines(std::span<const uint8_t> bytes)
{
    return SplitLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace tarvek
