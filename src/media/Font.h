#pragma once
// Fonts. A TFont holds the characters of a GUI font (codes first..first + count - 1) and lays
// text out monospaced; TFontList finds GUI fonts by name. DrawText writes with a frame-array
// font: 256 images indexed by character code.

#include "media/Image.h"

#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class Vsp16File;

class TFont {
public:
    explicit TFont(int32_t count);

    // Reads the characters from a VSP16 file in the data folder; a missing file or a wrong
    // magic leaves the font as it was.
    bool LoadVsp16(std::string_view fileName);
    bool LoadVsp16(Vsp16File& file);

    // A copy of character image index (sharing its pixels); empty outside the font.
    Image GetSprite(int32_t index) const;
    Image GetChar(uint8_t code) const { return GetSprite(int32_t{code} - int32_t{first_}); }
    // Renders text into dest, charsPerLine characters a row in cells of the widest x tallest
    // character, on a background of the given colour. An empty text leaves dest alone.
    void GetString(std::string_view text, Image& dest, int32_t charsPerLine, uint16_t background) const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint8_t FirstChar() const { return first_; }
    void SetFirstChar(uint8_t first) { first_ = first; }
    int32_t CharCount() const { return static_cast<int32_t>(chars_.size()); }
    int32_t Widest() const { return widest_; }
    int32_t Tallest() const { return tallest_; }

private:
    std::string name_;
    int32_t widest_ = 0;
    int32_t tallest_ = 0;
    uint8_t first_ = 0;
    std::vector<Image> chars_;
};

struct TFontNode {
    std::shared_ptr<TFont> font;
};

// The GUI's fonts by name. The list holds the fonts it is given; removing a node leaves the font
// to its other holders.
class TFontList {
public:
    static TFontNode MakeNode(std::shared_ptr<TFont> font) { return TFontNode{std::move(font)}; }
    void AddEnd(std::shared_ptr<TFont> font) { nodes_.push_back(MakeNode(std::move(font))); }
    void RemoveEnd();
    TFontNode* FindEnd() { return nodes_.empty() ? nullptr : &nodes_.back(); }
    // The first font whose name equals name ignoring letter case.
    TFont* FindFont(std::string_view name) const;
    size_t Count() const { return nodes_.size(); }

private:
    std::list<TFontNode> nodes_;
};

// Draws text with a frame-array font from (x, y), advancing by each character's width x spacing
// (a spacing of 0 counts as 1). Characters without a picture advance by 0 and draw nothing.
void DrawText(Image& dest, std::span<const Image> font, int32_t x, int32_t y, int32_t spacing,
              std::string_view text, int mode);

} // namespace tarvek
