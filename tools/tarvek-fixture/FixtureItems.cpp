/*
 * Builds the fixture's items as records in memory, then turns them into files on disk and members
 * of the level archive. Each record is encoded to its own file, and its file name goes into a list
 * that is written out twice. The pictures follow, and only then is the caller's vector of members
 * changed, so a failed write throws with that vector untouched, though files written earlier stay
 * on disk. The east level's member must already be in the vector, or the armoury is added without
 * its way in.
 */
#include "FixtureItems.h"

#include "FixtureScenery.h"
#include "FixtureWorld.h"
#include "Vsp16Writer.h"
#include "items/ItemFile.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvek {

using namespace fixture;

namespace fs = std::filesystem;

namespace {

// The fixture tile set's numbers (FixtureWorld.cpp).
constexpr uint16_t kGrassTile = 1, kBushTile = 3, kBrambleTile = 4;


// Fills what the items here share; fields not set keep the record's own defaults. The key also
// becomes the name, the file name and the word that giveitem and equipitem use, so it must be
// unique.
TItemRecord Base(const std::string& key, int32_t kind, int32_t id)
{
    TItemRecord r;
    r.Key = r.Name = key;
    r.Category = kind;
    r.Id = id;
    r.FrameMultiplier = 1;
    r.BuyPrice = 10;
    r.SellPrice = 5;
    return r;
}

// A blade held out in front: it reaches the tile before the hero and cuts bushes.
TItemRecord Sword()
{
    TItemRecord r = Base("sword", kItemSword, 201);
    r.Icon = "swordicon";
    r.WorldSprite = "spinsword";
    r.Power = 5;
    r.DamageRange = 3;
    r.HitLifetime = 3;
    r.Cutting = 1;
    // One offset for each facing, in the order down, right, up, left, with y growing downwards;
    // the size below is the same for all four.
    r.HitOffset = {{{0, 40}, {34, 10}, {0, -24}, {-34, 10}}};
    r.HitSize.fill({28, 28});
    return r;
}

TItemRecord FireMagic()
{
    TItemRecord r = Base("firemagic", kItemSpell, 202);
    r.Icon = "fireicon";
    r.WorldSprite = "firemagic";
    // Must match the name of the sixteen-picture set written in AddFixtureItems, whose 16 by 16
    // frames agree with the size given here.
    r.ProjectileSprite = "firebolt16";
    r.ProjectileKind = 1;
    r.ProjectileSize = {16, 16};
    r.Ammo = 5;
    r.Power = 4;
    r.HitLifetime = 2;
    r.HitSize.fill({20, 20});
    return r;
}

std::vector<TItemRecord> Items()
{
    TItemRecord mail = Base("mail", kItemArmour, 203);
    mail.Defence = 4;
    mail.Icon = "mailicon";
    TItemRecord pebble = Base("pebble", kItemQuest, 204);
    pebble.Icon = "mailicon";
    TItemRecord letter = Base("letter", kItemQuest, 1492);
    letter.Icon = "mailicon";
    letter.NotForSale = true;
    std::vector<TItemRecord> items{Sword(), FireMagic(), mail, pebble, letter};
    // The bell items come last and so get files and list lines like the others.
    for (TItemRecord& r : BellItems())
        items.push_back(std::move(r));
    return items;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::string error;
    if (!WriteFixtureFile(path, bytes, error))
        throw std::runtime_error(error);
}

void WriteSprite(const fs::path& out, const std::string& name, const std::vector<Vsp16Frame>& frames)
{
    std::string error;
    if (!WriteVsp16(out / "Art16" / (name + ".vsp"), frames, error))
        throw std::runtime_error(error);
}

// Open ground with a bush and, further down, a bramble across the hero's column.
std::vector<uint8_t> ArmouryMap()
{
    std::vector<uint16_t> ground(size_t{kCols} * kRows, kGrassTile);
    // Cells are stored row by row. With 32-pixel tiles row 8 covers y 256 to 287 and row 12 y 384
    // to 415, so the sword at y 150 lies before the bush, the fire magic at 330 between the two,
    // and the letter at 440 past the bramble. Moving a row means checking those positions in the
    // script.
    ground[static_cast<size_t>(kArmouryBushRow) * kCols + kArmouryCol] = kBushTile;
    ground[static_cast<size_t>(kArmouryBrambleRow) * kCols + kArmouryCol] = kBrambleTile;
    return GroundMap(kCols, kRows, std::move(ground), "armoury map");
}

// The hero is given mail and wears it, and two pebbles that the fire magic's script takes
// again; the three lying items wait on his way down.
constexpr std::string_view kArmouryScript = "; armoury\r\n"
                                            "map = \"armoury\"\r\n"
                                            "tileset = \"fixture\"\r\n"
                                            "up = \"east\"\r\n"
                                            "itemlist = \"armoury\"\r\n"
                                            "giveitem(mail, 1)\r\n"
                                            "equipitem(mail)\r\n"
                                            "giveitem(pebble, 2)\r\n"
                                            "createitem(sword, 48, 150, swordfound, armoury, 1)\r\n"
                                            "createitem(firemagic, 48, 330, firefound, armoury, 2)\r\n"
                                            "createitem(letter, 48, 440, letterfound, armoury, 3)\r\n";

} // namespace

void AddFixtureItems(const fs::path& out, std::vector<StuffEntry>& levels)
{
    std::error_code ec;
    // A directory that already exists is no error, so the fixture can be written over an earlier
    // one.
    fs::create_directories(out / "Items", ec);
    if (ec)
        throw std::runtime_error((out / "Items").string() + ": " + ec.message());
    std::string list;
    for (const TItemRecord& item : Items()) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!WriteItemFile(item, bytes, error))
            throw std::runtime_error(item.Key + ": " + error);
        WriteFile(out / "Items" / (item.Key + ".itm"), bytes);
        list += item.Key + ".itm\r\n";
    }
    WriteFile(out / "Items" / "armoury.res", Text(list));
    WriteFile(out / "Items" / "allresources.res", Text(list));

    WriteSprite(out, "swordicon", {SolidFrame(40, 40, Pack565(200, 200, 230))});
    WriteSprite(out, "fireicon", {SolidFrame(40, 40, Pack565(250, 110, 20))});
    // Shared by the mail, the pebble and the letter.
    WriteSprite(out, "mailicon", {SolidFrame(40, 40, Pack565(120, 120, 140))});
    WriteSprite(out, "firemagic", {SolidFrame(24, 24, Pack565(250, 60, 10)), SolidFrame(24, 24, Pack565(250, 160, 10))});
    std::vector<Vsp16Frame> bolt;
    // Green climbs from 100 to 220 (100 + 8 * 15), which still fits a byte, and gives each frame
    // its own shade.
    for (int i = 0; i < 16; ++i)
        bolt.push_back(SolidFrame(16, 16, Pack565(250, static_cast<uint8_t>(100 + 8 * i), 0)));
    WriteSprite(out, "firebolt16", bolt);

    for (StuffEntry& member : levels)
        if (member.name == "east.lvl") {
            const std::string down = "down = \"armoury\"\r\n";
            member.bytes.insert(member.bytes.end(), down.begin(), down.end());
        }
    levels.push_back({"armoury.map", ArmouryMap()});
    levels.push_back({"armoury.lvl", Text(kArmouryScript)});
    // Lines count from 0, so the 1, 2 and 3 that end the createitem lines pick the sword, fire
    // magic and letter texts.
    levels.push_back({"armoury.talk", Text("never shown\r\nA sword! Ctrl swings it.\r\nThe fire magic! Alt casts it.\r\n"
                                           "A letter.\r\n")});
    levels.push_back({"swordfound.iteminfo", Text("equipitem(sword)\r\nswordfound = true\r\n")});
    // 204 is the pebble's id from Items(); the two must change together.
    levels.push_back({"firefound.iteminfo", Text("equipitem(firemagic)\r\nloseitem(204)\r\n")});
    levels.push_back({"letterfound.iteminfo", Text("equipitem(letter)\r\n")});
}

} // namespace tarvek
