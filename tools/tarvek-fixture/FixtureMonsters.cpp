#include "FixtureMonsters.h"

#include "FixtureWorld.h"
#include "Vsp16Writer.h"
#include "actors/monsters/MonsterFile.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kGrass = 1, kWall = 2, kWater = 7, kRock = 455;


// The den: open grass, a pool at the top left for the water creature, a pen of wall round the
// patrol's square, and a rock in the hero's way up from the west level to throw at the dummy.
std::vector<uint8_t> DenMap()
{
    std::vector<uint16_t> cells(size_t{fixture::kCols} * fixture::kRows, kGrass);
    auto set = [&](int c, int r, uint16_t t) { cells[static_cast<size_t>(r) * fixture::kCols + c] = t; };
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 5; ++c)
            set(c, r, kWater);
    set(16, 11, kRock);
    for (int c = 8; c <= 13; ++c)
        set(c, 13, kWall);
    return GroundMap(fixture::kCols, fixture::kRows, std::move(cells), "den map");
}

// A creature frame: a body of the set's colour, a white mark on the side it faces and a dark
// notch whose place is the picture's number in its block.
std::vector<Vsp16Frame> CreatureSet(uint16_t body, int perFacing)
{
    constexpr int kSide = 24;
    std::vector<Vsp16Frame> frames;
    for (int facing = 0; facing < 4; ++facing)
        for (int i = 0; i < perFacing; ++i) {
            Vsp16Frame f = SolidFrame(kSide, kSide, 0);
            FillRect(f, 2, 2, kSide - 2, kSide - 2, body);
            const uint16_t white = Pack565(250, 250, 250);
            switch (facing) {
            case 0: FillRect(f, 2, kSide - 6, kSide - 2, kSide - 2, white); break;
            case 1: FillRect(f, kSide - 6, 2, kSide - 2, kSide - 2, white); break;
            case 2: FillRect(f, 2, 2, kSide - 2, 6, white); break;
            default: FillRect(f, 2, 2, 6, kSide - 2, white); break;
            }
            const int x = 6 + i * 3;
            FillRect(f, x, 10, x + 2, 14, kNudgedBlack);
            frames.push_back(std::move(f));
        }
    return frames;
}

struct Creature {
    const char* name;
    uint16_t colour;
    MonsterDef def;
};

MonsterBlock Block(const std::string& sprite, uint16_t delay)
{
    MonsterBlock b;
    b.sprite = sprite;
    b.delay = delay;
    return b;
}

MonsterDef Base(const std::string& name, uint16_t hp, uint16_t sight)
{
    MonsterDef d;
    d.hitPoints = hp;
    d.attackRate = 4;
    d.damage = 6;
    d.experience = 40;
    d.speed = 1;
    d.jumpSpeed = 3;
    d.fleeThreshold = 9;
    d.sightRange = sight;
    d.attackRange = 24;
    d.fleeDistance = 100;
    d.width = 24;
    d.height = 24;
    d.box = TBox{-10, 12, 10, 0};
    d.block(MonsterBlockId::Wander) = Block(name, 2);
    d.block(MonsterBlockId::Hit) = Block(name + "-hit", 2);
    d.block(MonsterBlockId::Death) = Block(name + "-die", 2);
    return d;
}

// One monster for each behaviour the den shows; sight 0 keeps all but the wasp to their own.
std::vector<Creature> Creatures()
{
    std::vector<Creature> all;
    // The dummy stands still and dies from one thrown rock; its death statement marks it.
    MonsterDef dummy = Base("dummy", 5, 0);
    dummy.block(MonsterBlockId::Wait) = Block("dummy", 4);
    dummy.defaultBehaviour = 5;
    dummy.startBehaviour = 5;
    all.push_back({"dummy", Pack565(200, 60, 60), dummy});
    // The fish wanders its pool and never leaves the water.
    MonsterDef fish = Base("fish", 20, 0);
    fish.speed = 2;
    all.push_back({"fish", Pack565(60, 60, 220), fish});
    // The sentry walks a square and back.
    MonsterDef sentry = Base("sentry", 20, 0);
    sentry.block(MonsterBlockId::Pattern) = Block("sentry", 2);
    sentry.block(MonsterBlockId::Pattern).waypoints = {{48, 0}, {48, 48}, {0, 48}, {0, 0}};
    sentry.defaultBehaviour = 4;
    sentry.startBehaviour = 4;
    all.push_back({"sentry", Pack565(220, 200, 60), sentry});
    // The coward runs from the hero whenever it can see him.
    MonsterDef coward = Base("coward", 20, 0);
    coward.block(MonsterBlockId::RunAway) = Block("coward", 2);
    coward.fleeDistance = 400;
    coward.defaultBehaviour = 3;
    coward.startBehaviour = 3;
    all.push_back({"coward", Pack565(200, 120, 220), coward});
    // The statue stands and looks.
    MonsterDef statue = Base("statue", 20, 0);
    statue.block(MonsterBlockId::Wander) = MonsterBlock{};
    statue.block(MonsterBlockId::Wait) = Block("statue", 3);
    statue.defaultBehaviour = 5;
    statue.startBehaviour = 5;
    all.push_back({"statue", Pack565(150, 150, 150), statue});
    // The wasp chases the hero it sees, jumps at him and hurts him.
    MonsterDef wasp = Base("wasp", 20, 160);
    wasp.speed = 1;
    wasp.damage = 8;
    wasp.block(MonsterBlockId::Attack) = Block("wasp-jump", 2);
    all.push_back({"wasp", Pack565(240, 160, 20), wasp});
    // The imp only ever pops up (monsterpopup): it would stand when left alone, but a popped-up
    // monster runs its start behaviour, the wander, every step.
    MonsterDef imp = Base("imp", 20, 160);
    imp.block(MonsterBlockId::Attack) = Block("imp-jump", 2);
    imp.block(MonsterBlockId::Wait) = Block("imp", 3);
    imp.defaultBehaviour = 5;
    all.push_back({"imp", Pack565(40, 200, 200), imp});
    // The shade pops up on the hero: touching him on its first step pushes it 20 pixels right.
    MonsterDef shade = Base("shade", 20, 0);
    shade.speed = 0;
    shade.block(MonsterBlockId::Wander) = MonsterBlock{};
    shade.block(MonsterBlockId::Wait) = Block("shade", 3);
    shade.defaultBehaviour = 5;
    shade.startBehaviour = 5;
    all.push_back({"shade", Pack565(90, 90, 90), shade});
    return all;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::string error;
    if (!WriteFixtureFile(path, bytes, error))
        throw std::runtime_error(error);
}

void WriteSet(const fs::path& out, const std::string& name, const std::vector<Vsp16Frame>& frames)
{
    std::string error;
    if (!WriteVsp16(out / "Art16" / (name + ".vsp"), frames, error))
        throw std::runtime_error(error);
}

constexpr std::string_view kDenScript =
    "; den\r\nmap = \"den\"\r\ntileset = \"fixture\"\r\nmonsterlist = \"fixture\"\r\ndown = \"west\"\r\n"
    "createmonster(dummy, 520, 262, default, , dummydead = true)\r\n"
    "createmonster(fish, 96, 80)\r\n"
    "createmonster(sentry, 320, 200)\r\n"
    "createmonster(coward, 400, 330)\r\n"
    "createmonster(statue, 96, 400)\r\n"
    "createmonster(wasp, 600, 40)\r\n"
    "createwarp(readlevel, none, 480, 170, 560, 200, 0, 0, ambush, 1)\r\n";

} // namespace

void AddMonsterFixture(const fs::path& out, std::vector<StuffEntry>& levels)
{
    for (StuffEntry& member : levels)
        if (member.name == "west.lvl") {
            const std::string up = "up = \"den\"\r\n";
            member.bytes.insert(member.bytes.end(), up.begin(), up.end());
        }
    levels.push_back({"den.map", DenMap()});
    levels.push_back({"den.lvl", Text(kDenScript)});
    levels.push_back({"ambush.readlevel", Text("monsterpopup(imp, 400, 60)\r\nmonsterpopup(shade, 516, 216)\r\n")});

    std::error_code ec;
    fs::create_directories(out / "Monsters", ec);
    if (ec)
        throw std::runtime_error("cannot make " + (out / "Monsters").string() + ": " + ec.message());
    std::string list;
    for (const Creature& c : Creatures()) {
        list += std::string(c.name) + ".monster\r\n";
        WriteFile(out / "Monsters" / (std::string(c.name) + ".monster"), WriteMonsterFile(c.def));
        WriteSet(out, c.name, CreatureSet(c.colour, 4));
        WriteSet(out, std::string(c.name) + "-hit", CreatureSet(Pack565(250, 250, 250), 2));
        WriteSet(out, std::string(c.name) + "-die", CreatureSet(kNudgedBlack, 3));
        WriteSet(out, std::string(c.name) + "-jump", CreatureSet(c.colour, 3));
    }
    WriteFile(out / "Monsters" / "fixture.mst", Text(list));
    for (const char* money : {"$01", "$02", "$03"}) {
        std::vector<Vsp16Frame> coins;
        for (int i = 0; i < 4; ++i) {
            Vsp16Frame f = SolidFrame(20, 20, 0);
            FillRect(f, 4 + i, 4, 16 - i, 16, Pack565(250, 210, 40));
            coins.push_back(std::move(f));
        }
        WriteSet(out, money, coins);
    }
}

} // namespace tarvek
