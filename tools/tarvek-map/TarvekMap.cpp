// tarvek-map: level maps between their readable text form, Tiled maps and the game's ".map".

#include "MapSource.h"
#include "MapWriter.h"
#include "TmxImport.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <string>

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
    std::fprintf(stderr, "tarvek-map: %s\n", text.c_str());
    return 1;
}

void warn(const std::string& file, const std::vector<std::string>& warnings)
{
    for (const auto& w : warnings)
        std::fprintf(stderr, "tarvek-map: %s: warning: %s\n", file.c_str(), w.c_str());
}

bool readText(const std::string& path, std::string& text)
{
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return false;
    text.assign(bytes->begin(), bytes->end());
    return true;
}

bool writeBytes(const std::string& path, std::span<const uint8_t> bytes)
{
    return WriteFileAtomic(path, bytes);
}

bool writeText(const std::string& path, const std::string& text)
{
    return writeBytes(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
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
    if (!writeBytes(outPath, bytes))
        return problem(outPath + ": cannot write");
    fs::path points = pointsPathOf(outPath);
    if (source.markers.empty()) {
        std::error_code ec;
        fs::remove(points, ec);
    } else if (!writeText(points.string(), FormatPointsFile(source.markers))) {
        return problem(points.string() + ": cannot write");
    }
    return 0;
}

using Reader = bool (*)(std::string_view, const std::string&, MapSource&, SourceError&);

// Compiles a text source or imports a Tiled map.
int build(Reader reader, const std::string& src, const std::string& out)
{
    std::string text;
    if (!readText(src, text))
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
        if (!readText(points.string(), pointsText))
            return problem(points.string() + ": cannot read");
        if (!ParsePointsFile(pointsText, points.string(), source.markers, pointsError))
            return problem(pointsError.text());
    }
    std::vector<std::string> warnings;
    std::string text = FormatMapSource(source, &warnings);
    warn(in, warnings);
    if (!writeText(out, text))
        return problem(out + ": cannot write");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string command = argv[1];
    if (command == "compile")
        return build(ParseMapSource, argv[2], argv[3]);
    if (command == "decompile")
        return decompile(argv[2], argv[3]);
    if (command == "import-tmx")
        return build(ImportTmx, argv[2], argv[3]);
    std::fprintf(stderr, "tarvek-map: unknown command '%s'\n\n%s", command.c_str(), kUsage);
    return 2;
}
