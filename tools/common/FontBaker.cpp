/*
 * Turns a font file into 256 frames of game pixels by letting FreeType render the glyphs and
 * painting the result in one or two flat colours. BakeFont works in two passes: the first renders
 * each wanted code and reduces it to an ink mask, while raising the common ascender and descender
 * where a glyph sticks out. Only then is the shared frame height known, so the second pass paints
 * the masks into frames on a common baseline. The size has to be selected before the first pass,
 * because both the line metrics and the rendered glyphs depend on it.
 */
#include "FontBaker.h"

#include "FileProblem.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace tarvek {

namespace {

// FT_Library and FT_Face are pointer types, so the smart pointers below hold the pointed-to type
// and release it through these functors.
struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

std::string FreeTypeMessage(FT_Error code)
{
    // FreeType returns null here when it was built without its message table, so the number is
    // reported instead.
    const char* text = FT_Error_String(code);
    return text ? std::string(text) : "FreeType error " + std::to_string(code);
}

// One glyph as ink coverage (0 or 1), placed relative to the pen and the baseline.
struct Glyph {
    bool present = false;
    int advance = 0;
    int left = 0; // ink's left edge from the pen
    int top = 0;  // ink's top edge above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;
};

// Reduces a rendered bitmap to one byte per pixel, top row first. An empty bitmap, such as a
// space, gives empty ink and succeeds whatever its pixel format, since the format is looked at
// only per pixel.
bool ReadInk(const FT_Bitmap& bitmap, int threshold, std::vector<uint8_t>& ink)
{
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    const int pitch = std::abs(bitmap.pitch);
    ink.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        // A negative pitch stores the rows bottom first.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(bitmap.pitch >= 0 ? y : h - 1 - y) * pitch;
        for (int x = 0; x < w; ++x) {
            int coverage = 0;
            switch (bitmap.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                // Eight pixels share a byte, leftmost in the highest bit: x = 10 tests byte 1 with
                // mask 0x20.
                coverage = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                break;
            case FT_PIXEL_MODE_GRAY:
                // Scales the grey levels to 0..255: level 8 of 16 gives 8 * 255 / 15 = 136. The
                // max keeps the divisor above zero.
                coverage = row[x] * 255 / std::max(1, bitmap.num_grays - 1);
                break;
            case FT_PIXEL_MODE_BGRA:
                // Coverage is the alpha byte, the last of the four.
                coverage = row[x * 4 + 3];
                break;
            default:
                return false;
            }
            ink[static_cast<size_t>(y) * w + x] = coverage >= threshold ? 1 : 0;
        }
    }
    return true;
}

// Sets the face's size, which also fills the size metrics BakeFont reads next. Errors are returned
// without the file name; the caller adds it.
bool SelectSize(FT_Face face, int pixelSize, std::string& error)
{
    if (FT_IS_SCALABLE(face)) {
        // A width of 0 means the same as the height.
        const FT_Error e = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        if (e)
            error = "cannot set a size of " + std::to_string(pixelSize) + " pixels: " + FreeTypeMessage(e);
        return !e;
    }
    // A bitmap font has fixed strikes: take the one nearest the requested size.
    if (face->num_fixed_sizes < 1) {
        error = "the font is neither scalable nor has bitmap sizes";
        return false;
    }
    // The strict comparison lets the earlier strike win a tie: with heights 12 and 16, a request
    // for 14 takes 12.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - pixelSize) < std::abs(face->available_sizes[best].height - pixelSize))
            best = i;
    const FT_Error e = FT_Select_Size(face, best);
    if (e)
        error = "cannot select the bitmap size " + std::to_string(face->available_sizes[best].height) + ": " +
                FreeTypeMessage(e);
    return !e;
}

} // namespace

char32_t Cp1252ToUnicode(int code)
{
    static constexpr std::array<char32_t, 32> kHigh = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // A result of 0 tells BakeFont to leave the code's frame empty.
    if (code < 0x20 || code == 0x7F || code > 0xFF)
        return 0;
    // Only these 32 codes differ from Latin-1: 0x80 becomes 0x20AC, the euro sign, while 0xE9
    // stays 0xE9.
    if (code >= 0x80 && code <= 0x9F)
        return kHigh[static_cast<size_t>(code - 0x80)];
    return static_cast<char32_t>(code);
}

std::optional<std::vector<Vsp16Frame>> BakeFont(const FontBakeOptions& options, std::string& error)
{
    if (options.pixelSize < 1 || options.pixelSize > 512) {
        error = "the size must be 1 to 512 pixels";
        return std::nullopt;
    }
    // These bounds also keep each code a valid index into the 256 glyphs and frames.
    if (options.first < 0 || options.last > 255 || options.first > options.last) {
        error = "the character range must lie within 0..255, first no greater than last";
        return std::nullopt;
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Error e = FT_Init_FreeType(&rawLibrary)) {
        error = "cannot start FreeType: " + FreeTypeMessage(e);
        return std::nullopt;
    }
    // Declared before the face so that it is destroyed after it: closing the library first would
    // free the face under its owner.
    LibraryPtr library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_Error e = FT_New_Face(library.get(), options.fontFile.c_str(), 0, &rawFace)) {
        error = FileProblem(options.fontFile, "cannot open the font: " + FreeTypeMessage(e));
        return std::nullopt;
    }
    FacePtr face(rawFace);
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE)) {
        error = FileProblem(options.fontFile, "the font has no Unicode character map");
        return std::nullopt;
    }
    if (!SelectSize(face.get(), options.pixelSize, error)) {
        error = FileProblem(options.fontFile, error);
        return std::nullopt;
    }

    const FT_Int32 loadFlags = FT_LOAD_RENDER | (options.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    // Monochrome coverage is 0 or 255, so 1 accepts exactly the set pixels. The lower clamp
    // matters too: a threshold of 0 would turn blank pixels into ink.
    const int threshold = options.monochrome ? 1 : std::clamp(options.threshold, 1, 255);
    std::vector<Glyph> glyphs(kFontFrames);
    // The metrics count 64ths of a pixel, and adding 63 rounds up: 13.5 pixels is 864, and 927 >>
    // 6 is 14. The descender is negative below the baseline, hence the sign change.
    int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    for (int code = options.first; code <= options.last; ++code) {
        const char32_t character = Cp1252ToUnicode(code);
        const FT_UInt index = character ? FT_Get_Char_Index(face.get(), character) : 0;
        // Index 0 is the font's missing-glyph picture, so such codes are skipped rather than baked
        // as boxes.
        if (index == 0)
            continue;
        if (FT_Error e = FT_Load_Glyph(face.get(), index, loadFlags)) {
            error = FileProblem(options.fontFile, "cannot render character " + std::to_string(code) + ": " +
                                                      FreeTypeMessage(e));
            return std::nullopt;
        }
        // The slot is overwritten by the next FT_Load_Glyph, so everything needed later is copied
        // out in this round.
        const FT_GlyphSlot slot = face->glyph;
        Glyph& glyph = glyphs[static_cast<size_t>(code)];
        if (!ReadInk(slot->bitmap, threshold, glyph.ink)) {
            error = FileProblem(options.fontFile, "character " + std::to_string(code) + " has a pixel format we cannot read");
            return std::nullopt;
        }
        glyph.present = true;
        // Rounded to the nearest pixel: 7.5 pixels is 480, and 512 >> 6 is 8.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // A frame has no columns left of the pen, so ink that would start there is moved right to
        // it.
        glyph.left = std::max(0, slot->bitmap_left);
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.height = static_cast<int>(slot->bitmap.rows);
        // A glyph without ink, such as a space, must not stretch the common height.
        if (glyph.width > 0 && glyph.height > 0) {
            ascender = std::max(ascender, glyph.top);
            descender = std::max(descender, glyph.height - glyph.top);
        }
    }

    if (std::none_of(glyphs.begin(), glyphs.end(), [](const Glyph& g) { return g.present; })) {
        error = FileProblem(options.fontFile, "has no glyph for any code from " + std::to_string(options.first) +
                                                  " to " + std::to_string(options.last));
        return std::nullopt;
    }

    const int border = options.outline ? 1 : 0;
    const int height = ascender + descender + 2 * border;
    const uint16_t ink = SpritePixel(options.colour[0], options.colour[1], options.colour[2], 255);
    const uint16_t ring = SpritePixel(options.outlineColour[0], options.outlineColour[1], options.outlineColour[2], 255);
    std::vector<Vsp16Frame> frames(kFontFrames);
    for (int code = 0; code < kFontFrames; ++code) {
        const Glyph& glyph = glyphs[static_cast<size_t>(code)];
        // Wide enough for ink that reaches past the advance: advance 6, left 1 and ink width 7
        // give 8, or 10 with an outline.
        const int width = std::max(glyph.advance, glyph.left + glyph.width) + 2 * border;
        if (!glyph.present || width <= 2 * border)
            continue;
        Vsp16Frame& frame = frames[static_cast<size_t>(code)];
        frame.width = width;
        frame.height = height;
        frame.pixels.assign(static_cast<size_t>(width) * height, 0);
        const int originX = border + glyph.left;
        // Puts every baseline on the same row: with ascender 14, top 10 and an outline, the ink
        // starts at row 5.
        const int originY = border + ascender - glyph.top;
        auto inkAt = [&](int x, int y) {
            // Positions outside the mask count as no ink, so the outline search may look past the
            // frame's edges.
            const int gx = x - originX, gy = y - originY;
            return gx >= 0 && gy >= 0 && gx < glyph.width && gy < glyph.height &&
                   glyph.ink[static_cast<size_t>(gy) * glyph.width + gx] != 0;
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint16_t& pixel = frame.pixels[static_cast<size_t>(y) * width + x];
                if (inkAt(x, y)) {
                    pixel = ink;
                    continue;
                }
                if (!options.outline)
                    continue;
                // A blank pixel joins the ring if any of its eight neighbours is ink. The search
                // reads the glyph's mask, not the frame, so ring pixels do not spread further.
                for (int dy = -1; dy <= 1 && pixel == 0; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (inkAt(x + dx, y + dy)) {
                            pixel = ring;
                            break;
                        }
            }
    }
    return frames;
}

} // namespace tarvek
