// tarvek-tiles: tile sets between their readable text form, Tiled tile sets and ".Tiles".

#include "Png.h"
#include "TileSource.h"
#include "TilesWriter.h"
#include "ToolCommand.h"
#include "TsxExport.h"
#include "TsxImport.h"
#include "platform/Files.h"

#include <string>

namespace tarvek {

namespace {

const char kUsage[] =
    "usage: tarvek-tiles compile SRC.txt OUT.Tiles\n"
    "       tarvek-tiles decompile IN.Tiles OUT.txt\n"
    "       tarvek-tiles import-tsx IN.tsx OUT.Tiles\n"
    "       tarvek-tiles export-tsx IN.Tiles OUT.tsx\n"
    "\n"
    "compile     builds a tile-set file from its text source: one line per tile naming its\n"
    "            picture on a PNG sheet of 32 x 32 cells and its attributes\n"
    "decompile   writes the text source and its sheet (OUT.png beside OUT.txt)\n"
    "import-tsx  builds a tile-set file from a Tiled tile set whose tiles carry custom\n"
    "            properties named after the attributes\n"
    "export-tsx  writes a Tiled tile set and its sheet (OUT.png beside OUT.tsx) that import-tsx\n"
    "            turns back into the same file; tile n is the sheet's cell n\n"
    "\n"
    "The text format is described in tools/tarvek-tiles/README.md.\n";

// The result doubles as the exit status of the command that returns it.
int problem(const std::string& text)
{
    return ToolProblem("tarvek-tiles", text);
}

// problem() for the readers that answer yes or no.
bool refuse(const std::string& text)
{
    // The status is dropped here; callers that get false return 1 themselves.
    problem(text);
    return false;
}

// The sheet on disk is an 8-bit RGBA PNG; in memory it holds the tiles' 5-6-5 pixels.
bool readSheet(const std::string& path, TileSheet& sheet, std::string& error)
{
    const auto image = ReadPng(path, error);
    if (!image)
        return false;
    sheet.width = image->width;
    sheet.height = image->height;
    // Four bytes make one pixel, so a 2 x 3 image with 24 bytes gives 6 pixels. The sheet is
    // untouched if ReadPng fails.
    sheet.pixels.resize(image->rgba.size() / 4);
    for (size_t i = 0; i < sheet.pixels.size(); ++i) {
        const uint8_t* p = &image->rgba[i * 4];
        sheet.pixels[i] = PackSheetPixel(p[0], p[1], p[2], p[3]);
    }
    return true;
}

// Reverse of readSheet: pixel i fills bytes i * 4 to i * 4 + 3, so pixel 5 lands in bytes 20 to
// 23.
bool writeSheet(const std::string& path, const TileSheet& sheet, std::string& error)
{
    RgbaImage image;
    image.width = sheet.width;
    image.height = sheet.height;
    image.rgba.resize(sheet.pixels.size() * 4);
    for (size_t i = 0; i < sheet.pixels.size(); ++i)
        UnpackSheetPixel(sheet.pixels[i], &image.rgba[i * 4]);
    return WritePng(path, image, error);
}

using Reader = bool (*)(std::string_view, const std::string&, TileSource&, SourceError&);

// Compiles a text source or imports a Tiled tile set; the sheet is named relative to it.
int build(Reader reader, const std::string& src, const std::string& out)
{
    // compile and import-tsx differ only in the reader; from the filled TileSource onwards they
    // share every step. The output is touched last, after all the checks have passed.
    std::string text;
    if (!ReadTextFile(src, text))
        return problem(src + ": cannot read");
    TileSource source;
    SourceError error;
    if (!reader(text, src, source, error))
        return problem(error.text());
    TileSheet sheet;
    // A source that names no sheet is allowed: the sheet stays empty and goes to CompileTileSet
    // like that.
    if (!source.sheet.empty()) {
        // "art/cave.txt" naming "cave.png" looks for "art/cave.png", whatever the working
        // directory is. An absolute sheet path replaces the directory altogether.
        std::string sheetPath = (fs::path(src).parent_path() / source.sheet).string();
        std::string why;
        // Reported at the source line that names the sheet, so the user is led to the entry to
        // correct.
        if (!readSheet(sheetPath, sheet, why)) // why names the sheet
            return problem(SourceError{src, source.sheetLine, "sheet " + why}.text());
    }
    TileSetData set;
    if (!CompileTileSet(source, sheet, src, set, error))
        return problem(error.text());
    std::vector<uint8_t> bytes;
    std::string why;
    // The file is built in memory first, so a set that cannot be encoded never reaches the disk.
    if (!WriteTilesFile(set, bytes, why))
        return problem(out + ": " + why);
    if (!WriteFileAtomic(out, bytes))
        return problem(out + ": cannot write");
    return 0;
}

bool readTiles(const std::string& in, TileSetData& set)
{
    auto bytes = ReadWholeFile(in);
    if (!bytes)
        return refuse(in + ": cannot read");
    std::string error;
    if (!ReadTilesFile(*bytes, set, error))
        return refuse(in + ": " + error);
    // Warnings are printed but do not stop the command; the set is still used.
    for (const auto& w : set.warnings)
        ToolWarning("tarvek-tiles", in, w);
    return true;
}

int decompile(const ToolCall& call)
{
    TileSetData set;
    if (!readTiles(call.in, set))
        return 1;
    // "maps/cave.txt" gives "maps/cave.png". The text records just "cave.png", which build
    // resolves beside the source, so the two files have to be moved together.
    fs::path sheetPath = fs::path(call.out).replace_extension(".png");
    TileSource source;
    TileSheet sheet;
    DecompileTileSet(set, sheetPath.filename().string(), source, sheet);
    std::string error;
    // The sheet goes first: if it cannot be written, no text is left naming a picture that failed.
    // When the source names no sheet, no PNG is written.
    if (!source.sheet.empty() && !writeSheet(sheetPath.string(), sheet, error))
        return problem(error);
    std::string text = FormatTileSource(source);
    if (!WriteTextFile(call.out, text))
        return problem(call.out + ": cannot write");
    return 0;
}

int exportTsx(const ToolCall& call)
{
    TileSetData set;
    if (!readTiles(call.in, set))
        return 1;
    const fs::path out(call.out);
    const fs::path sheetPath = fs::path(out).replace_extension(".png");
    TsxExport tsx;
    std::string error;
    // For "out/cave.tsx" the stem passed is "cave" and the sheet name is "cave.png", without its
    // directory.
    if (!ExportTsx(set, out.stem().string(), sheetPath.filename().string(), tsx, error))
        return problem(call.in + ": " + error);
    // The test here is on the pixels, so a set that yields an empty sheet gets a .tsx and no PNG.
    if (!tsx.sheet.pixels.empty() && !writeSheet(sheetPath.string(), tsx.sheet, error))
        return problem(error);
    if (!WriteTextFile(call.out, tsx.xml))
        return problem(call.out + ": cannot write");
    return 0;
}

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    // The two lambdas bind build to its reader, and both readers must keep the Reader signature.
    // The names have to agree with kUsage.
    static const ToolCommand commands[] = {
        {"compile", [](const ToolCall& call) { return build(ParseTileSource, call.in, call.out); }},
        {"decompile", decompile},
        {"import-tsx", [](const ToolCall& call) { return build(ImportTsx, call.in, call.out); }},
        {"export-tsx", exportTsx},
    };
    return RunToolCommands(argc, argv, "tarvek-tiles", kUsage, commands);
}
