// Runs the art generator and checks what the game relies on: the same seed gives the same bytes,
// every set has the frames and layout the actions count with, characters stand on the colour key
// inside a dark outline, no opaque pixel turns into the key in 5-6-5, and ground tiles meet.

#include "Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

// Pixels lie row by row from the top, four bytes each in the order red, green, blue, alpha. The
// default picture is empty, 0 by 0, and stands for one that could not be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // No bounds check: x and y must lie inside the picture. In a picture 10 wide, pixel (2, 1)
    // starts at byte (1 * 10 + 2) * 4 = 48. The cast makes the product run in size_t rather than
    // int.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    bool opaque(int x, int y) const { return at(x, y)[3] != 0; }
};

// A failed read is recorded as a failure of the running test but does not stop it. The caller gets
// an empty picture, whose pixels must not be asked for.
Picture ReadPicture(const fs::path& path) {
    std::string error;
    std::optional<RgbaImage> image = ReadPng(path, error);
    if (!image) {
        ADD_FAILURE() << error;
        return Picture{};
    }
    return Picture{image->width, image->height, std::move(image->rgba)};
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a comparison of two files needs a check that one of them is not empty.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path Tool() { return fs::path(TARVEK_BINARY_DIR) / "tools" / "tarvek-art"; }

// Runs the generator into a fresh folder and returns it.
fs::path Generate(const std::string& tag, const std::string& args) {
    // One folder per process: CTest runs the tests of this file side by side.
    fs::path dir = fs::path(testing::TempDir()) / ("tarvek-art-" + tag + "-" + std::to_string(::getpid()));
    // A process number can come round again, so the folder is emptied first; otherwise a picture
    // left by an earlier run could pass for one drawn now.
    fs::remove_all(dir);
    // The line goes to a shell and args is pasted in unquoted, so the caller must quote whatever
    // the shell would expand. The two literals join at compile time, which needs TARVEK_SOURCE_DIR
    // to be a string literal.
    std::string cmd = Tool().string() + " " + dir.string() + " --art " + TARVEK_SOURCE_DIR "/content/art " + args;
    // A failing run is noted but the folder is still returned; the reads that follow then report
    // what is absent from it.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir;
}

// One line of the manifest: w and h are the size of a single cell in pixels, columns is how many
// cells lie side by side in the sheet.
struct ManifestLine {
    std::string kind;
    int w = 0, h = 0, frames = 0, columns = 0;
};

// Each line holds file, kind, cell width, cell height, frames and columns, parted by spaces.
// Should a name come twice, the later line wins.
std::map<std::string, ManifestLine> ReadManifest(const fs::path& dir) {
    std::map<std::string, ManifestLine> out;
    std::ifstream in(dir / "art-manifest.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string file;
        ManifestLine m;
        s >> file >> m.kind >> m.w >> m.h >> m.frames >> m.columns;
        // The last four characters are the extension, so tarvek.png is filed under tarvek, the
        // spelling that Sets uses.
        out[file.substr(0, file.size() - 4)] = m;
    }
    return out;
}

// The sets and the frame counts the hero's actions, the menus and the status bar count with.
struct Layout {
    const char* name;
    // 0 leaves the count unchecked, as for the tile sheets.
    int frames;
    int perFacing; // 0: not split by facing
    bool figure;   // rig characters: outlined, keyed around
};
// This table drives both sides: its names are passed to the generator and its numbers are what the
// tests expect, so a new row is drawn and checked without further code. Where perFacing is set,
// frames is four times it: tarvek has 4 facings of 7 frames, 28 in all.
const Layout Sets[] = {
    {"tarvek", 28, 7, true},     {"t-hold", 28, 7, true},  {"t-run", 32, 8, true},      {"t-stand", 4, 1, true},
    {"t-pick-up", 24, 6, true},  {"t-throw", 24, 6, true}, {"t-hit", 4, 1, true},       {"t-fall", 24, 6, true},
    {"t-swing", 24, 6, true},    {"t-firebolt", 8, 2, true}, {"t-dead", 3, 0, true},    {"splash", 8, 0, true},
    {"zor", 26, 0, true},        {"Monk01-walk", 16, 4, true}, {"Monk02-walk", 16, 4, true}, {"man0101", 16, 4, true},
    {"deriz", 16, 4, true},      {"dancer", 16, 4, true},  {"cat", 16, 4, true},        {"grandmother", 16, 4, true},
    {"guard", 16, 4, true},      {"brute", 16, 4, true},   {"slime", 16, 4, true},      {"beetle", 16, 4, true},
    {"waterling", 16, 4, true},  {"cutter", 16, 4, true},  {"MachineExplosion", 15, 0, false}, {"BellRope", 1, 0, false},
    {"$01", 8, 0, false},        {"$02", 8, 0, false},     {"$03", 8, 0, false},        {"fireball01", 11, 0, false},
    {"Bell02", 10, 0, false},    {"vacAttack", 28, 7, true}, {"vacFire", 28, 7, true},  {"vachurt", 28, 7, true},
    {"vacvanish", 28, 7, false}, {"vortex01", 24, 0, false}, {"lightning01", 16, 0, false}, {"vacbolt", 7, 0, false},
    {"apheachain01", 4, 0, true}, {"lever", 2, 0, false},   {"swrdcurs", 1, 0, false},   {"icon_sword", 1, 0, false},
    {"icon_cider", 1, 0, false}, {"icon_key", 1, 0, false},   {"Machine", 10, 0, false},   {"MachineFlash", 4, 0, false},
    {"MachineHead", 1, 0, false}, {"MachineHit", 1, 0, false}, {"MachineDoor01", 1, 0, false}, {"MachineDoor02", 1, 0, false},
    {"bridge-break", 13, 0, false}, {"top", 15, 0, false},  {"bottom", 15, 0, false},  {"firebolt", 16, 4, false},  {"heal", 31, 0, false},      {"zorpu", 3, 0, false},
    {"spinsword", 16, 0, false}, {"textbox", 1, 0, false}, {"box01", 1, 0, false},      {"tool01", 1, 0, false},
    {"hpoints", 1, 0, false},    {"gold", 1, 0, false},    {"potione", 1, 0, false},    {"Shadow", 1, 0, false},
    {"default", 1, 0, false},    {"letter", 1, 0, false},  {"outdoor", 0, 0, false},    {"indoor", 0, 0, false},
    {"belltiles", 0, 0, false},
};

// Joins the names with commas, the form --only takes. The comma goes before each name but the
// first, so none is left hanging at the end.
std::string AllSetNames() {
    std::string names;
    for (const Layout& l : Sets) names += std::string(names.empty() ? "" : ",") + l.name;
    return names;
}

// The generator runs once for the whole suite and the tests only read its folder, so a test must
// not change or delete anything there.
class ArtGenerator : public testing::Test {
protected:
    // If the tool is absent, the fatal check returns before dir_ is set. The two full-screen
    // pictures have no row in Sets, so they are added to the list by hand.
    static void SetUpTestSuite() {
        ASSERT_TRUE(fs::exists(Tool())) << "build the tarvek-art tool first";
        // Quoted: some set names start with '$'.
        dir_ = Generate("sets", "--seed 3 --only '" + AllSetNames() + ",title00,nt1'");
    }
    static void TearDownTestSuite() {
        // dir_ is still empty when the setup stopped early, and then there is nothing to delete.
        if (dir_)
            fs::remove_all(*dir_);
        dir_.reset();
    }
    static Picture Read(const std::string& name) { return ReadPicture(*dir_ / (name + ".png")); }
    // Static because googletest builds a new fixture object for each test, while the folder has to
    // outlive them all.
    static std::optional<fs::path> dir_;
};
std::optional<fs::path> ArtGenerator::dir_;

TEST_F(ArtGenerator, EverySetHasItsFrameCountAndLayout) {
    auto manifest = ReadManifest(*dir_);
    for (const Layout& l : Sets) {
        SCOPED_TRACE(l.name);
        // Fatal on purpose: operator[] below would quietly insert a blank line for an unknown
        // name, and its 0 columns would be divided by further down.
        ASSERT_TRUE(manifest.count(l.name));
        const ManifestLine& m = manifest[l.name];
        if (l.frames > 0) EXPECT_EQ(m.frames, l.frames);
        if (l.perFacing > 0) EXPECT_EQ(m.frames % 4, 0);
        // With as many columns as frames per facing, row and facing are the same number: frame 15
        // of tarvek is column 1 of row 2, the second frame of facing 2.
        if (l.perFacing > 0) EXPECT_EQ(m.columns, l.perFacing) << "one facing block per sheet row";
        Picture p = Read(l.name);
        // Rounds up, so a last row that is only partly filled still counts: 13 frames in 5 columns
        // need (13 + 4) / 5 = 3 rows.
        int rows = (m.frames + m.columns - 1) / m.columns;
        EXPECT_EQ(p.width, m.w * m.columns);
        EXPECT_EQ(p.height, m.h * rows);
        if (m.kind == "tiles") {
            EXPECT_EQ(m.w, 32);
            EXPECT_EQ(m.h, 32);
        }
    }
    for (const char* name : {"title00", "nt1"}) {
        Picture p = Read(name);
        EXPECT_EQ(p.width, 640);
        EXPECT_EQ(p.height, 480);
        // Starts at the first alpha byte and steps from pixel to pixel.
        for (size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255) << name << " must be opaque";
    }
}

TEST_F(ArtGenerator, NoOpaquePixelPacksToTheKeyAndAlphaIsAllOrNothing) {
    std::vector<std::string> names{"title00", "nt1"};
    for (const Layout& l : Sets) names.push_back(l.name);
    for (const std::string& n : names) {
        Picture p = Read(n);
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            uint8_t a = p.rgba[i + 3];
            ASSERT_TRUE(a == 0 || a == 255) << n << ": partial alpha";
            if (a == 0) continue;
            // Packing drops the low bits of each channel, so colours that are not black can still
            // end as 0: (7, 3, 7) packs to 0, while (8, 0, 0) packs to 1 << 11 = 2048. Hence the
            // packed value is tested and not the three bytes.
            uint16_t packed = static_cast<uint16_t>(((p.rgba[i] >> 3) << 11) | ((p.rgba[i + 1] >> 2) << 5) | (p.rgba[i + 2] >> 3));
            ASSERT_NE(packed, 0) << n << ": opaque pixel " << (i / 4) << " would become the colour key";
        }
    }
}

TEST_F(ArtGenerator, CharactersStandOnTheKeyInsideADarkOutline) {
    auto manifest = ReadManifest(*dir_);
    for (const Layout& l : Sets) {
        if (!l.figure) continue;
        SCOPED_TRACE(l.name);
        const ManifestLine& m = manifest[l.name];
        Picture p = Read(l.name);
        // The outline colour is the darkest colour any frame's silhouette edge uses.
        std::set<uint32_t> edgeColours;
        for (int f = 0; f < m.frames; ++f) {
            // Top left pixel of the frame's cell: frame 9 in a sheet of 7 columns lies in column
            // 2, row 1.
            int ox = (f % m.columns) * m.w, oy = (f / m.columns) * m.h;
            int opaque = 0;
            for (int y = 0; y < m.h; ++y)
                for (int x = 0; x < m.w; ++x) {
                    // The bottom row is left out, so a figure may stand on the lower edge of its
                    // cell but may not touch the other three.
                    bool border = x == 0 || x == m.w - 1 || y == 0;
                    if (border) EXPECT_FALSE(p.opaque(ox + x, oy + y)) << "frame " << f << " touches its cell edge at " << x << "," << y;
                    if (!p.opaque(ox + x, oy + y)) continue;
                    ++opaque;
                    // An edge pixel is an opaque one at the rim of the cell or with a transparent
                    // neighbour above, below, left or right. The rim tests come first and cut the
                    // expression short, so the neighbour reads never stray into the next frame or
                    // off the sheet.
                    bool edge = x == 0 || y == 0 || x == m.w - 1 || y == m.h - 1 || !p.opaque(ox + x - 1, oy + y) ||
                                !p.opaque(ox + x + 1, oy + y) || !p.opaque(ox + x, oy + y - 1) || !p.opaque(ox + x, oy + y + 1);
                    if (edge) {
                        const uint8_t* c = p.at(ox + x, oy + y);
                        // Packs the colour into one number, 0xRRGGBB, so that the set counts
                        // distinct colours.
                        edgeColours.insert(static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2]);
                    }
                }
            EXPECT_GT(opaque, 150) << "frame " << f << " is (nearly) empty";
        }
        // A single dark colour rings every character.
        ASSERT_EQ(edgeColours.size(), 1u);
        uint32_t ink = *edgeColours.begin();
        // The three channels are summed: (40, 40, 40) gives 120 and passes, (60, 50, 45) gives 155
        // and fails.
        EXPECT_LT(((ink >> 16) & 255) + ((ink >> 8) & 255) + (ink & 255), 150u);
    }
}

// The left-facing frames are the right-facing ones turned round: same silhouette, mirrored.
TEST_F(ArtGenerator, LeftFacingFramesMirrorTheRightFacingOnes) {
    for (const char* name : {"tarvek", "t-run", "t-swing", "t-pick-up", "Monk01-walk", "cat", "brute", "beetle", "slime"}) {
        SCOPED_TRACE(name);
        auto m = ReadManifest(*dir_)[name];
        Picture p = Read(name);
        // These sheets hold one facing per row, so the column count is also the number of frames
        // per facing.
        int per = m.columns;
        for (int i = 0; i < per; ++i) {
            // Facing 1 looks right and facing 3 left. With 7 frames each, the first pair compared
            // is frame 7 with frame 21.
            int right = (1 * per + i), left = (3 * per + i);
            int rx = (right % m.columns) * m.w, ry = (right / m.columns) * m.h;
            int lx = (left % m.columns) * m.w, ly = (left / m.columns) * m.h;
            int mismatched = 0;
            // Column x of the right-facing cell is held against column w - 1 - x of the
            // left-facing one. Only opacity is compared, so the colours inside the outline may
            // differ.
            for (int y = 0; y < m.h; ++y)
                for (int x = 0; x < m.w; ++x) mismatched += p.opaque(rx + x, ry + y) != p.opaque(lx + m.w - 1 - x, ly + y);
            EXPECT_EQ(mismatched, 0) << "frame " << i;
        }
        // And the walk really moves: the step frames differ from each other.
        std::set<std::string> distinct;
        // Takes the frames of the top row, facing 0, and puts the raw bytes of each into the set,
        // where identical frames fall together.
        for (int i = 0; i < per; ++i) {
            std::string bytes;
            for (int y = 0; y < m.h; ++y)
                bytes.append(reinterpret_cast<const char*>(p.at(i * m.w, y)), static_cast<size_t>(m.w) * 4);
            distinct.insert(bytes);
        }
        // Cycles of more than four frames may show one picture twice: 7 frames need 6 different
        // ones, but 4 frames need all 4.
        EXPECT_GE(distinct.size(), static_cast<size_t>(per > 4 ? per - 1 : per));
    }
}

// The picture puzzle takes some halves in each other's places; those must look the same, and
// no other two halves may, or a wrong picture would pass for solved or a right one look wrong.
TEST_F(ArtGenerator, PuzzleHalvesAreAlikeExactlyWhereTheGameSwapsThem) {
    // Copies half i, 113 by 55 pixels in a single row of halves, into a string so that two halves
    // can be compared with ==.
    auto frameBytes = [](const Picture& p, int i) {
        std::string bytes;
        for (int y = 0; y < 55; ++y) bytes.append(reinterpret_cast<const char*>(p.at(i * 113, y)), 113 * 4);
        return bytes;
    };
    // The smaller number stands first in each pair, because the loops below only ask for pairs
    // with a < b; a pair written as {11, 2} would never be found.
    const std::set<std::pair<int, int>> alikeTop{{2, 11}, {4, 10}}, alikeBottom{{4, 10}, {5, 8}, {6, 9}};
    for (const auto& [name, alike] : {std::pair{"top", alikeTop}, std::pair{"bottom", alikeBottom}}) {
        Picture p = Read(name);
        // frameBytes counts on exactly these sizes and does not check them, so a wrong sheet has
        // to end the test here.
        ASSERT_EQ(p.width, 113 * 15);
        ASSERT_EQ(p.height, 55);
        // Runs through all 15 * 14 / 2 = 105 pairs. Comparing the two truth values catches both
        // errors: listed halves that differ, and unlisted ones that look alike.
        for (int a = 0; a < 15; ++a)
            for (int b = a + 1; b < 15; ++b)
                EXPECT_EQ(frameBytes(p, a) == frameBytes(p, b), alike.count({a, b}) == 1) << name << " halves " << a << " and " << b;
    }
}

// Tile name to column and row in the sheet, counted in tiles of 32 pixels, not in pixels.
struct TileIndex {
    std::map<std::string, std::pair<int, int>> cells;
};

TileIndex ReadIndex(const fs::path& path) {
    TileIndex t;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string name;
        int c = -1, r = -1;
        s >> name >> c >> r;
        // A second tile of the same name fails the test, though the reading goes on and the later
        // cell replaces the first.
        EXPECT_FALSE(t.cells.count(name)) << "duplicate tile name " << name;
        t.cells[name] = {c, r};
    }
    return t;
}

// Compares pixel column ax of tile a with column bx of tile b over the full height, alpha
// included. For tile (2, 1) and ax 31 that is sheet column 2 * 32 + 31 = 95, from row 32 to 63.
bool SameColumn(const Picture& p, std::pair<int, int> a, int ax, std::pair<int, int> b, int bx) {
    for (int y = 0; y < 32; ++y)
        for (int k = 0; k < 4; ++k)
            if (p.at(a.first * 32 + ax, a.second * 32 + y)[k] != p.at(b.first * 32 + bx, b.second * 32 + y)[k]) return false;
    return true;
}

// The same for pixel row ay of tile a and row by of tile b, over the full width.
bool SameRow(const Picture& p, std::pair<int, int> a, int ay, std::pair<int, int> b, int by) {
    for (int x = 0; x < 32; ++x)
        for (int k = 0; k < 4; ++k)
            if (p.at(a.first * 32 + x, a.second * 32 + ay)[k] != p.at(b.first * 32 + x, b.second * 32 + by)[k]) return false;
    return true;
}

// Writes the four corner bits, highest first: 8 is upper left, 4 upper right, 2 lower left, 1
// lower right. Corners(10) gives 1010, both left corners set.
std::string Corners(int k) {
    std::string s;
    for (int b = 3; b >= 0; --b) s += ((k >> b) & 1) ? '1' : '0';
    return s;
}

TEST_F(ArtGenerator, GroundTransitionsMeetWhereTheirCornersAgree) {
    Picture sheet = Read("outdoor");
    TileIndex index = ReadIndex(*dir_ / "outdoor.index.txt");
    // A tile's name is prefix, corners and suffix, as in gw_0101_a. Each family is checked only
    // against itself.
    const std::vector<std::pair<std::string, std::string>> families{{"gp_", ""}, {"gw_", "_a"}, {"gw_", "_b"}, {"gw_", "_c"}};
    for (const auto& [prefix, suffix] : families) {
        int matching = 0, differing = 0;
        for (int a = 0; a < 16; ++a)
            for (int b = 0; b < 16; ++b) {
                auto ta = index.cells.at(prefix + Corners(a) + suffix), tb = index.cells.at(prefix + Corners(b) + suffix);
                // a left of b: a's right corners are b's left corners.
                bool meetSide = (((a >> 2) & 1) == ((b >> 3) & 1)) && ((a & 1) == ((b >> 1) & 1));
                // Last column of a against first column of b. Example: a = 0101 has both right
                // corners set and b = 1010 both left ones, so the columns must be equal.
                bool side = SameColumn(sheet, ta, 31, tb, 0);
                if (meetSide) EXPECT_TRUE(side) << prefix << Corners(a) << suffix << " left of " << Corners(b);
                // a above b: a's lower corners are b's upper corners.
                bool meetBelow = (((a >> 1) & 1) == ((b >> 3) & 1)) && ((a & 1) == ((b >> 2) & 1));
                bool below = SameRow(sheet, ta, 31, tb, 0);
                if (meetBelow) EXPECT_TRUE(below) << prefix << Corners(a) << suffix << " above " << Corners(b);
                matching += meetSide;
                // Counts pairs whose corners disagree and whose touching columns also differ.
                differing += !meetSide && !side;
            }
        // Two corners have to agree, which one pair in four does: 256 / 4 = 64. Another number
        // would mean the corner bits are being read wrongly.
        EXPECT_EQ(matching, 64);
        // Edges whose corners disagree show the other ground: the check above is not vacuous.
        EXPECT_GT(differing, 150);
    }
    for (const char* plain : {"gp_0000", "gp_1111", "gw_1111_b", "cliff_shape0", "path_plain"}) {
        auto t = index.cells.at(plain);
        // The tile is set beside itself: its last column must equal its first, and below its last
        // row its first.
        EXPECT_TRUE(SameColumn(sheet, t, 31, t, 0)) << plain;
        EXPECT_TRUE(SameRow(sheet, t, 31, t, 0)) << plain;
    }
    Picture indoor = Read("indoor");
    TileIndex inside = ReadIndex(*dir_ / "indoor.index.txt");
    for (const char* plain : {"flagstone", "planks", "brick", "lava_a", "lava_c", "wall_shape0"}) {
        auto t = inside.cells.at(plain);
        EXPECT_TRUE(SameColumn(indoor, t, 31, t, 0)) << plain;
        EXPECT_TRUE(SameRow(indoor, t, 31, t, 0)) << plain;
    }
}

TEST_F(ArtGenerator, GroundIsOpaqueAndCarriedThingsAreKeyed) {
    Picture sheet = Read("outdoor");
    TileIndex index = ReadIndex(*dir_ / "outdoor.index.txt");
    // Counts the opaque pixels of a named tile. dx and dy step to cells beside or below it, for
    // things larger than one tile whose name marks only one cell.
    auto count = [&](const std::string& name, int dx = 0, int dy = 0) {
        auto [c, r] = index.cells.at(name);
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) opaque += sheet.opaque((c + dx) * 32 + x, (r + dy) * 32 + y);
        return opaque;
    };
    // 1024 is 32 * 32: not one transparent pixel.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(count("gw_" + Corners(k) + "_a"), 1024);
    for (const char* ground : {"bush", "bramble", "rock", "pot", "ledge_down", "door_lo", "roof_eave_m", "cliff_shape13"})
        EXPECT_EQ(count(ground), 1024) << ground;
    for (const char* carried : {"rock_held", "pot_held", "leaves2", "dust1", "shards3"}) {
        int n = count(carried);
        // Wide bounds that only rule out a nearly blank tile and one that fills most of its cell.
        EXPECT_GT(n, 20) << carried;
        EXPECT_LT(n, 900) << carried;
    }
    // The tree's canopy (upper layer) is keyed around; its trunk row is ground.
    EXPECT_LT(count("tree", 0, 0), 1024);
    // Two rows below the named cell.
    EXPECT_EQ(count("tree", 0, 2), 1024);
    // A wall cut to a shape: shape 2 blocks the right part only.
    auto [c, r] = index.cells.at("cliff_shape2");
    // One sample near each side at half height, x = 4 and x = 28, clear of the tile's borders.
    const uint8_t* left = sheet.at(c * 32 + 4, r * 32 + 16);
    const uint8_t* right = sheet.at(c * 32 + 28, r * 32 + 16);
    EXPECT_GT(left[1], left[0]) << "grass where shape 2 passes";
    // Red and blue close together mean a colour without a strong tint.
    EXPECT_LT(std::abs(int(right[0]) - int(right[2])), 40) << "grey rock where it blocks";
}

TEST(ArtGeneratorRuns, SameSeedSameBytesOtherSeedOtherGround) {
    ASSERT_TRUE(fs::exists(Tool()));
    const std::string names = "tarvek,outdoor,indoor,title00,zorf05";
    fs::path a = Generate("seed7a", "--seed 7 --only " + names);
    fs::path b = Generate("seed7b", "--seed 7 --only " + names);
    fs::path c = Generate("seed8", "--seed 8 --only outdoor,tarvek");
    // Same seed as the first run but a single picture, to be compared with the one drawn as the
    // last of five.
    fs::path alone = Generate("seed7alone", "--seed 7 --only zorf05");
    for (const char* n : {"tarvek.png", "outdoor.png", "indoor.png", "title00.png", "zorf05.png", "outdoor.index.txt", "art-manifest.txt"}) {
        std::string x = Slurp(a / n);
        // Without this, two files that both failed to appear would compare as equal.
        EXPECT_FALSE(x.empty()) << n;
        EXPECT_EQ(x, Slurp(b / n)) << n;
    }
    EXPECT_NE(Slurp(a / "outdoor.png"), Slurp(c / "outdoor.png")) << "the seed drives the ground noise";
    // A picture drawn alone is the picture drawn among others: each has a random stream of its own.
    EXPECT_EQ(Slurp(a / "zorf05.png"), Slurp(alone / "zorf05.png"));
    // The rig's characters do not depend on the seed: the hero is the hero.
    EXPECT_EQ(Slurp(a / "tarvek.png"), Slurp(c / "tarvek.png"));
    // The seed changes what the tiles look like but not where they lie.
    EXPECT_EQ(Slurp(a / "outdoor.index.txt"), Slurp(c / "outdoor.index.txt"));
}

TEST(ArtGeneratorRuns, RefusesBadArgumentsAndUnknownNames) {
    ASSERT_TRUE(fs::exists(Tool()));
    fs::path dir = fs::path(testing::TempDir()) / "tarvek-art-bad";
    std::string base = Tool().string() + " " + dir.string() + " --art " TARVEK_SOURCE_DIR "/content/art";
    // Each command has one mistake: an unknown picture, a seed that is no number, no arguments at
    // all, an art folder that does not exist. The expected complaints are sent away to keep the
    // test log readable.
    EXPECT_NE(std::system((base + " --only nosuchpicture 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((base + " --seed banana 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((Tool().string() + " 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((Tool().string() + " " + dir.string() + " --art /nonexistent 2>/dev/null").c_str()), 0);
}

} // namespace

} // namespace tarvek
