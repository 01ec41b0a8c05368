// tarvek-map: level maps between their readable text form, Tiled maps and the game's ".map".

#include "MapSource.h"
#include "MapWriter.h"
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
    "\n"
    "compile     builds a map file from its text source (character grids with a legend per\n"
    "            layer); markers go to OUT.points beside it\n"
    "decompile   writes the text source of a map file, with the markers of IN.points if present\n"
    "import-tmx  builds a map file from a Tiled map with CSV tile layers\n"
    "\n"
    "The text format is described in tools/tarvek-map/README.md.\n";

int problem(const std::string& text)
{
    return ToolProblem("tarvek-map", text);
}

void warn(const std::string& file, const std::vector<std::string>& warnings)
{
    for (const auto& w : warnings)
        ToolWarning("tarvek-map", file, w);
}

fs::path pointsPathOf(const std::string& mapPath)
{
    return fs::path(mapPath).replace_extension(".points");
}

// Writes the map and its markers; a stale markers file of an earlier build is removed so that
// the two never disagree.
int writeMap(const MapSource& source, const std::string& outPath)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteMapFile(source.map, bytes, error))
        return problem(outPath + ": " + error);
    if (!WriteFileAtomic(outPath, bytes))
        return problem(outPath + ": cannot write");
    fs::path points = pointsPathOf(outPath);
    if (source.markers.empty()) {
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
    std::string text;
    if (!ReadTextFile(src, text))
        return problem(src + ": cannot read");
    MapSource source;
    SourceError error;
    if (!reader(text, src, source, error))
        return problem(error.text());
    return writeMap(source, out);
}

int decompile(const std::string& in, const std::string& out)
{
    auto bytes = ReadWholeFile(in);
    if (!bytes)
        return problem(in + ": cannot read");
    MapSource source;
    std::string error;
    if (!ReadMapFile(*bytes, source.map, error))
        return problem(in + ": " + error);
    warn(in, source.map.warnings);
    fs::path points = pointsPathOf(in);
    std::string pointsText;
    if (fs::exists(points)) {
        SourceError pointsError;
        if (!ReadTextFile(points.string(), pointsText))
            return problem(points.string() + ": cannot read");
        if (!ParsePointsFile(pointsText, points.string(), source.markers, pointsError))
            return problem(pointsError.text());
    }
    std::vector<std::string> warnings;
    std::string text = FormatMapSource(source, &warnings);
    warn(in, warnings);
    if (!WriteTextFile(out, text))
        return problem(out + ": cannot write");
    return 0;
}

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    static const ToolCommand commands[] = {
        {"compile", [](const std::string& in, const std::string& out) { return build(ParseMapSource, in, out); }},
        {"decompile", decompile},
        {"import-tmx", [](const std::string& in, const std::string& out) { return build(ImportTmx, in, out); }},
    };
    return RunToolCommands(argc, argv, "tarvek-map", kUsage, commands);
}
