/*
 * Reads sprite frames one after another out of a file held in memory. Vsp16File keeps the bytes
 * and a position; ReadFrame parses the frame found there, copies its pixels into a new image,
 * converts that to the display's format and moves the position on. A frame that cannot be read
 * sends the position to the end, so a loop on AtEnd stops.
 */
#include "media/Vsp16.h"

#include "media/PixelFormat.h"
#include "platform/Files.h"

#include <algorithm>

namespace tarvek {

bool HasVsp16Magic(std::span<const uint8_t> bytes)
{
    return bytes.size() >= Vsp16::Magic.size() && std::equal(Vsp16::Magic.begin(), Vsp16::Magic.end(), bytes.begin());
}

Vsp16Fault ReadVsp16Frame(ByteReader& reader, Vsp16FrameView& frame)
{
    if (!reader.i32(frame.width) || !reader.i32(frame.height))
        return Vsp16Fault::HeaderCut;
    if (frame.width < 0 || frame.height < 0 || frame.width > Vsp16::MaxSide || frame.height > Vsp16::MaxSide)
        return Vsp16Fault::BadSize;
    // The side check bounds this product: at most 4096 x 4096 x 2 = 33554432 bytes.
    const size_t bytes = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 2;
    return reader.bytes(bytes, frame.pixels) ? Vsp16Fault::None : Vsp16Fault::PixelsCut;
}

Vsp16File::Vsp16File(std::vector<uint8_t> bytes) : bytes_(std::move(bytes))
{
    magicOk_ = HasVsp16Magic(bytes_);
    // Without the magic the position starts at the end, so the first ReadFrame finds no header and
    // fails.
    position_ = magicOk_ ? Vsp16::Magic.size() : bytes_.size();
}

std::optional<Vsp16File> Vsp16File::OpenData(std::string_view name)
{
    auto bytes = ReadDataFile(name);
    if (!bytes)
        return std::nullopt;
    return Vsp16File(std::move(*bytes));
}

bool Vsp16File::ReadFrame(Image& image)
{
    ByteReader reader(std::span<const uint8_t>(bytes_).subspan(position_));
    Vsp16FrameView stored;
    if (ReadVsp16Frame(reader, stored) != Vsp16Fault::None) {
        SkipToEnd();
        return false;
    }
    // The reader counted from the old position, so its count is added: a 2 x 3 frame takes 8 + 12
    // = 20 bytes.
    position_ += reader.position();
    Image frame;
    CreateImage(frame, stored.width, stored.height);
    if (frame.empty()) {
        image = Image{};
        return true;
    }
    size_t i = 0;
    for (int32_t y = 0; y < stored.height; ++y) {
        uint16_t* row = frame.row(y);
        for (int32_t x = 0; x < stored.width; ++x)
            row[x] = stored.pixel(i++);
    }
    ToDisplayFormat(frame);
    image = std::move(frame);
    return true;
}

std::optional<Image> ReadFrameNode(Vsp16File& file)
{
    Image image;
    if (!file.ReadFrame(image))
        return std::nullopt;
    if (image.empty()) {
        file.SkipToEnd();
        return std::nullopt;
    }
    return image;
}

std::optional<Image> LoadFirstFrame(std::string_view name)
{
    auto file = Vsp16File::OpenData(name);
    if (!file)
        return std::nullopt;
    return ReadFrameNode(*file);
}

} // namespace tarvek
