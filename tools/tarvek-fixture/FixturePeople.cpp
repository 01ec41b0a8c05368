/*
 * Builds the square's content in two streams: archive members (map, level script, talk files,
 * prompt screen) are appended to the caller's vectors, while sprite sets, monster files and item
 * files go straight to disk. AddPeople is the one entry point; it runs top to bottom and returns
 * at the first write that fails. The pieces are tied together by name alone, so a sprite, monster
 * or talk name changed in one place has to be changed in the script, the lists and the file names
 * as well. The pictures are drawn in code by Figure, Dance and Button, and Talker supplies the
 * monster definitions.
 */
#include "FixturePeople.h"

#include "FixtureWorld.h"
#include "MapWriter.h"
#include "Vsp16Writer.h"
#include "actors/monsters/MonsterFile.h"
#include "items/ItemFile.h"

#include <fstream>
#include <string_view>

namespace tarvek {

namespace {

namespace fs = std::filesystem;


// The hero comes in at the east edge on the row he left the start level by, walking west: the
// villager stands in his way, the walker comes down beside it; the candle seller and the cat
// wait a little further on, and the dancer dances out of the way.
constexpr std::string_view kSquare =
    "; square\r\n"
    "map = \"square\"\r\n"
    "tileset = \"fixture\"\r\n"
    "monsterlist = \"square\"\r\n"
    "itemlist = \"square\"\r\n"
    "right = \"south\"\r\n"
    "intown(true)\r\n"
    "givecash(15)\r\n"
    "candleman = 0\r\n"
    "candle = 0\r\n"
    "createobj(person, villager, 540, 160, metvillager = 1, villager, 1, 1)\r\n"
    "createobj(scriptedperson, walker, 590, 40, walked = 1, walker, 1, 1, 3, 590, 140)\r\n"
    "createobj(dancer, dancer, 300, 80, danced = 1, disco, 4, 1, 1)\r\n"
    "createperson(man0101, 420, 240, default, candleman, 0, 1, true)\r\n"
    "createperson(cat, 300, 320, default, cat, 0, 0, false)\r\n";

// The seller's line 2 is the one he says once the candle is bought.
constexpr std::string_view kTalkFiles[][2] = {
    {"villager.talk", "never said\r\nGood morning! The square is quiet today, but the baker says the river has been "
                      "singing all night and nobody knows why. The miller says it is the fish. The fish say nothing. "
                      "The baker's wife says it is the moon, and the moon has not been asked. Mind the cat, and mind "
                      "the candle seller: he talks even more than I do. This is the last line.\r\n"},
    {"walker.talk", "never said\r\nI walk this way every day.\r\n"},
    {"disco.talk", "never said\r\nDance!\r\n"},
    {"candleman.talk", "Candles! Sweet candles!\r\nStill no candle?\r\nEnjoy the candle.\r\n"},
    {"cat.talk", "Mrrow.\r\n"},
};

// The prompt over the fixture's pictures: the question, two buttons, and the word for too little
// gold with its OK.
constexpr std::string_view kYesNoScript = R"(; the fixture's yes/no prompt
[YESNO]
gamefont=MAKEFONTVSP("ART16\GAMEFONT.VSP",0,256)
EXITKEY=27
CONSTANTSTATE=TRUE
[TEXTBOX]
NAME=BACKFRAME
FRAMEVSP="ART16\TEXTBOX.VSP"
FONT=GAMEFONT
TEXTON=TRUE
TEXT="A CANDLE FOR 15 GOLD?"
NCHARS=40
XOFFSET=17
YOFFSET=16
LEFT=20
TOP=360
ONSTART=OS_BLIT
ENABLED=FALSE
[END]
[TEXTBOX]
NAME=ENOUGH
FRAMEVSP="ART16\TEXTBOX.VSP"
FONT=GAMEFONT
TEXTON=TRUE
TEXT="NOT ENOUGH GOLD"
NCHARS=40
XOFFSET=17
YOFFSET=16
LEFT=20
TOP=360
ONSTART=OS_BLIT
ENABLED=FALSE
[END]
[BUTTONLIST]
NAME=YESNO
NCOLUMN=2
DIMAUTOCHECK=TRUE
DX=150
TOP=420
LEFT=170
ONSTART=OS_BLIT
ENABLED=FALSE
LEFTKEY=37
RIGHTKEY=39
SELECTKEY=13
[BUTTON]
NAME=YES
BEFORECLICKVSP="ART16\PROMPTYES.VSP"
SLIDEVSP="ART16\PROMPTYESOVER.VSP"
CLICKVSP="ART16\PROMPTYESDOWN.VSP"
ENABLED=TRUE
[END]
[BUTTON]
NAME=NO
BEFORECLICKVSP="ART16\PROMPTNO.VSP"
SLIDEVSP="ART16\PROMPTNOOVER.VSP"
CLICKVSP="ART16\PROMPTNODOWN.VSP"
ENABLED=TRUE
[END]
[END]
[BUTTONLIST]
NAME=OKLIST
NCOLUMN=1
TOP=420
LEFT=272
ONSTART=OS_BLIT
ENABLED=FALSE
SELECTKEY=13
[BUTTON]
NAME=OK
BEFORECLICKVSP="ART16\PROMPTOK.VSP"
SLIDEVSP="ART16\PROMPTOKOVER.VSP"
CLICKVSP="ART16\PROMPTOKDOWN.VSP"
ENABLED=TRUE
[END]
[END]
DEFAULTACTIVE="YESNO"
[END]
)";

// Four facing blocks of a 32 x 48 figure: a body of the set's colour, a light bar on the side it
// faces, and a dark notch whose height is the frame's place in its block.
std::vector<Vsp16Frame> Figure(uint16_t body, int perFacing)
{
    constexpr int kW = 32, kH = 48;
    const uint16_t light = Pack565(250, 250, 210);
    std::vector<Vsp16Frame> frames;
    // The facing is the outer loop, so a picture's index is facing * perFacing + i: with four per
    // facing, the second picture of facing 2 is number 9.
    for (int facing = 0; facing < 4; ++facing)
        for (int i = 0; i < perFacing; ++i) {
            // 0 is the background value around the figure; the notch below is painted with
            // kNudgedBlack so that it does not share that value.
            Vsp16Frame f = SolidFrame(kW, kH, 0);
            FillRect(f, 6, 4, kW - 6, kH - 2, body);
            // The bar sits at the bottom for 0, on the right for 1, at the top for 2 and on the
            // left for 3. The order of these cases is the order of the blocks in the set.
            switch (facing) {
            case 0: FillRect(f, 6, kH - 8, kW - 6, kH - 2, light); break;
            case 1: FillRect(f, kW - 12, 4, kW - 6, kH - 2, light); break;
            case 2: FillRect(f, 6, 4, kW - 6, 10, light); break;
            default: FillRect(f, 6, 4, 12, kH - 2, light); break;
            }
            // Four pictures put the notch at 12, 18, 24 and 30, clear of each of the light bars.
            // The body ends at kH - 2 = 46, so a sixth picture (42 to 46) is the last whose notch
            // still fits.
            const int y = 12 + i * 6;
            FillRect(f, 14, y, 18, y + 4, kNudgedBlack);
            frames.push_back(std::move(f));
        }
    return frames;
}

// A dance of eight pictures: a bar that climbs the figure picture by picture.
std::vector<Vsp16Frame> Dance()
{
    std::vector<Vsp16Frame> frames;
    for (int i = 0; i < 8; ++i) {
        Vsp16Frame f = SolidFrame(32, 48, 0);
        FillRect(f, 6, 4, 26, 46, Pack565(230, 60, 160));
        // The bar starts at rows 40 to 44 and rises 4 a picture, reaching 12 to 16 in the last. It
        // is wider than the body (2 to 30 against 6 to 26), so it sticks out on both sides.
        FillRect(f, 2, 40 - 4 * i, 30, 44 - 4 * i, Pack565(250, 250, 90));
        frames.push_back(std::move(f));
    }
    return frames;
}

// The mark's position tells the buttons apart whatever their colour: 0 puts it at x 10 to 20
// (yes), 1 at 30 to 40 (no), 2 at 50 to 60 (OK). A mark above 3 would run past the 96 pixel width.
Vsp16Frame Button(uint16_t fill, int mark)
{
    // The whole picture gets the border colour first; the inset fill then leaves a rim of it.
    Vsp16Frame f = SolidFrame(96, 36, Pack565(250, 250, 250));
    FillRect(f, 2, 2, 94, 34, fill);
    FillRect(f, 10 + mark * 20, 10, 20 + mark * 20, 26, Pack565(20, 20, 20));
    return f;
}

// One definition serves both the seller and the cat; they differ only in the sprite set, whose
// name must be one that AddPeople writes into Art16.
MonsterDef Talker(const std::string& sprite)
{
    MonsterDef d;
    d.hitPoints = 10;
    d.sightRange = 0;
    d.width = 32;
    d.height = 48;
    d.box = TBox{-10, 24, 10, 8};
    // Both behaviour blocks show the same set, so the figure keeps its looks whichever of them is
    // active.
    d.block(MonsterBlockId::Wander).sprite = sprite;
    d.block(MonsterBlockId::Wait).sprite = sprite;
    d.block(MonsterBlockId::Wait).delay = 8;
    d.defaultBehaviour = 5; // stands
    d.startBehaviour = 5;
    return d;
}

} // namespace

// The archive members are appended before anything is written, so after a false return both
// vectors already hold them and some files may be on disk. A second call with the same vectors
// would add every member again.
bool AddPeople(std::vector<StuffEntry>& levels, std::vector<StuffEntry>& gui, const fs::path& out, std::string& error)
{
    levels.push_back({"square.map", GrassMap()});
    levels.push_back({"square.lvl", Text(kSquare)});
    // Each member's stem is a word the square's script passes for that person. It need not be the
    // sprite's name: the dancer is drawn from "dancer" but talks from "disco.talk".
    for (const auto& talk : kTalkFiles)
        levels.push_back({std::string(talk[0]), Text(talk[1])});
    gui.push_back({"YesNo.txt", Text(kYesNoScript)});

    std::error_code ec;
    fs::create_directories(out / "Monsters", ec);
    fs::create_directories(out / "Items", ec);
    if (ec) {
        error = "cannot make the Monsters and Items folders: " + ec.message();
        return false;
    }
    // The set name becomes the file name. The prompt's script spells the same names in capitals,
    // so "promptyes" here is its PROMPTYES.VSP; each button needs its plain, over and down
    // picture.
    const std::vector<SpriteFile> sprites = {
        {"villager", Figure(Pack565(60, 160, 90), 4)},
        {"walker", Figure(Pack565(200, 120, 40), 4)},
        {"man0101", Figure(Pack565(90, 90, 200), 4)},
        {"cat", Figure(Pack565(120, 120, 120), 4)},
        {"dancer", Dance()},
        {"promptyes", {Button(Pack565(40, 120, 40), 0)}},
        {"promptyesover", {Button(Pack565(80, 200, 80), 0)}},
        {"promptyesdown", {Button(Pack565(200, 250, 200), 0)}},
        {"promptno", {Button(Pack565(120, 40, 40), 1)}},
        {"promptnoover", {Button(Pack565(200, 80, 80), 1)}},
        {"promptnodown", {Button(Pack565(250, 200, 200), 1)}},
        {"promptok", {Button(Pack565(40, 40, 120), 2)}},
        {"promptokover", {Button(Pack565(80, 80, 200), 2)}},
        {"promptokdown", {Button(Pack565(200, 200, 250), 2)}},
    };
    for (const SpriteFile& s : sprites)
        if (!WriteVsp16(out / "Art16" / (s.name + ".vsp"), s.frames, error))
            return false;
    // The list names the two monster files written right after it, one a line. A further
    // createperson figure needs its line here, its own file and a sprite set above.
    if (!WriteFixtureFile(out / "Monsters" / "square.mst", Text("man0101.monster\r\ncat.monster\r\n"), error) ||
        !WriteFixtureFile(out / "Monsters" / "man0101.monster", WriteMonsterFile(Talker("man0101")), error) ||
        !WriteFixtureFile(out / "Monsters" / "cat.monster", WriteMonsterFile(Talker("cat")), error))
        return false;

    // The script's "candle" variable and this key are spelled alike, while the file is called
    // squarecandle; the list in square.res refers to the file name, not the key.
    TItemRecord candle;
    candle.Key = candle.Name = "candle";
    candle.Icon = "default";
    candle.Id = 901;
    candle.Category = kItemQuest;
    candle.Text = "A sweet smelling candle.";
    std::vector<uint8_t> item;
    // The record is turned into bytes in memory first, so a record that cannot be encoded leaves
    // no item file behind.
    if (!WriteItemFile(candle, item, error))
        return false;
    // The item goes out before the list that names it; if its write fails, the list is not
    // written.
    return WriteFixtureFile(out / "Items" / "squarecandle.itm", item, error) &&
           WriteFixtureFile(out / "Items" / "square.res", Text("squarecandle.itm\r\n"), error);
}

} // namespace tarvek
