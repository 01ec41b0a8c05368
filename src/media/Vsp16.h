#pragma once
// VSP16 sprite files: the bytes "VSP" 0x10, then frames until the end of the file, each a signed
// 32-bit width and height followed by width x height 5-6-5 pixels, row by row (0 is transparent).
// One frame reader serves the sprite-set cache, image lists and fonts, and the content tools;
// the game gets every frame in the display's format.

#include "media/ByteReader.h"
#include "media/Image.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvek {

namespace Vsp16 {
constexpr int32_t MaxSide = 4096;
inline constexpr std::array<uint8_t, 4> Magic = {'V', 'S', 'P', 0x10};
}

bool HasVsp16Magic(std::span<const uint8_t> bytes);

// One stored frame: its size and its little-endian 5-6-5 pixels.
struct Vsp16FrameView {
    int32_t width = 0;
    int32_t height = 0;
    std::span<const uint8_t> pixels; // width x height x 2 bytes

    uint16_t pixel(size_t i) const { return static_cast<uint16_t>(pixels[2 * i] | (pixels[2 * i + 1] << 8)); }
};

enum class Vsp16Fault {
    None,
    HeaderCut, // the width and height are cut short by the end of the data
    BadSize,   // a negative side or one over Vsp16::MaxSide
    PixelsCut, // the pixels need more bytes than are left
};

// Reads the frame at the reader's position. On a fault the reader's position is left anywhere.
Vsp16Fault ReadVsp16Frame(ByteReader& reader, Vsp16FrameView& frame);

// An open VSP16 file, read front to back.
class Vsp16File {
public:
    explicit Vsp16File(std::vector<uint8_t> bytes);
    // The file the game name stands for in the data folder; nothing when it is missing.
    static std::optional<Vsp16File> OpenData(std::string_view name);

    // False when the file does not start with the magic; such a file yields no frames.
    bool MagicOk() const { return magicOk_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }

    // The next frame. A frame of no pixels (a width or height of 0: fonts hold one for each
    // code without a glyph) gives an empty image and reading goes on. A frame that does not fit
    // (a negative size, a side over 4096, pixels past the end) ends the reading of the file.
    bool ReadFrame(Image& image);
    void SkipToEnd() { position_ = bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
    bool magicOk_ = false;
};

// The frame readers under the names the rest of the game knows them by. ReadFrameInto takes
// empty frames as they come; for ReadFrameNode a frame narrower or lower than 1 ends the file.
inline bool ReadFrameInto(Vsp16File& file, Image& image) { return file.ReadFrame(image); }
std::optional<Image> ReadFrameNode(Vsp16File& file);
// The first frame of a file in the data folder.
std::optional<Image> LoadFirstFrame(std::string_view name);

} // namespace tarvek
