// tarvek-item as modders run it: a source compiles to the file the game reads, decompiles to the
// same text, and what the game would refuse or change is refused with its line.
#include "items/ItemFixtures.h"
#include "items/ItemFile.h"
#include "tools/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvek {

namespace {

// Runs the built program on files in a scratch folder and judges it by its exit status, its output
// and the files it leaves. GoogleTest builds a new fixture for each test, so no test sees the
// files of another.
class ItemTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A build without the tool skips these tests instead of failing them. The skip also keeps
        // the test body from running.
        if (!std::filesystem::exists(TARVEK_BINARY_DIR "/tools/tarvek-item"))
            GTEST_SKIP() << "tarvek-item is not built";
        ASSERT_TRUE(dir.ok());
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, std::string_view text) const
    {
        // Binary mode keeps line ends and bytes above 127 as given. The stream is a temporary, so
        // the file is closed at the end of this statement and complete before a tool opens it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A file that can't be read gives an empty string, so two missing files would compare equal.
    // Check the exit status of the run that writes a file before comparing its contents.
    std::string read(const std::string& name) const
    {
        auto bytes = ReadWholeFile(dir / name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    // Uses the same two file names on each call, overwriting in.txt. That fixed name is why the
    // expected messages begin with "in.txt:" and a line number.
    ToolRun compile(std::string_view text) const
    {
        write("in.txt", text);
        return RunTool("tarvek-item", {"compile", path("in.txt"), path("out.itm")});
    }

    ScratchDir dir;
};

// Covers the forms a source may take: a semicolon starts a comment on its own line or after a
// value, but not inside quotes, and a facing may be given by word or by number. In this raw string
// the backslashes reach the tool as written, so it is the tool that turns \" into a quote and \xE9
// into one byte.
const char kSword[] = R"(; the sword from the cellar
Key shortsword
Category sword
Id 101
BuyPrice 120 ; what the shop asks
SellPrice 60
Icon swordicon
ActionSprite sword
WorldSprite swordlying
UseSound swing.wav
FailSound pickup.wav
FrameMultiplier 2
Power 5
DamageRange 3
HitLifetime 4
Cutting 1
NotForSale 1
Text "On the blade: \"for the brave; only\"\xE9"
ProjectileSize 8 -8
HeldOffset 0 -4 12
HeldOffset 23 5 6
HitOffset down 0 20
HitOffset 2 0 -20
HitSize left 16 24
ExtraBytes 3 7
ExtraFlag2 1
)";

TEST_F(ItemTool, CompilesWhatTheGameReadsAndRoundTrips)
{
    const ToolRun run = compile(kSword);
    ASSERT_EQ(run.status, 0) << run.output;
    auto bytes = ReadWholeFile(dir / "out.itm");
    ASSERT_TRUE(bytes);
    auto record = ReadItemFile(*bytes, "out.itm");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Key, "shortsword");
    EXPECT_EQ(record->Name, "shortsword") << "the name defaults to the key";
    EXPECT_EQ(record->Category, kItemSword);
    EXPECT_EQ(record->Id, 101);
    EXPECT_EQ(record->BuyPrice, 120);
    EXPECT_EQ(record->FrameMultiplier, 2);
    EXPECT_EQ(record->Cutting, 1);
    EXPECT_TRUE(record->NotForSale);
    EXPECT_EQ(record->Text, "On the blade: \"for the brave; only\"\xE9");
    EXPECT_EQ(record->ProjectileSize.y, -8);
    // Held offsets run from 0 to 23, so this is the last slot. The source sets the first and the
    // last.
    EXPECT_EQ(record->HeldOffset[23].x, 5);
    // The source holds the offsets the game uses.
    EXPECT_EQ(record->HitOffset[0].y, 20);
    // The source wrote this facing as 2 and the one at index 0 as "down". The "left" size lands at
    // index 3.
    EXPECT_EQ(record->HitOffset[2].y, -20);
    EXPECT_EQ(record->HitSize[3].x, 16);
    EXPECT_EQ(record->ExtraBytes[3], 7);
    EXPECT_EQ(record->ExtraFlags[1], 1);

    ASSERT_EQ(RunTool("tarvek-item", {"decompile", path("out.itm"), path("back.txt")}).status, 0);
    const std::string text = read("back.txt");
    EXPECT_NE(text.find("Category sword\n"), std::string::npos) << text;
    EXPECT_NE(text.find("HitOffset up 0 -20\n"), std::string::npos) << text;
    write("again.txt", text);
    ASSERT_EQ(RunTool("tarvek-item", {"compile", path("again.txt"), path("again.itm")}).status, 0);
    EXPECT_EQ(read("again.itm"), read("out.itm"));
    ASSERT_EQ(RunTool("tarvek-item", {"decompile", path("again.itm"), path("again2.txt")}).status, 0);
    EXPECT_EQ(read("again2.txt"), text);
}

TEST_F(ItemTool, RefusesWhatTheGameWouldRefuseOrChange)
{
    // The message is looked for anywhere in the output, so a row may give only the part that
    // matters to it.
    struct Case {
        const char* what;
        const char* source;
        const char* message;
    };
    // Each source is valid but for one fault. Lines count from 1, while a fault of the item as a
    // whole, such as a name unlike its key, carries the file name alone. Limits are tried just
    // outside where that is telling: a key of 33 characters against 32, frame 24 against 23. A
    // kind that is no known word is next read as a number, hence the complaint that 'spoon' is not
    // a whole number.
    const Case cases[] = {
        {"kind of another object", "Key a\nCategory 17\nId 1\n", "in.txt:2: Category: 17 is outside 20 to 33"},
        {"unknown kind name", "Key a\nCategory spoon\nId 1\n", "in.txt:2: Category: 'spoon' is not a whole number"},
        {"item number 0", "Key a\nCategory quest\nId 0\n", "in.txt:3: Id: 0 is outside 1 to 32767"},
        {"item number past 15 bits", "Key a\nCategory quest\nId 40000\n", "Id: 40000 is outside"},
        {"negative price", "Key a\nCategory 25\nId 1\nBuyPrice -100\n", "in.txt:4: BuyPrice: -100 is outside 0 to 65535"},
        {"frame multiplier 0", "Key a\nCategory 25\nId 1\nFrameMultiplier 0\n", "in.txt:4: FrameMultiplier: 0"},
        {"upper-case key", "Key Sword\nCategory 25\nId 1\n", "in.txt:1: Key must be 1 to 32 of a-z"},
        {"key with a comma", "Key \"a,b\"\nCategory 25\nId 1\n", "in.txt:1: Key must be"},
        {"key of 33 characters", "Key aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\nCategory 25\nId 1\n", "Key must be"},
        {"icon with a folder", "Key a\nCategory 25\nId 1\nIcon art16\\a\n", "in.txt:4: Icon is a sprite set name"},
        {"icon with an extension", "Key a\nCategory 25\nId 1\nIcon a.vsp\n", "Icon is a sprite set name"},
        {"sound with a folder", "Key a\nCategory 25\nId 1\nUseSound snd\\a.wav\n", "UseSound is a sound file name"},
        {"name not the key", "Key a\nName Apple\nCategory 25\nId 1\n", "in.txt: Name must equal Key"},
        {"a field twice", "Key a\nCategory 25\nId 1\nId 2\n", "in.txt:4: Id is given twice"},
        {"a frame twice", "Key a\nCategory 25\nId 1\nHeldOffset 3 1 1\nHeldOffset 3 2 2\n", "HeldOffset 3 is given twice"},
        {"frame 24", "Key a\nCategory 25\nId 1\nHeldOffset 24 1 1\n", "in.txt:4: 24 is outside 0 to 23"},
        {"no such facing", "Key a\nCategory 25\nId 1\nHitSize north 1 1\n", "'north' is not a facing"},
        {"unknown field", "Key a\nCategory 25\nId 1\nColour red\n", "in.txt:4: unknown field 'Colour'"},
        {"missing value", "Key a\nCategory 25\nId 1\nPower\n", "Power takes 1 value"},
        {"open quote", "Key a\nCategory 25\nId 1\nText \"abc\n", "text without its closing quote"},
        {"no number", "Key a\nCategory 25\n", "an item needs Key, Category and Id"},
        {"word out of range", "Key a\nCategory 25\nId 1\nProjectileSize 40000 1\n", "40000 is outside -32768 to 32767"},
        {"text too long", "Key a\nCategory 25\nId 1\nText \"" 
                          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"\n",
         "Text is longer than 255 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = compile(c.source);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(ItemTool, DecompilingSaysWhatTheGameWouldDo)
{
    // Built as a record and written directly, because the compiler refuses both a kind outside 20
    // to 33 and a frame multiplier of 0.
    TItemRecord ghost = itemfixtures::Item("ghost", 4, 1);
    ghost.FrameMultiplier = 0;
    const auto bytes = itemfixtures::FileOf(ghost);
    std::ofstream(dir / "ghost.itm", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() - 20));
    const ToolRun run = RunTool("tarvek-item", {"decompile", path("ghost.itm"), path("ghost.txt")});
    // All three faults are only reported: the status stays 0 and the text is still written, so a
    // damaged item can be looked at and mended.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the game refuses this item: kind 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stops after field"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("FrameMultiplier 0 is outside"), std::string::npos) << run.output;
    // A kind outside the item range is written as its plain number.
    EXPECT_NE(read("ghost.txt").find("Category 1\n"), std::string::npos);

    // A file that isn't recognised at all is an error with status 1, unlike the cut but recognised
    // one above.
    write("bad.itm", "itemfilx\x10");
    const ToolRun bad = RunTool("tarvek-item", {"decompile", path("bad.itm"), path("bad.txt")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("not an item file"), std::string::npos) << bad.output;
}

} // namespace

} // namespace tarvek
