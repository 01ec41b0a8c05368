/*
 * Adds two linked rooms to the fixture world by extending scripts made earlier and adding members
 * of its own, then writes the sprites, items and monsters those rooms use. Names tie it together:
 * a script's item or monster list, an item's key and a monster's sprite must match the files
 * written at the end. The archive lists change first and the files follow, so a failed write
 * leaves the lists already extended.
 */
#include "FixtureSetPieces.h"

#include "FixtureWorld.h"
#include "MapWriter.h"
#include "Vsp16Writer.h"
#include "actors/monsters/MonsterFile.h"
#include "items/ItemFile.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace tarvek {

namespace {

namespace fs = std::filesystem;


// The story values tested here are set in init.lvl by AddSetPieces. The armed flag makes the gifts
// a one-time matter: the first visit finds it false, hands out and equips both items and sets it,
// so later visits skip the block.
constexpr std::string_view kMachineHall = "; the machine hall\r\n"
                                          "map = \"machine\"\r\n"
                                          "tileset = \"fixture\"\r\n"
                                          "monsterlist = \"machine\"\r\n"
                                          "itemlist = \"setpieces\"\r\n"
                                          "left = \"north\"\r\n"
                                          "up = \"Bossroom\"\r\n"
                                          "ifnot(armed = true)\r\n"
                                          "giveitem(bane, 1)\r\n"
                                          "equipitem(bane)\r\n"
                                          "giveitem(aegis, 1)\r\n"
                                          "equipitem(aegis)\r\n"
                                          "armed = true\r\n"
                                          "endif\r\n"
                                          "if(machinealive = true)\r\n"
                                          "createobj(machine, 416, 208, 100)\r\n"
                                          "endif\r\n";

// The boss waits until it is beaten; then the room's script knows it has gone.
constexpr std::string_view kBossRoom = "; the boss room\r\n"
                                       "map = \"Bossroom\"\r\n"
                                       "tileset = \"fixture\"\r\n"
                                       "itemlist = \"setpieces\"\r\n"
                                       "down = \"machine\"\r\n"
                                       "if(vacalive = 0)\r\n"
                                       "createboss\r\n"
                                       "endif\r\n"
                                       "if(vacalive = 1)\r\n"
                                       "bossgone = true\r\n"
                                       "endif\r\n";

// Frames of one size whose colours step from the base, each with a bar whose place is its number,
// so a golden picture shows which one is drawn.
std::vector<Vsp16Frame> Frames(int count, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<Vsp16Frame> frames;
    for (int i = 0; i < count; ++i) {
        // Capped before the cast, because a base of 250 plus 6 would wrap round to 0 in eight
        // bits.
        const auto shade = static_cast<uint8_t>(std::min(255, r + 6 * i));
        Vsp16Frame f = SolidFrame(w, h, Pack565(shade, g, b));
        // The remainder keeps the bar's three rows inside the picture: at height 80, frame 16
        // gives 80 % 76 = 4. The max avoids a division by zero for a height of four.
        const int bar = (i * 5) % std::max(1, h - 4);
        FillRect(f, 2, bar, w - 3, bar + 3, Pack565(250, 250, 250));
        FillRect(f, 0, 0, w - 1, 0, kNudgedBlack);
        frames.push_back(std::move(f));
    }
    return frames;
}

// The cutter wanders about and strikes nobody: the hall's danger is the machine itself.
MonsterDef Cutter()
{
    MonsterDef d;
    d.hitPoints = 20;
    d.speed = 1;
    d.width = 24;
    d.height = 24;
    d.box = TBox{-10, 12, 10, 2};
    for (size_t i = 0; i < kMonsterBlocks; ++i)
        d.blocks[i].sprite = "cutter";
    return d;
}

// The key doubles as the file name and as the name the hall's script uses in giveitem, so a
// changed key must change there too.
TItemRecord Item(const std::string& key, int32_t category, int32_t id)
{
    TItemRecord r;
    r.Key = r.Name = key;
    r.Category = category;
    r.Id = id;
    r.FrameMultiplier = 1;
    r.BuyPrice = 10;
    r.SellPrice = 5;
    r.Icon = "swordicon";
    r.NotForSale = true;
    return r;
}

// A stroke as wide as the room: it reaches the machine and the boss from anywhere.
TItemRecord Bane()
{
    TItemRecord r = Item("bane", kItemSword, 301);
    r.WorldSprite = "spinsword";
    r.Power = 360;
    r.DamageRange = 1;
    r.HitLifetime = 3;
    // No offset and one size for all entries, so the stroke covers the same area whichever entry
    // is used.
    r.HitOffset = {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    r.HitSize.fill({1400, 1000});
    return r;
}

TItemRecord Aegis()
{
    TItemRecord r = Item("aegis", kItemArmour, 302);
    r.Defence = 100;
    return r;
}

// Finds the member by its exact name, case included. Both the script and the added lines must end
// in a line break. A missing member sets error and leaves levels as it was.
bool Append(std::vector<StuffEntry>& levels, std::string_view member, std::string_view lines, std::string& error)
{
    auto it = std::find_if(levels.begin(), levels.end(), [&](const StuffEntry& e) { return e.name == member; });
    if (it == levels.end()) {
        error = "the fixture world has no " + std::string(member);
        return false;
    }
    it->bytes.insert(it->bytes.end(), lines.begin(), lines.end());
    return true;
}

} // namespace

bool AddSetPieces(std::vector<StuffEntry>& levels, std::vector<StuffEntry>& sounds, const std::vector<uint8_t>& blip,
                  const fs::path& out, std::string& error)
{
    // Both scripts must already be in levels. The second append is tried only if the first
    // succeeds, so error names the first one missing.
    if (!Append(levels, "north.lvl", "right = \"machine\"\r\n", error) ||
        !Append(levels, "init.lvl", "machinealive = true\r\nvacalive = 0\r\narmed = false\r\n", error))
        return false;
    levels.push_back({"machine.lvl", Text(kMachineHall)});
    levels.push_back({"machine.map", GrassMap()});
    levels.push_back({"Bossroom.lvl", Text(kBossRoom)});
    levels.push_back({"Bossroom.map", GrassMap()});
    levels.push_back({"ZombieMonk.talk", Text("never said\r\nThe machine calls us.\r\n")});
    for (const char* name : {"machine2.wav", "MachineHit.wav", "MachineClang.wav", "MachineExplode.wav", "avacwarp.wav",
                             "avacfire.wav", "avaclit.wav", "avachit.wav", "vleave.wav"})
        sounds.push_back({name, blip});

    // Each name becomes a file under Art16; cutter also has to match the sprite that Cutter gives
    // its blocks.
    const std::vector<SpriteFile> sprites = {
        {"Machine", Frames(4, 128, 96, 90, 90, 110)},
        {"MachineFlash", Frames(2, 128, 96, 250, 60, 30)},
        {"MachineDoor01", Frames(1, 16, 48, 40, 40, 60)},
        {"MachineDoor02", Frames(1, 16, 48, 40, 40, 60)},
        {"MachineHead", Frames(1, 96, 110, 60, 100, 60)},
        {"MachineHit", Frames(1, 128, 96, 250, 250, 250)},
        {"Monk01-walk", Frames(16, 24, 40, 120, 80, 40)},
        {"Monk02-walk", Frames(16, 24, 40, 100, 60, 30)},
        {"cutter", Frames(16, 24, 24, 200, 200, 40)},
        {"vacFire", Frames(28, 48, 80, 150, 30, 150)},
        {"vacAttack", Frames(28, 48, 80, 110, 30, 170)},
        {"vachurt", Frames(28, 48, 80, 250, 200, 200)},
        {"vacvanish", Frames(28, 48, 80, 60, 20, 80)},
        {"vacbolt", Frames(7, 48, 80, 40, 200, 250)},
        {"lightning01", Frames(16, 32, 32, 250, 250, 120)},
        {"fireball01", Frames(11, 24, 24, 250, 120, 20)},
        {"apheachain01", Frames(4, 40, 80, 230, 180, 200)},
        {"bossbg01", Frames(1, 640, 480, 30, 10, 40)},
        {"zor", Frames(26, 32, 48, 40, 120, 200)},
        {"vortex01", Frames(24, 120, 120, 80, 40, 160)},
    };
    for (const SpriteFile& s : sprites)
        if (!WriteVsp16(out / "Art16" / (s.name + ".vsp"), s.frames, error))
            return false;

    // The file streams below do not make folders, so these must exist before the first write.
    // Folders already there are no error.
    std::error_code ec;
    fs::create_directories(out / "Monsters", ec);
    fs::create_directories(out / "Items", ec);
    if (ec) {
        error = "cannot make the Monsters and Items folders: " + ec.message();
        return false;
    }
    // Collects the file names as the items are written, giving bane.itm and aegis.itm on a line
    // each.
    std::string list;
    for (const TItemRecord& item : {Bane(), Aegis()}) {
        std::vector<uint8_t> bytes;
        if (!WriteItemFile(item, bytes, error) || !WriteFixtureFile(out / "Items" / (item.Key + ".itm"), bytes, error))
            return false;
        list += item.Key + ".itm\r\n";
    }
    // setpieces.res and machine.mst carry the names given by itemlist and monsterlist in the level
    // scripts, and machine.mst in turn names the monster file written last. A failed write skips
    // the rest and leaves earlier files on disk.
    return WriteFixtureFile(out / "Items" / "setpieces.res", Text(list), error) &&
           WriteFixtureFile(out / "Monsters" / "machine.mst", Text("cutterwander.monster\r\n"), error) &&
           WriteFixtureFile(out / "Monsters" / "cutterwander.monster", WriteMonsterFile(Cutter()), error);
}

} // namespace tarvek
