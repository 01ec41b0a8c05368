#pragma once
// Bakes a scalable or bitmap font (anything FreeType opens: TTF, OTF, OTB...) into the game's
// frame-array font: 256 VSP16 frames, frame i the picture of character code i (Windows-1252,
// which is Latin-1 but for 0x80..0x9F). Every frame with a glyph has the same height, the font's
// ascender plus descender (widened to fit every baked glyph), and is as wide as the glyph's
// advance, so the game's text drawing steps by the frame width. Codes without a glyph, and codes
// outside first..last, are empty 0 x 0 frames. There is no alpha in a frame, only the colour
// key: anti-aliased coverage is cut at a threshold, or the glyphs are rendered monochrome.

#include "Vsp16Writer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvek {

struct FontBakeOptions {
    std::filesystem::path fontFile;
    int pixelSize = 0;
    int first = 0;
    int last = 255;
    uint8_t colour[3] = {255, 255, 255};
    bool outline = false; // a 1-pixel ring around every glyph, for text over pictures
    uint8_t outlineColour[3] = {0, 0, 0};
    bool monochrome = false;
    int threshold = 128; // coverage at or above this is ink (anti-aliased rendering)
};

inline constexpr int kFontFrames = 256;

// The Unicode character a Windows-1252 code stands for; 0 for control codes and the five codes
// that code page leaves undefined.
char32_t Cp1252ToUnicode(int code);

std::optional<std::vector<Vsp16Frame>> BakeFont(const FontBakeOptions& options, std::string& error);

} // namespace tarvek
