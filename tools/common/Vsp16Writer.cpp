/*
 * Converts RGBA pictures to 16-bit frames and back, and lists of frames to file bytes and back.
 * Pixels go through SpritePixel on the way in, so an opaque colour never becomes 0, the value that
 * FrameToRgba leaves transparent. Writing encodes everything in memory before the file is touched;
 * reading checks the magic and then takes frames until the data ends. Nothing is kept between
 * calls, and problems are told through the error string.
 */
#include "Vsp16Writer.h"

#include "FileProblem.h"
#include "media/ByteReader.h"
#include "media/Vsp16.h"

#include <algorithm>

namespace tarvek {

namespace {

void PutLE32(std::vector<uint8_t>& out, int32_t value)
{
    // Unsigned, so that the shifts cut out plain bytes for negative values too. The low byte goes
    // first: 300 is written as 2C 01 00 00.
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

// Masking out bit 5 leaves 0 for exactly two values, 0x0000 and 0x0020; 0x0021 still has a blue
// bit and is not the key.
bool IsKeyOnAnyDisplay(uint16_t pixel)
{
    // The 5-5-5 conversion drops green's lowest bit, so 0x0020 turns into the key there.
    return (pixel & ~0x0020u) == 0;
}

uint16_t SpritePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Tested before the colour, so a faint dark pixel becomes the key and not the nudged black.
    if (a < kOpaqueAlpha)
        return 0;
    const uint16_t packed = Pack565(r, g, b);
    // Packing can lose all of a dark colour: (7, 3, 7) packs to 0 and (0, 4, 0) to 0x0020, and
    // both come out as 0x0841 here.
    return IsKeyOnAnyDisplay(packed) ? kNudgedBlack : packed;
}

void Unpack565(uint16_t pixel, uint8_t& r, uint8_t& g, uint8_t& b)
{
    const unsigned r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
    // The repeated bits reach the full range yet survive packing again: green 32 becomes 128 | 2 =
    // 130, and 130 >> 2 is 32.
    r = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
    g = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
    b = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
}

Vsp16Frame FrameFromRgba(const RgbaImage& image)
{
    return FrameFromRgba(image, 0, 0, image.width, image.height);
}

Vsp16Frame FrameFromRgba(const RgbaImage& image, int x, int y, int w, int h)
{
    Vsp16Frame frame;
    // Compared by subtraction because x + w could overflow. A rectangle that sticks out gives an
    // empty frame, not a clipped one: in an image 32 wide, w = 16 allows x up to 16.
    if (w < 1 || h < 1 || x < 0 || y < 0 || x > image.width - w || y > image.height - h)
        return frame;
    frame.width = w;
    frame.height = h;
    frame.pixels.reserve(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const uint8_t* p = image.pixel(x + col, y + row);
            frame.pixels.push_back(SpritePixel(p[0], p[1], p[2], p[3]));
        }
    return frame;
}

RgbaImage FrameToRgba(const Vsp16Frame& frame)
{
    RgbaImage image;
    if (frame.empty())
        return image;
    image.width = frame.width;
    image.height = frame.height;
    // The new bytes are zero, which the skipped key pixels below rely on.
    image.rgba.resize(frame.pixels.size() * 4);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        uint8_t* out = image.rgba.data() + i * 4;
        if (frame.pixels[i] == 0)
            continue; // stays transparent black
        Unpack565(frame.pixels[i], out[0], out[1], out[2]);
        out[3] = 255;
    }
    return image;
}

std::vector<uint8_t> EncodeVsp16(std::span<const Vsp16Frame> frames)
{
    std::vector<uint8_t> out(Vsp16::Magic.begin(), Vsp16::Magic.end());
    for (const Vsp16Frame& frame : frames) {
        // A frame whose pixels do not match its size is stored empty rather than misaligning
        // every frame after it.
        const bool valid = frame.width > 0 && frame.height > 0 &&
                           frame.pixels.size() == static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        // A bad frame still gets its eight header bytes, so the frames after it keep their index.
        PutLE32(out, valid ? frame.width : 0);
        PutLE32(out, valid ? frame.height : 0);
        if (!valid)
            continue;
        for (uint16_t p : frame.pixels) {
            // Low byte first, as in the header: 0xF800 is stored as 00 F8.
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
        }
    }
    return out;
}

bool WriteVsp16(const std::filesystem::path& path, std::span<const Vsp16Frame> frames, std::string& error)
{
    if (!WriteFileAtomic(path, EncodeVsp16(frames))) {
        error = FileProblem(path, "cannot write the file");
        return false;
    }
    return true;
}

// All or nothing: the first faulty frame discards those already read. Data with the magic alone
// gives an empty list, not nullopt.
std::optional<std::vector<Vsp16Frame>> DecodeVsp16(std::span<const uint8_t> bytes, std::string& error)
{
    if (!HasVsp16Magic(bytes)) {
        error = "not a VSP16 file (the first bytes are not \"VSP\" and 0x10)";
        return std::nullopt;
    }
    ByteReader in(bytes);
    in.skip(Vsp16::Magic.size());
    std::vector<Vsp16Frame> frames;
    while (!in.atEnd()) {
        // Taken before the read moves the reader on, so a message names the offset where the
        // frame's header starts. Frames count from 0.
        const std::string where = "frame " + std::to_string(frames.size()) + " at offset " + std::to_string(in.position());
        Vsp16FrameView stored;
        const Vsp16Fault fault = ReadVsp16Frame(in, stored);
        const std::string size = std::to_string(stored.width) + " x " + std::to_string(stored.height);
        switch (fault) {
        case Vsp16Fault::None:
            break;
        case Vsp16Fault::HeaderCut:
            error = where + ": the frame header is cut short by the end of the file";
            return std::nullopt;
        case Vsp16Fault::BadSize:
            error = where + ": size " + size + " is outside 0.." + std::to_string(Vsp16::MaxSide);
            return std::nullopt;
        case Vsp16Fault::PixelsCut:
            error = where + ": " + size + " pixels need more bytes than the file has left";
            return std::nullopt;
        }
        Vsp16Frame frame;
        frame.width = stored.width;
        frame.height = stored.height;
        // With no fault reported, the sides are within range and the pixel bytes are present. A 0
        // x 0 frame gets no pixels but is still added, which keeps the numbering.
        frame.pixels.resize(static_cast<size_t>(stored.width) * static_cast<size_t>(stored.height));
        for (size_t i = 0; i < frame.pixels.size(); ++i)
            frame.pixels[i] = stored.pixel(i);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::optional<std::vector<Vsp16Frame>> ReadVsp16(const std::filesystem::path& path, std::string& error)
{
    return DecodeFile(path, error, [](std::span<const uint8_t> bytes, std::string& e) { return DecodeVsp16(bytes, e); });
}

} // namespace tarvek
