// tarvek-image: pictures in and out of the game's formats. PNG to VSP16 sprite files and to PCX
// pictures, and both back to PNG for checking.

#include "PcxWriter.h"
#include "Png.h"
#include "ToolArgs.h"
#include "ToolCommand.h"
#include "Vsp16Writer.h"
#include "media/Vsp16.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

namespace {

// The exit statuses. Each command function returns one of these and main passes it on unchanged,
// so a script can tell unreadable input (1) from a wrongly typed command line (2).
constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;
// kHelp states this width in words ("16 to a row"), so the two have to change together.
constexpr int kSheetColumns = 16;

constexpr const char* kHelp =
    "Usage:\n"
    "  tarvek-image topng IN.vsp OUT.png [--frame N | --sheet]\n"
    "      one frame (default 0), or every frame on a sheet of equal cells, 16 to a row\n"
    "  tarvek-image topng IN.pcx OUT.png\n"
    "      any PCX the game reads (8-bit, 16-colour, true colour), as the game shows it\n"
    "  tarvek-image vsp16 OUT.vsp IN.png...\n"
    "      one frame per picture, in the order given\n"
    "  tarvek-image vsp16 OUT.vsp --grid WxH [--count N] SHEET.png\n"
    "      cut the sheet into W x H pixel frames, left to right, top to bottom\n"
    "  tarvek-image pcx OUT.pcx IN.png [--keyed]\n"
    "      8-bit palette picture; quantised to 256 colours when it has more\n"
    "  tarvek-image info FILE...\n"
    "      a sprite file's frames and their sizes (and how they fall into four facings), or a\n"
    "      PCX picture's size, colours and palette kind\n"
    "\n"
    "Sprite pixels with alpha below half become the colour key (0); opaque colours that would\n"
    "pack to the key become the darkest grey. A picture is keyed when --keyed is given or it has\n"
    "transparent pixels: those then use palette entry 0 (black) and dark colours are lifted to\n"
    "(8, 8, 8) so they stay visible when the game draws the picture colour-keyed.\n";

// Returns the status as well as printing, so a command can leave with `return Fail(...)`. Describe
// ignores the value and reports false instead, because Info still has other files to go through.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "tarvek-image: %s\n", message.c_str());
    return kBadInput;
}

int Usage(const std::string& message)
{
    std::fprintf(stderr, "tarvek-image: %s\nRun 'tarvek-image --help' for the commands.\n", message.c_str());
    return kUsage;
}

// Every frame gets a cell as wide as the widest frame and as high as the tallest, which may be two
// different frames. Empty frames still take up a cell, so a frame's place on the sheet always
// follows from its number. With 20 frames of at most 32 x 48, the sheet has 16 columns and (20 +
// 15) / 16 = 2 rows, 512 x 96 pixels, and frame 17 starts at (32, 48).
RgbaImage Sheet(const std::vector<Vsp16Frame>& frames)
{
    int cellWidth = 0, cellHeight = 0;
    for (const Vsp16Frame& f : frames)
        if (!f.empty()) {
            cellWidth = std::max(cellWidth, f.width);
            cellHeight = std::max(cellHeight, f.height);
        }
    RgbaImage sheet;
    // No frames, or only empty ones. The image goes back without pixels, which ToPng reports as an
    // error; going on with no frames would also divide by zero columns below.
    if (cellWidth == 0)
        return sheet;
    const int count = static_cast<int>(frames.size());
    const int columns = std::min(count, kSheetColumns);
    sheet.width = columns * cellWidth;
    sheet.height = (count + columns - 1) / columns * cellHeight;
    // Zero in all four channels leaves the space around frames smaller than the cell fully
    // transparent.
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    for (int i = 0; i < count; ++i) {
        const RgbaImage frame = FrameToRgba(frames[static_cast<size_t>(i)]);
        const int x0 = i % columns * cellWidth, y0 = i / columns * cellHeight;
        for (int y = 0; y < frame.height; ++y)
            std::copy_n(frame.pixel(0, y), static_cast<size_t>(frame.width) * 4, sheet.pixel(x0, y0 + y));
    }
    return sheet;
}

// One file's description on stdout; false (with the reason on stderr) when it is neither a
// sprite file nor a PCX the game reads.
bool Describe(const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        Fail(path + ": cannot read the file");
        return false;
    }
    std::string error;
    // The content decides the format, not the file name's extension. Anything without the sprite
    // magic is tried as a PCX.
    if (HasVsp16Magic(*bytes)) {
        const auto frames = DecodeVsp16(*bytes, error);
        if (!frames) {
            Fail(path + ": " + error);
            return false;
        }
        std::printf("%s: sprite file, %zu frame(s)", path.c_str(), frames->size());
        // An actor set splits evenly over four facings: 32 frames give 8 per facing, while 30
        // leave 2 over.
        if (!frames->empty() && frames->size() % 4 == 0)
            std::printf(", %zu per facing", frames->size() / 4);
        else if (!frames->empty())
            std::printf(" (not a multiple of 4: an actor set leaves %zu unused)", frames->size() % 4);
        std::printf("\n");
        // Runs of frames of one size on one line, so a large set stays readable.
        size_t i = 0;
        // i is the first frame of a run and j its last. Sizes A, A, B print as "frames 0-1" and
        // then "frame 2"; only neighbours are joined, so a size that comes back later starts a new
        // line.
        while (i < frames->size()) {
            size_t j = i;
            while (j + 1 < frames->size() && (*frames)[j + 1].width == (*frames)[i].width &&
                   (*frames)[j + 1].height == (*frames)[i].height)
                ++j;
            if (i == j)
                std::printf("  frame %zu: %d x %d\n", i, (*frames)[i].width, (*frames)[i].height);
            else
                std::printf("  frames %zu-%zu: %d x %d\n", i, j, (*frames)[i].width, (*frames)[i].height);
            i = j + 1;
        }
        return true;
    }
    const PcxReading reading = ReadPcx(*bytes);
    // A picture whose data stops early can still pass this test. It is then described with a note
    // at the end of the line and counts as a success.
    if (!reading.ok()) {
        Fail(path + ": not a sprite file, and not a PCX picture the game reads");
        return false;
    }
    const PcxPicture& p = reading.picture;
    const char* kind = p.colours == PcxColours::Trailer256 ? "256-colour palette after the data"
                       : p.colours == PcxColours::Header16 ? "16-colour header palette"
                                                           : "true colour";
    std::printf("%s: PCX picture, %d x %d, %d plane(s) of %d bit(s), %s%s\n", path.c_str(), p.width, p.height,
                reading.header.planes, reading.header.bitsPerPixel, kind,
                p.complete() ? "" : ", the data ends before the last pixel");
    return true;
}

int Info(const std::vector<std::string_view>& args)
{
    if (args.empty())
        return Usage("info needs a file");
    bool ok = true;
    // Describe stands left of the && so that it runs for each file even after one has failed. With
    // the operands swapped, the first bad file would silence the rest.
    for (std::string_view file : args)
        ok = Describe(std::string(file)) && ok;
    return ok ? kOk : kBadInput;
}

int ToPng(const std::vector<std::string_view>& args)
{
    std::vector<std::string_view> files;
    int frameIndex = 0;
    // frameGiven is kept apart from frameIndex because "--frame 0" has the same value as the
    // default, yet must still be refused beside --sheet or for a PCX.
    bool frameGiven = false, sheet = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sheet") {
            sheet = true;
        } else if (args[i] == "--frame") {
            if (i + 1 >= args.size() || !ParseInt(args[i + 1], frameIndex) || frameIndex < 0)
                return Usage("--frame needs a frame number (0 or more)");
            frameGiven = true;
            // Steps over the option's value, which would otherwise be collected as a file name.
            ++i;
        } else if (args[i].starts_with("--")) {
            return Usage("topng: unknown option " + std::string(args[i]));
        } else {
            files.push_back(args[i]);
        }
    }
    // Counted only after the whole line is parsed, so options may stand before, between or after
    // the two file names.
    if (files.size() != 2)
        return Usage("topng needs an input picture and an output PNG");
    if (sheet && frameGiven)
        return Usage("topng takes --frame or --sheet, not both");
    const std::string in(files[0]), out(files[1]);

    const auto bytes = ReadWholeFile(in);
    if (!bytes)
        return Fail(in + ": cannot read the file");
    std::string error;
    if (HasVsp16Magic(*bytes)) {
        auto frames = DecodeVsp16(*bytes, error);
        if (!frames)
            return Fail(in + ": " + error);
        RgbaImage image;
        if (sheet) {
            image = Sheet(*frames);
            if (image.rgba.empty())
                return Fail(in + ": no frame has any pixels");
        } else {
            // The index cannot be negative here, since parsing refused that, so the cast keeps its
            // value. A file with no frames fails here too, even for the default frame 0.
            if (static_cast<size_t>(frameIndex) >= frames->size())
                return Fail(in + ": has " + std::to_string(frames->size()) + " frame(s); there is no frame " +
                            std::to_string(frameIndex));
            image = FrameToRgba((*frames)[static_cast<size_t>(frameIndex)]);
            if (image.rgba.empty())
                return Fail(in + ": frame " + std::to_string(frameIndex) + " is empty");
        }
        return WritePng(out, image, error) ? kOk : Fail(error);
    }
    // This can only be checked once the file has been read, because its content tells whether it
    // holds sprites.
    if (sheet || frameGiven)
        return Usage("--frame and --sheet apply to VSP16 files only");
    std::string warning;
    auto picture = DecodePcxRgba(*bytes, error, warning);
    if (!picture)
        return Fail(in + ": " + error);
    // A warning leaves the exit status alone: the picture is still written.
    if (!warning.empty())
        std::fprintf(stderr, "tarvek-image: %s: warning: %s\n", in.c_str(), warning.c_str());
    return WritePng(out, *picture, error, PngChannels::Rgb) ? kOk : Fail(error);
}

int ToVsp16(const std::vector<std::string_view>& args)
{
    std::vector<std::string_view> files;
    // A count of -1 means the option was not given. Parsing refuses anything below 1, so `count >
    // 0` serves as the test for it further down.
    int cellWidth = 0, cellHeight = 0, count = -1;
    bool grid = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--grid") {
            if (i + 1 >= args.size() || !ParseSize(args[i + 1], cellWidth, cellHeight))
                return Usage("--grid needs a frame size such as 32x48");
            grid = true;
            ++i;
        } else if (args[i] == "--count") {
            if (i + 1 >= args.size() || !ParseInt(args[i + 1], count) || count < 1)
                return Usage("--count needs a number of frames (1 or more)");
            ++i;
        } else if (args[i].starts_with("--")) {
            return Usage("vsp16: unknown option " + std::string(args[i]));
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() < 2)
        return Usage("vsp16 needs an output file and at least one PNG");
    if (grid && files.size() != 2)
        return Usage("vsp16 --grid cuts exactly one sheet");
    if (count > 0 && !grid)
        return Usage("--count applies to --grid only");
    const std::string out(files[0]);

    std::string error;
    std::vector<Vsp16Frame> frames;
    // files[0] is the output, so the pictures start at 1. Nothing is written until all of them are
    // read and cut, so a bad PNG late in the list leaves an existing output file as it was.
    for (size_t f = 1; f < files.size(); ++f) {
        const std::string in(files[f]);
        auto image = ReadPng(in, error);
        if (!image)
            return Fail(error);
        if (!grid) {
            frames.push_back(FrameFromRgba(*image));
            continue;
        }
        // A remainder means that the frame size does not fit the sheet: 100 pixels across in
        // 32-pixel frames leaves 4, and the cut is refused rather than dropping them.
        if (image->width % cellWidth != 0 || image->height % cellHeight != 0)
            return Fail(in + ": " + std::to_string(image->width) + " x " + std::to_string(image->height) +
                        " is not a whole number of " + std::to_string(cellWidth) + " x " +
                        std::to_string(cellHeight) + " frames");
        const int columns = image->width / cellWidth, rows = image->height / cellHeight;
        if (count > columns * rows)
            return Fail(in + ": holds " + std::to_string(columns * rows) + " frames, not " + std::to_string(count));
        // --count leaves out unused cells at the end of the sheet. A 128 x 96 sheet in 32 x 48
        // frames has 4 columns and 2 rows; with a count of 6 the last frame taken is number 5, at
        // (32, 48).
        const int wanted = count > 0 ? count : columns * rows;
        for (int i = 0; i < wanted; ++i)
            frames.push_back(FrameFromRgba(*image, i % columns * cellWidth, i / columns * cellHeight, cellWidth, cellHeight));
    }
    return WriteVsp16(out, frames, error) ? kOk : Fail(error);
}

int ToPcx(const std::vector<std::string_view>& args)
{
    std::vector<std::string_view> files;
    bool keyed = false;
    for (std::string_view arg : args) {
        if (arg == "--keyed")
            keyed = true;
        else if (arg.starts_with("--"))
            return Usage("pcx: unknown option " + std::string(arg));
        else
            files.push_back(arg);
    }
    if (files.size() != 2)
        return Usage("pcx needs an output file and one PNG");
    std::string error;
    auto image = ReadPng(std::string(files[1]), error);
    if (!image)
        return Fail(error);
    // Alpha is every fourth byte, starting at 3. The scan stops at the first pixel below the
    // limit, and --keyed skips it altogether. The result goes to both the quantiser and the
    // writer, which must agree on whether the picture is keyed.
    for (size_t i = 3; i < image->rgba.size() && !keyed; i += 4)
        keyed = image->rgba[i] < kOpaqueAlpha;
    const IndexedImage picture = QuantiseRgba(*image, keyed);
    return WritePcx(std::string(files[0]), picture, keyed, error) ? kOk : Fail(error);
}

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    if (AnswerVersion(argc, argv, "tarvek-image"))
        return 0;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no command given");
    // Help wins wherever it stands, even after a command and its files, so this comes before any
    // command is looked at.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    const std::string_view command = args.front();
    // The commands see only their own options and files. `command` stays valid after the erase
    // because it views the text in argv, not the vector's storage.
    args.erase(args.begin());
    if (command == "topng")
        return ToPng(args);
    if (command == "vsp16")
        return ToVsp16(args);
    if (command == "pcx")
        return ToPcx(args);
    if (command == "info")
        return Info(args);
    return Usage("unknown command " + std::string(command));
}
