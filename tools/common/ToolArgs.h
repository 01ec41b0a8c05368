#pragma once
// Small command-line value parsers shared by the content tools.

#include <charconv>
#include <cstdint>
#include <string_view>

// A whole decimal number, or hexadecimal after "0x".

namespace tarvek {

inline bool ParseInt(std::string_view text, int& out)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// "RRGGBB", with or without a leading '#'.
inline bool ParseColour(std::string_view text, uint8_t (&out)[3])
{
    if (!text.empty() && text[0] == '#')
        text.remove_prefix(1);
    if (text.size() != 6)
        return false;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + 6, value, 16);
    if (ec != std::errc() || end != text.data() + 6)
        return false;
    out[0] = static_cast<uint8_t>(value >> 16);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value);
    return true;
}

// "WxH" with both sides at least 1.
inline bool ParseSize(std::string_view text, int& width, int& height)
{
    const size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width > 0 && height > 0;
}

} // namespace tarvek
