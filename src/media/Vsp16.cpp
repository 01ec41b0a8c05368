#include "media/Vsp16.h"

#include "media/ByteReader.h"
#include "media/PixelFormat.h"
#include "platform/Files.h"

#include <algorithm>

namespace tarvek {

namespace {
constexpr uint8_t Magic[4] = {'V', 'S', 'P', 0x10};
}

Vsp16File::Vsp16File(std::vector<uint8_t> bytes) : bytes_(std::move(bytes))
{
    magicOk_ = bytes_.size() >= sizeof(Magic) && std::equal(std::begin(Magic), std::end(Magic), bytes_.begin());
    position_ = magicOk_ ? sizeof(Magic) : bytes_.size();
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
    int32_t width = 0, height = 0;
    std::span<const uint8_t> pixels;
    const bool fits = reader.i32(width) && reader.i32(height) && width >= 0 && height >= 0
        && width <= Vsp16::MaxSide && height <= Vsp16::MaxSide
        && reader.bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 2, pixels);
    if (!fits) {
        SkipToEnd();
        return false;
    }
    position_ += reader.position();
    Image frame;
    CreateImage(frame, width, height);
    if (frame.empty()) {
        image = Image{};
        return true;
    }
    const uint8_t* p = pixels.data();
    for (int32_t y = 0; y < height; ++y) {
        uint16_t* row = frame.row(y);
        for (int32_t x = 0; x < width; ++x, p += 2)
            row[x] = static_cast<uint16_t>(p[0] | (p[1] << 8));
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
