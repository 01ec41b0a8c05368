// tarvek-map: level maps between their readable text form, Tiled maps and the game's ".map".

#include "MapSource.h"
#include "MapWriter.h"
#include "TmxExport.h"
#include "TmxImport.h"
#include "ToolCommand.h"
#include "platform/Files.h"

#include <string>

namespace tarvek {

namespace {

const char kUsage[] =
    "usage: tarvek-map compile SRC.txt OUT.map\n"
    "       tarvek-map decompile IN.map OUT.txt\n"
    "       tarvek-map import-tmx IN.tmx OUT.map\n"
    "       tarvek-map export-tmx IN.map OUT.tmx --tileset NAME.tsx\n"
    "\n"
    "compile     builds a map file from its text source (character grids with a legend per\n"
    "            layer); markers go to OUT.points beside it\n"
    "decompile   writes the text source of a map file, with the markers of IN.points if present\n"
    "import-tmx  builds a map file from a Tiled map with CSV tile layers\n"
    "export-tmx  writes a Tiled map of a map file (and of IN.points) that import-tmx turns back\n"
    "            into the same file; --tileset names the tile set made by tarvek-tiles\n"
    "            export-tsx from the level's tile set, relative to OUT.tmx\n"
    "\n"
    "The text format is described in tools/tarvek-map/README.md.\n";

// Returns the result of ToolProblem, so that a command can report a fault and leave with its exit
// status in one statement.
int problem(const std::string& text)
{
    return ToolProblem("tarvek-map", text);
}

// problem() for the readers that answer yes or no.
bool refuse(const std::string& text)
{
    // The status is dropped here; callers of readMap return 1 themselves.
    problem(text);
    return false;
}

// Warnings are printed and nothing more: they neither stop a command nor change its exit status.
void warn(const std::string& file, const std::vector<std::string>& warnings)
{
    for (const auto& w : warnings)
        ToolWarning("tarvek-map", file, w);
}

// Swaps the last extension, so "levels/a.map" gives "levels/a.points"; a name without an extension
// gains one.
fs::path pointsPathOf(const std::string& mapPath)
{
    return fs::path(mapPath).replace_extension(".points");
}

// Writes the map and its markers; a stale markers file of an earlier build is removed so that
// the two never disagree.
int writeMap(const MapSource& source, const std::string& outPath)
{
    // The map is encoded in memory first, so a map that cannot be encoded leaves both files on
    // disk untouched.
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteMapFile(source.map, bytes, error))
        return problem(outPath + ": " + error);
    // The map goes out before its markers; if the markers then fail to write, the new map is
    // already in place.
    if (!WriteFileAtomic(outPath, bytes))
        return problem(outPath + ": cannot write");
    fs::path points = pointsPathOf(outPath);
    if (source.markers.empty()) {
        // With an error code the call does not throw, and having no markers file to remove is the
        // normal case.
        std::error_code ec;
        fs::remove(points, ec);
    } else if (!WriteTextFile(points.string(), FormatPointsFile(source.markers))) {
        return problem(points.string() + ": cannot write");
    }
    return 0;
}

using Reader = bool (*)(std::string_view, const std::string&, MapSource&, SourceError&);

// Compiles a text source or imports a Tiled map.
int build(Reader reader, const std::string& src, const std::string& out)
{
    // Both readers share one signature, so text sources and Tiled maps differ only in the function
    // passed in; reading, fault reporting and writing are the same.
    std::string text;
    if (!ReadTextFile(src, text))
        return problem(src + ": cannot read");
    MapSource source;
    SourceError error;
    // The reader gets the source name along with the text, so its fault is printed without a
    // prefix.
    if (!reader(text, src, source, error))
        return problem(error.text());
    return writeMap(source, out);
}

// Reads a map file and the markers beside it.
bool readMap(const std::string& in, MapSource& source)
{
    auto bytes = ReadWholeFile(in);
    if (!bytes)
        return refuse(in + ": cannot read");
    std::string error;
    if (!ReadMapFile(*bytes, source.map, error))
        return refuse(in + ": " + error);
    // Printed before the markers are looked at, so the map's warnings appear even when the markers
    // file is then refused.
    warn(in, source.map.warnings);
    fs::path points = pointsPathOf(in);
    std::string pointsText;
    // A map without a markers file is normal and leaves the markers empty, but one that exists and
    // cannot be read or parsed fails the whole read, so that markers are not lost silently.
    if (fs::exists(points)) {
        SourceError pointsError;
        if (!ReadTextFile(points.string(), pointsText))
            return refuse(points.string() + ": cannot read");
        if (!ParsePointsFile(pointsText, points.string(), source.markers, pointsError))
            return refuse(pointsError.text());
    }
    return true;
}

int decompile(const ToolCall& call)
{
    MapSource source;
    // No message here, as readMap has already printed the reason.
    if (!readMap(call.in, source))
        return 1;
    std::vector<std::string> warnings;
    // The formatter collects what it has to say in a list, which is printed before the write and
    // so is seen even if the write fails.
    std::string text = FormatMapSource(source, &warnings);
    warn(call.in, warnings);
    if (!WriteTextFile(call.out, text))
        return problem(call.out + ": cannot write");
    return 0;
}

int exportTmx(const ToolCall& call)
{
    // Checked before any file is read; an empty value counts as a missing option.
    if (call.option.empty())
        return problem("export-tmx needs --tileset NAME.tsx: the Tiled tile set of the level's tile set");
    MapSource source;
    if (!readMap(call.in, source))
        return 1;
    std::vector<std::string> warnings;
    std::string xml = ExportTmx(source, call.option, &warnings);
    warn(call.in, warnings);
    if (!WriteTextFile(call.out, xml))
        return problem(call.out + ": cannot write");
    return 0;
}

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    // The lambdas bind a reader to build, giving it the one-argument form the table needs. Only
    // export-tmx names an option, which arrives as call.option.
    static const ToolCommand commands[] = {
        {"compile", [](const ToolCall& call) { return build(ParseMapSource, call.in, call.out); }},
        {"decompile", decompile},
        {"import-tmx", [](const ToolCall& call) { return build(ImportTmx, call.in, call.out); }},
        {"export-tmx", exportTmx, "--tileset"},
    };
    return RunToolCommands(argc, argv, "tarvek-map", kUsage, commands);
}
