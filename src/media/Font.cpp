/*
 * Loads the character images of GUI fonts, renders text with them, finds fonts by name and draws
 * text with plain image arrays. Loading also measures the widest and tallest character, and
 * GetString builds its cells from these, so a font must be loaded before it can render. GetString
 * creates a new picture with fixed cells, while DrawText writes onto an existing one and advances
 * by the width of each glyph.
 */
#include "media/Font.h"

#include "media/Vsp16.h"

#include <algorithm>

namespace tarvek {

namespace {
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// The largest picture GetString makes: a text box on a 640 x 480 screen never comes near it.
constexpr int64_t MaxStringSide = 4096;
}

TFont::TFont(int32_t count) : chars_(static_cast<size_t>(std::clamp(count, 0, 65535))) {}

bool TFont::LoadVsp16(std::string_view fileName)
{
    auto file = Vsp16File::OpenData(fileName);
    return file && LoadVsp16(*file);
}

bool TFont::LoadVsp16(Vsp16File& file)
{
    if (!file.MagicOk())
        return false;
    widest_ = 0;
    tallest_ = 0;
    // Takes one frame per character in order. A file with fewer frames still counts as loaded, and
    // the characters after the stop keep the pictures they had, though they are not measured.
    for (auto& image : chars_) {
        if (!ReadFrameInto(file, image))
            break;
        widest_ = std::max(widest_, image.width);
        tallest_ = std::max(tallest_, image.height);
    }
    return true;
}

Image TFont::GetSprite(int32_t index) const
{
    // GetChar passes a negative index for codes below the first character: code 10 in a font that
    // starts at 32 gives -22, hence an empty image that Blit skips.
    if (index < 0 || static_cast<size_t>(index) >= chars_.size())
        return {};
    return chars_[static_cast<size_t>(index)];
}

void TFont::GetString(std::string_view text, Image& dest, int32_t charsPerLine, uint16_t background) const
{
    if (text.empty())
        return;
    const int64_t perLine = std::max(charsPerLine, 1);
    const int64_t length = static_cast<int64_t>(text.size());
    // Rounds up so that a part-filled row counts: 10 characters at 4 a row need 3 rows.
    const int64_t rows = length / perLine + (length % perLine ? 1 : 0);
    const int64_t width = perLine * widest_;
    const int64_t height = rows * tallest_;
    // An oversized result leaves dest as it was. The sizes are worked out in 64 bits so that a
    // huge charsPerLine cannot wrap past this test.
    if (width > MaxStringSide || height > MaxStringSide)
        return;
    CreateImage(dest, static_cast<int32_t>(width), static_cast<int32_t>(height));
    FillImage(dest, background);
    int64_t column = 0, row = 0;
    for (char c : text) {
        Blit(dest, static_cast<int32_t>(column * widest_), static_cast<int32_t>(row * tallest_),
             GetChar(static_cast<uint8_t>(c)), false, BlitKeyed);
        if (++column == perLine) {
            column = 0;
            ++row;
        }
    }
}

void TFontList::RemoveEnd()
{
    if (!nodes_.empty())
        nodes_.pop_back();
}

TFont* TFontList::FindFont(std::string_view name) const
{
    auto same = [&](const TFont& font) {
        return std::equal(font.Name().begin(), font.Name().end(), name.begin(), name.end(),
                          [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
    };
    // Nodes without a font are passed over. The pointer returned does not own the font, so it is
    // good only while some holder keeps the font alive.
    for (const auto& node : nodes_)
        if (node.font && same(*node.font))
            return node.font.get();
    return nullptr;
}

void DrawText(Image& dest, std::span<const Image> font, int32_t x, int32_t y, int32_t spacing,
              std::string_view text, int mode)
{
    if (spacing == 0)
        spacing = 1;
    int64_t penX = x;
    for (char c : text) {
        // The cast keeps codes above 127 positive where char is signed. Codes beyond the array are
        // skipped without moving the pen.
        const size_t code = static_cast<uint8_t>(c);
        if (code >= font.size())
            continue;
        const Image& glyph = font[code];
        // Far past any screen: stop before the position could overflow.
        if (penX < -(int64_t{1} << 30) || penX > (int64_t{1} << 30))
            break;
        Blit(dest, static_cast<int32_t>(penX), y, glyph, false, mode);
        // Spacing multiplies the width instead of adding to it: an 8 pixel glyph with spacing 2
        // moves the pen by 16.
        penX += int64_t{glyph.width} * spacing;
    }
}

} // namespace tarvek
