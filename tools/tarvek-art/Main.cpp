// tarvek-art: draws every picture of the demo adventure from a seed.
//   tarvek-art OUTDIR [--seed N] [--only NAME[,NAME...]] [--art DIR]
// Writes NAME.png for each picture, NAME.index.txt for each tile sheet and "art-manifest.txt",
// one line per picture drawn:
//   file kind frame-width frame-height frames columns  # layout

#include "Catalogue.h"
#include "PngOut.h"
#include "ToolCommand.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

// Returns 2 so that main can pass it straight on; a wrong command line thus differs from a failed
// run, which ends with 1.
int Usage() {
    std::fprintf(stderr, "usage: tarvek-art OUTDIR [--seed N] [--only NAME[,NAME...]] [--art DIR]\n");
    return 2;
}

// The recipes live in content/art of the source tree; look beside the working folder first, then
// relative to the program (build/tools/tarvek-art or an installed bin/).
fs::path FindArtDir() {
    std::vector<fs::path> candidates{fs::path("content/art")};
    // With an error code the call does not throw; if the link cannot be read, only the working
    // folder is tried.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path p = self.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
            // Nearer folders are tried first. From /src/build/tools the climb offers
            // /src/content/art at its third step, from /usr/bin it offers /usr/share/tarvek/art at
            // its second. It stops before the root.
            candidates.push_back(p / "content/art");
            candidates.push_back(p / "share/tarvek/art");
        }
    for (const fs::path& c : candidates)
        if (fs::exists(c / "palette.txt")) return c;
    return {};
}

// The order here sets the order of drawing and of the manifest's lines. main gives each picture an
// Rng of its own, so moving a call does not shift the random numbers of the others.
std::vector<ArtOutput> Catalogue() {
    std::vector<ArtOutput> out;
    AddHeroSheets(out);
    AddPeopleSheets(out);
    AddCreatureSheets(out);
    AddEffectSheets(out);
    AddBossSheets(out);
    AddItemIcons(out);
    AddSetPieceSheets(out);
    AddPuzzleSheets(out);
    AddInterfacePictures(out);
    AddMenuScreenPictures(out);
    AddInventoryPictures(out);
    AddTileSheets(out);
    AddScenes(out);
    return out;
}

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv) {
    if (AnswerVersion(argc, argv, "tarvek-art"))
        return 0;
    if (argc < 2) return Usage();
    fs::path outDir;
    fs::path artDir;
    uint64_t seed = 1;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, fails this test and ends in Usage, since its
        // dash keeps it from being taken for the folder.
        if (a == "--seed" && i + 1 < argc) {
            try {
                seed = std::stoull(argv[++i]);
            } catch (const std::exception&) {
                return Usage();
            }
        } else if (a == "--only" && i + 1 < argc) {
            // Empty pieces are dropped, so "a,,b" gives two names, and a repeated --only adds to
            // the same set.
            std::istringstream names(argv[++i]);
            for (std::string n; std::getline(names, n, ',');)
                if (!n.empty()) only.insert(n);
        } else if (a == "--art" && i + 1 < argc) {
            artDir = argv[++i];
        } else if (outDir.empty() && (a.empty() || a[0] != '-')) {
            outDir = a;
        } else {
            return Usage();
        }
    }
    if (outDir.empty()) return Usage();
    try {
        if (artDir.empty()) artDir = FindArtDir();
        if (artDir.empty()) throw std::runtime_error("cannot find content/art (give --art DIR)");
        // The palette comes first because the grids and the looks are loaded with it.
        Palette palette = Palette::load((artDir / "palette.txt").string());
        GridBook letters = GridBook::load((artDir / "letters.txt").string(), palette);
        GridBook icons = GridBook::load((artDir / "icons.txt").string(), palette);
        std::vector<Look> looks = LoadLooks((artDir / "characters.txt").string(), palette);
        ArtKit kit{palette, letters, icons, looks, PixelFont(letters), seed};
        fs::create_directories(outDir);
        std::vector<ArtOutput> outputs = Catalogue();
        // Begins as the full set of names asked for and loses each one met in the catalogue. What
        // is left matches no picture, but that is reported only after the known ones are drawn,
        // and their files stay.
        std::set<std::string> missing = only;
        // With --only the manifest lists just the pictures drawn.
        std::ofstream manifest(outDir / "art-manifest.txt");
        manifest << "# file kind frame-width frame-height frames columns  # layout\n";
        for (const ArtOutput& o : outputs) {
            if (!only.empty() && !only.count(o.name)) continue;
            missing.erase(o.name);
            // Made afresh from the seed and the name, so a picture drawn with --only starts from
            // the same generator as in a full run.
            Rng rng = Rng::forName(seed, o.name);
            Canvas c = o.draw(kit, rng);
            // Rounds up: 16 frames in 4 columns give (16 + 3) / 4 = 4 rows, 5 frames give 2. The
            // canvas must match this exactly, or the run ends before the picture is saved.
            int rows = (o.frames + o.columns - 1) / o.columns;
            if (c.width() != o.cellWidth * o.columns || c.height() != o.cellHeight * rows)
                throw std::runtime_error(o.name + ": drawn at " + std::to_string(c.width()) + "x" +
                                         std::to_string(c.height()) + ", not its layout");
            SavePng((outDir / (o.name + ".png")).string(), c);
            if (!o.index.empty()) {
                std::ofstream index(outDir / (o.name + ".index.txt"));
                index << "# tile column row [width height], in 32-pixel cells of " << o.name << ".png\n";
                for (const std::string& line : o.index) index << line << '\n';
            }
            manifest << o.name << ".png " << o.kind << ' ' << o.cellWidth << ' ' << o.cellHeight << ' ' << o.frames
                         << ' ' << o.columns << "  # " << o.note << '\n';
        }
        // The set is sorted, so the message names just the alphabetically first of the unmatched
        // names.
        if (!missing.empty()) throw std::runtime_error("no picture named " + *missing.begin());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvek-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
