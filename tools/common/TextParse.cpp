/*
 * Cuts lines into views and words and reads numbers from them, without reporting errors beyond a
 * false return. The trimming functions return views into the caller's text, which must outlive
 * them; SplitWords returns copies.
 */
#include "TextParse.h"

#include <charconv>

namespace tarvek {

namespace {

// Only space and tab count, so a carriage return stays part of a word.
bool blank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view StripComment(std::string_view line)
{
    // Without a ';' find gives npos, and substr then keeps the whole line.
    return line.substr(0, line.find(';'));
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    return TrimRight(TrimLeft(s));
}

std::vector<std::string> SplitWords(std::string_view s)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blank(s[i]))
            ++i;
        size_t start = i;
        while (i < s.size() && !blank(s[i]))
            ++i;
        // Trailing blanks leave start at the end, and this test keeps them from adding an empty
        // word.
        if (i > start)
            words.emplace_back(s.substr(start, i - start));
    }
    return words;
}

bool ParseInt(std::string_view s, int64_t& out)
{
    if (s.empty() || s.front() == '+')
        return false;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow sets ec, while "12x" stops early at the 'x'; both are refused and out keeps its old
    // value.
    if (ec != std::errc() || end != s.data() + s.size())
        return false;
    out = v;
    return true;
}

bool IsPlainName(std::string_view s)
{
    if (s.empty() || s.size() > 32)
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

} // namespace tarvek
