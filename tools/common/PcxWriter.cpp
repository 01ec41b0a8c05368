/*
 * Turns RGBA pictures into 256-colour PCX files and reads PCX files back. On the way out
 * QuantiseRgba picks a palette and an index per pixel, EncodePcx lays out header, coded rows and
 * palette, and WritePcx stores the bytes. On the way in both decoders start from a ReadPcx result
 * and differ in what they accept: DecodeIndexedPcx wants a complete palette picture, DecodePcxRgba
 * also takes true colour and data that ends early.
 */
#include "PcxWriter.h"

#include "FileProblem.h"

#include <algorithm>

namespace tarvek {

namespace {

// The count byte is 192 plus the run length, so 63 gives 255, the most a byte can hold.
constexpr int kLongestRun = 63;
constexpr uint8_t kNudgedGrey = 8;

uint32_t Rgb(const uint8_t* p) { return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]; }
int Channel(uint32_t rgb, int c) { return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF); }

// The colour key on a 5-6-5 display needs red and blue below 8 and green below 4; on a 5-5-5
// display all three below 8. Avoiding the wider zone keeps a colour visible on both.
bool PacksToKey(uint32_t rgb) { return Channel(rgb, 0) < 8 && Channel(rgb, 1) < 8 && Channel(rgb, 2) < 8; }
// One channel of 8 or more is enough to keep a colour: (3, 7, 0) becomes (8, 8, 8), (3, 7, 9)
// stays as it is.
uint32_t NudgeFromKey(uint32_t rgb)
{
    return PacksToKey(rgb) ? (uint32_t{kNudgedGrey} << 16) | (uint32_t{kNudgedGrey} << 8) | kNudgedGrey : rgb;
}

struct ColourCount {
    uint32_t rgb;
    uint32_t count;
};

// A box of the median cut: a range of the colour table, with its widest channel.
struct Box {
    size_t begin;
    size_t end;
    int axis = 0;
    int range = 0;
};

// Ties between channels go to red, then green, because only a strictly wider spread moves the
// axis. The range must hold at least one colour; an empty one would leave lo above hi and give a
// negative spread.
Box MakeBox(std::span<const ColourCount> colours, size_t begin, size_t end)
{
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (size_t i = begin; i < end; ++i)
        for (int ch = 0; ch < 3; ++ch) {
            lo[ch] = std::min(lo[ch], Channel(colours[i].rgb, ch));
            hi[ch] = std::max(hi[ch], Channel(colours[i].rgb, ch));
        }
    Box box{begin, end};
    for (int ch = 1; ch < 3; ++ch)
        if (hi[ch] - lo[ch] > hi[box.axis] - lo[box.axis])
            box.axis = ch;
    box.range = hi[box.axis] - lo[box.axis];
    return box;
}

// Splits one box over all colours until there are enough boxes or none holds two colours, then
// averages each box into a palette entry. It sorts parts of colours in place, so the caller's
// order is lost. The table must not be empty, since the average divides by a box's pixel count.
std::vector<uint32_t> MedianCut(std::vector<ColourCount>& colours, size_t wanted)
{
    std::vector<Box> boxes{MakeBox(colours, 0, colours.size())};
    while (boxes.size() < wanted) {
        // Split the box with the widest spread; ties go to the earliest box.
        size_t best = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin >= 2 && (best == boxes.size() || boxes[i].range > boxes[best].range))
                best = i;
        if (best == boxes.size())
            break;
        // A copy, because boxes[best] is overwritten below while box.end is still needed.
        const Box box = boxes[best];
        const auto first = colours.begin() + static_cast<ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<ptrdiff_t>(box.end);
        // Equal channel values are ordered by the full colour, so the result does not depend on
        // how std::sort treats ties.
        std::sort(first, last, [axis = box.axis](const ColourCount& a, const ColourCount& b) {
            const int ca = Channel(a.rgb, axis), cb = Channel(b.rgb, axis);
            return ca != cb ? ca < cb : a.rgb < b.rgb;
        });
        uint64_t total = 0;
        for (auto it = first; it != last; ++it)
            total += it->count;
        uint64_t seen = 0;
        size_t split = box.begin;
        // Colours go to the lower half while it holds at most half the pixels. Counts 1, 2, 5
        // (total 8) split after the second, as 3 x 2 <= 8. Counts 5, 1, 2 stop at once, as 5 x 2 >
        // 8, and the max below then moves the split up by one so that neither half is empty.
        while (split < box.end - 1 && (seen + colours[split].count) * 2 <= total)
            seen += colours[split++].count;
        split = std::max(split, box.begin + 1);
        boxes[best] = MakeBox(colours, box.begin, split);
        boxes.insert(boxes.begin() + static_cast<ptrdiff_t>(best) + 1, MakeBox(colours, split, box.end));
    }

    std::vector<uint32_t> palette;
    for (const Box& box : boxes) {
        uint64_t sum[3] = {0, 0, 0}, weight = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += uint64_t{colours[i].count} * static_cast<uint64_t>(Channel(colours[i].rgb, ch));
            weight += colours[i].count;
        }
        uint32_t rgb = 0;
        // Half the weight is added to round to nearest: three pixels of 10 and one of 13 give (43
        // + 2) / 4 = 11.
        for (int ch = 0; ch < 3; ++ch)
            rgb = (rgb << 8) | static_cast<uint32_t>((sum[ch] + weight / 2) / weight);
        palette.push_back(rgb);
    }
    return palette;
}

int Distance(uint32_t a, uint32_t b)
{
    int distance = 0;
    for (int ch = 0; ch < 3; ++ch) {
        const int d = Channel(a, ch) - Channel(b, ch);
        distance += d * d;
    }
    return distance;
}

// Nearest palette colour by squared distance, ties to the lowest entry. The palette is searched
// outwards from the query's green value and stops once green alone is farther than the best.
class NearestColour {
public:
    // Only a view of the palette is kept, so the palette must outlive this object and stay
    // unchanged while it is used.
    explicit NearestColour(std::span<const uint32_t> palette) : palette_(palette)
    {
        for (size_t i = 0; i < palette.size(); ++i)
            byGreen_.push_back(i);
        std::sort(byGreen_.begin(), byGreen_.end(), [&](size_t a, size_t b) {
            const int ga = Channel(palette[a], 1), gb = Channel(palette[b], 1);
            return ga != gb ? ga < gb : a < b;
        });
    }

    size_t operator()(uint32_t rgb) const
    {
        const int green = Channel(rgb, 1);
        const auto start = std::lower_bound(byGreen_.begin(), byGreen_.end(), green,
                                            [&](size_t i, int g) { return Channel(palette_[i], 1) < g; });
        size_t best = palette_.size();
        int bestDistance = 0;
        const auto consider = [&](size_t i) {
            const int d = Distance(rgb, palette_[i]);
            if (best == palette_.size() || d < bestDistance || (d == bestDistance && i < best)) {
                best = i;
                bestDistance = d;
            }
        };
        // The test is strict so that an entry whose green distance equals the best is still
        // weighed: with a best of 9 and a green difference of 3 it can tie and win by its lower
        // index. Greens are sorted, so entries beyond the first one too far are too far as well,
        // and both walks can stop there.
        const auto farInGreen = [&](size_t i) {
            const int dg = Channel(palette_[i], 1) - green;
            return best != palette_.size() && dg * dg > bestDistance;
        };
        for (auto up = start; up != byGreen_.end() && !farInGreen(*up); ++up)
            consider(*up);
        for (auto down = start; down != byGreen_.begin() && !farInGreen(*(down - 1)); --down)
            consider(*(down - 1));
        return best;
    }

private:
    std::span<const uint32_t> palette_;
    std::vector<size_t> byGreen_;
};

void PutLE16(std::vector<uint8_t>& out, size_t at, unsigned value)
{
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

IndexedImage QuantiseRgba(const RgbaImage& image, bool keyed)
{
    IndexedImage result;
    result.width = image.width;
    result.height = image.height;
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    // A bad size or a pixel buffer of another length gives a 0 x 0 picture, which EncodePcx
    // refuses.
    if (image.width < 1 || image.height < 1 || image.rgba.size() != count * 4)
        return IndexedImage{};

    // Every pixel's colour after the key rules; transparent pixels are left out of the table.
    constexpr uint32_t kTransparent = 0xFFFFFFFF;
    std::vector<uint32_t> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = image.rgba.data() + i * 4;
        // Alpha 127 counts as transparent, 128 as opaque. Packed colours use only 24 bits, so even
        // white, 0xFFFFFF, cannot be mistaken for kTransparent.
        pixels[i] = !keyed ? Rgb(p) : p[3] < 128 ? kTransparent : NudgeFromKey(Rgb(p));
    }
    std::vector<uint32_t> sorted = pixels;
    std::sort(sorted.begin(), sorted.end());
    std::vector<ColourCount> colours;
    for (uint32_t rgb : sorted) {
        if (rgb == kTransparent)
            continue;
        if (!colours.empty() && colours.back().rgb == rgb)
            ++colours.back().count;
        else
            colours.push_back({rgb, 1});
    }
    // Taken before MedianCut reorders colours: the binary search at the end needs this ascending
    // order, and indexOfUnique runs parallel to it.
    std::vector<uint32_t> unique;
    unique.reserve(colours.size());
    for (const ColourCount& c : colours)
        unique.push_back(c.rgb);

    // With a key, entry 0 is set aside and 255 colours remain, so the highest index is 1 + 254 =
    // 255 and still fits a byte.
    const size_t firstEntry = keyed ? 1 : 0;
    const size_t capacity = 256 - firstEntry;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indexOfUnique(unique.size());
    if (unique.size() <= capacity) {
        palette = unique;
        for (size_t i = 0; i < unique.size(); ++i)
            indexOfUnique[i] = static_cast<uint8_t>(firstEntry + i);
    } else {
        palette = MedianCut(colours, capacity);
        // Averages can fall back into the dark zone: one pixel each of (8, 0, 0) and (0, 8, 0)
        // average to (4, 4, 0). The palette is moved before the search so that distances are
        // measured to the final colours.
        if (keyed)
            for (uint32_t& rgb : palette)
                rgb = NudgeFromKey(rgb);
        const NearestColour nearest(palette);
        for (size_t i = 0; i < unique.size(); ++i)
            indexOfUnique[i] = static_cast<uint8_t>(firstEntry + nearest(unique[i]));
    }

    // Entries not written here stay zero, which makes the key entry black.
    for (size_t i = 0; i < palette.size(); ++i)
        for (int ch = 0; ch < 3; ++ch)
            result.palette[(firstEntry + i) * 3 + static_cast<size_t>(ch)] = static_cast<uint8_t>(Channel(palette[i], ch));
    result.indices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (pixels[i] == kTransparent) {
            result.indices[i] = kKeyIndex;
            continue;
        }
        const auto at = std::lower_bound(unique.begin(), unique.end(), pixels[i]);
        result.indices[i] = indexOfUnique[static_cast<size_t>(at - unique.begin())];
    }
    return result;
}

// The bytes 7, 7, 7, 200, 5 become 195, 7, 193, 200, 5. A run of 100 is cut into 63 and 37, giving
// the count bytes 255 and 229. Output is appended, so rows can be coded one after another into the
// same buffer.
void EncodePcxRow(std::span<const uint8_t> row, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < row.size()) {
        const uint8_t value = row[i];
        size_t run = 1;
        while (i + run < row.size() && row[i + run] == value && run < kLongestRun)
            ++run;
        if (run == 1 && value < 192) {
            out.push_back(value);
        } else {
            out.push_back(static_cast<uint8_t>(192 + run));
            out.push_back(value);
        }
        i += run;
    }
}

std::vector<uint8_t> EncodePcx(const IndexedImage& image, bool keyed)
{
    // The width limit is one lower than the height limit because an odd width is rounded up: 65535
    // would become 65536 and not fit the 16-bit field.
    if (image.width < 1 || image.height < 1 || image.width > 0xFFFE || image.height > 0xFFFF ||
        image.indices.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return {};
    const int storedWidth = image.width + (image.width & 1);

    std::vector<uint8_t> out(Pcx::HeaderSize, 0);
    out[0] = Pcx::Manufacturer;
    out[1] = 5;  // version with a 256-colour palette
    out[2] = 1;  // run-length encoded
    out[3] = 8;  // bits per pixel
    // PCX bounds are inclusive and the lower ones stay 0. A width of 5 is stored as 6, so the
    // right bound is 5 and the added column counts as part of the picture.
    PutLE16(out, 8, static_cast<unsigned>(storedWidth - 1));
    PutLE16(out, 10, static_cast<unsigned>(image.height - 1));
    PutLE16(out, 12, 72);
    PutLE16(out, 14, 72);
    out[65] = 1; // planes
    PutLE16(out, 66, static_cast<unsigned>(storedWidth));
    PutLE16(out, 68, 1); // colour palette

    std::vector<uint8_t> row(static_cast<size_t>(storedWidth));
    for (int y = 0; y < image.height; ++y) {
        const auto start = image.indices.begin() + static_cast<ptrdiff_t>(y) * image.width;
        std::copy(start, start + image.width, row.begin());
        // The row buffer is reused, so the added column has to be set anew for each row.
        if (storedWidth != image.width)
            row.back() = keyed ? kKeyIndex : row[static_cast<size_t>(image.width) - 1];
        EncodePcxRow(row, out);
    }
    out.push_back(Pcx::PaletteMarker);
    out.insert(out.end(), image.palette.begin(), image.palette.end());
    return out;
}

bool WritePcx(const std::filesystem::path& path, const IndexedImage& image, bool keyed, std::string& error)
{
    const std::vector<uint8_t> bytes = EncodePcx(image, keyed);
    if (bytes.empty()) {
        error = FileProblem(path, "nothing to write: the picture is empty or too large for PCX");
        return false;
    }
    if (!WriteFileAtomic(path, bytes)) {
        error = FileProblem(path, "cannot write the file");
        return false;
    }
    return true;
}

std::string PcxProblem(const PcxReading& reading)
{
    const PcxFileHeader& h = reading.header;
    const std::string size = std::to_string(h.width()) + " x " + std::to_string(h.height());
    switch (reading.fault) {
    case PcxFault::None:
        return {};
    case PcxFault::TooShort:
        return "too short for a PCX header of " + std::to_string(Pcx::HeaderSize) + " bytes";
    case PcxFault::NotPcx:
        return "not a PCX file (the first byte is not 10)";
    case PcxFault::NoPixels:
        return "its bounds give no pixels";
    case PcxFault::TooLarge:
        return "is " + size + " pixels; the game reads sides up to " + std::to_string(Pcx::MaxSide);
    case PcxFault::UnknownLayout:
        return "has " + std::to_string(h.planes) + " plane(s) of " + std::to_string(h.bitsPerPixel) +
               " bits; the game reads 16-colour pictures of 1, 2 or 4 bits in up to 4 planes, one plane of "
               "8 bits, or 3 or 4 planes of 8 bits";
    case PcxFault::CannotFill:
        return "its " + size + " pixels cannot fit in " + std::to_string(reading.dataBytes) + " bytes of data";
    case PcxFault::ColourOutsideHeader:
        return "uses colour " + std::to_string(reading.strayIndex) +
               " but has only the 16 colours of its header (no 256-colour palette after the data)";
    }
    return "cannot be read";
}

std::string PcxShortfall(const PcxPicture& picture)
{
    return "its data ends after " + std::to_string(picture.reached) + " of " + std::to_string(picture.pixelCount()) +
           " pixels";
}

std::optional<IndexedImage> DecodeIndexedPcx(std::span<const uint8_t> bytes, std::string& error)
{
    PcxReading reading = ReadPcx(bytes);
    if (!reading.ok()) {
        error = PcxProblem(reading);
        return std::nullopt;
    }
    PcxPicture& picture = reading.picture;
    if (picture.colours == PcxColours::TrueColour) {
        error = "is a true-colour picture; it has no palette";
        return std::nullopt;
    }
    if (!picture.complete()) {
        error = PcxShortfall(picture);
        return std::nullopt;
    }
    IndexedImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.indices = std::move(picture.indices);
    image.palette = picture.palette;
    return image;
}

std::optional<RgbaImage> DecodePcxRgba(std::span<const uint8_t> bytes, std::string& error, std::string& warning)
{
    const PcxReading reading = ReadPcx(bytes);
    if (!reading.ok()) {
        error = PcxProblem(reading);
        return std::nullopt;
    }
    const PcxPicture& picture = reading.picture;
    warning = picture.complete() ? std::string() : PcxShortfall(picture) + "; the game leaves the rest as the colour key";
    RgbaImage image;
    image.width = picture.width;
    image.height = picture.height;
    // resize fills with zeros, so pixels past reached stay black; the loop still gives them alpha
    // 255.
    image.rgba.resize(picture.pixelCount() * 4);
    for (size_t i = 0; i < picture.pixelCount(); ++i) {
        uint8_t* out = image.rgba.data() + 4 * i;
        if (i < picture.reached) {
            const auto c = picture.colour(i);
            std::copy(c.begin(), c.end(), out);
        }
        out[3] = 255;
    }
    return image;
}

std::optional<IndexedImage> ReadIndexedPcx(const std::filesystem::path& path, std::string& error)
{
    return DecodeFile(path, error, [](std::span<const uint8_t> bytes, std::string& e) { return DecodeIndexedPcx(bytes, e); });
}

// Each pixel becomes opaque, entry kKeyIndex included, so the transparency of a keyed picture does
// not come back. A byte index times 3 is at most 765, so the three reads stay within the 768
// palette bytes.
RgbaImage IndexedToRgba(const IndexedImage& image)
{
    RgbaImage result;
    result.width = image.width;
    result.height = image.height;
    result.rgba.reserve(image.indices.size() * 4);
    for (uint8_t index : image.indices) {
        const uint8_t* c = image.palette.data() + size_t{index} * 3;
        result.rgba.insert(result.rgba.end(), {c[0], c[1], c[2], 255});
    }
    return result;
}

} // namespace tarvek
