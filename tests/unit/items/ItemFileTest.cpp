// The item file reader: every field where the game expects it, the files it refuses and what it
// mends.
#include "items/ItemFixtures.h"
#include "items/ItemFile.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tarvek {

namespace {

using itemfixtures::EveryFieldFile;
using itemfixtures::FileOf;
using itemfixtures::Item;

// Reads a file that is expected to be accepted. A refusal is reported as a failure and gives a
// blank record, so the caller's later checks never touch an empty optional.
TItemRecord MustRead(const std::vector<uint8_t>& bytes)
{
    auto record = ReadItemFile(bytes, "Items\\test.itm");
    EXPECT_TRUE(record.has_value());
    return record.value_or(TItemRecord{});
}

TEST(ItemFile, EveryFieldLandsWhereTheGameReadsIt)
{
    const auto bytes = EveryFieldFile();
    const TItemRecord r = MustRead(bytes);
    // Names are cut to their base name, sounds to their file name.
    EXPECT_EQ(r.Key, "Sword");
    EXPECT_EQ(r.Name, "Sword");
    EXPECT_EQ(r.ExtraString2, "spare two");
    EXPECT_EQ(r.Icon, "swordicon");
    EXPECT_EQ(r.ActionSprite, "swing");
    EXPECT_EQ(r.ExtraString1, "extra1");
    EXPECT_EQ(r.ProjectileSprite, "bolt");
    EXPECT_TRUE(r.Casting);
    EXPECT_EQ(r.WorldSprite, "swordworld");
    EXPECT_EQ(r.Book, "tome");
    // Sounds keep their ending, unlike the sprite names above.
    EXPECT_EQ(r.UseSound, "swing.wav");
    EXPECT_EQ(r.FailSound, "pick.wav");
    EXPECT_EQ(r.Text, "a note");
    EXPECT_EQ(r.ExtraString3, "spare three");
    EXPECT_EQ(r.Category, 28);
    EXPECT_EQ(r.Id, 101);
    EXPECT_EQ(r.BuyPrice, 120);
    EXPECT_EQ(r.SellPrice, 60);
    EXPECT_EQ(r.FrameMultiplier, 3);
    EXPECT_EQ(r.Power, 5);
    EXPECT_EQ(r.ExtraInt2, 18);
    EXPECT_EQ(r.Ammo, 19);
    EXPECT_EQ(r.ExtraInt1, 20);
    EXPECT_EQ(r.ExtraByte, 21);
    EXPECT_EQ(r.DamageRange, 22);
    EXPECT_EQ(r.HitLifetime, 23);
    EXPECT_EQ(r.ExtraFlags[0], 1);
    EXPECT_EQ(r.Cutting, 1);
    EXPECT_EQ(r.ProjectileKind, 2);
    EXPECT_EQ(r.ExtraFlags[1], 0);
    EXPECT_EQ(r.ExtraFlags[2], 1);
    EXPECT_TRUE(r.NotForSale);
    EXPECT_EQ(r.Defence, 30);
    EXPECT_EQ(r.ProjectileSize.x, 31);
    EXPECT_EQ(r.ProjectileSize.y, -32);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(r.HeldOffset[i].x, 100 + i) << i;
        EXPECT_EQ(r.HeldOffset[i].y, 200 + i) << i;
    }
    // y is turned over for facings 0 and 2.
    const int32_t hitY[] = {-10, 11, -12, 13};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(r.HitOffset[f].x, 300 + f) << f;
        EXPECT_EQ(r.HitOffset[f].y, hitY[f]) << f;
        EXPECT_EQ(r.HitSize[f].x, 400 + f) << f;
        EXPECT_EQ(r.HitSize[f].y, 500 + f) << f;
    }
    EXPECT_EQ(r.WorldFrames, 89);
    // Stored plus one: the byte 0 comes back as 255.
    EXPECT_EQ(r.ExtraBytes[0], 255);
    // The other bytes come back one lower as well: a stored 1 reads as 0 and a stored 23 as 22.
    EXPECT_EQ(r.ExtraBytes[1], 0);
    EXPECT_EQ(r.ExtraBytes[23], 22);
    EXPECT_EQ(r.Count, 0);
    // 13 texts, 77 integers, 2 words, 25 bytes, 6 flags besides the 9-byte header.
    const size_t texts = std::string("Items\\Sword.itm").size() + 5 + 9 + 19 + 9 + 12 + 8 + 10 + 8 + 16 + 8 + 6 + 11;
    // The 488 is the header of 9, then 13 texts with 2 bytes each for tag and length, 77 integers
    // of 5 bytes, 2 words of 3, and 25 bytes and 6 flags of 2: 9 + 26 + 385 + 6 + 50 + 12.
    EXPECT_EQ(bytes.size(), 488 + texts);
}

// Starts from a record already read, whose names have been cut, so the bytes are compared with a
// second writing and not with the first file.
TEST(ItemFile, WritingGivesBackTheRecord)
{
    const TItemRecord original = MustRead(EveryFieldFile());
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteItemFile(original, bytes, error)) << error;
    const TItemRecord again = MustRead(bytes);
    EXPECT_EQ(FileOf(again), bytes);
    // Reading turns this y over, so writing has to turn it back; otherwise the second reading
    // would give 10.
    EXPECT_EQ(again.HitOffset[0].y, -10);
    // The 255 has to be written as 0 for the reader to return it unchanged.
    EXPECT_EQ(again.ExtraBytes[0], 255);

    TItemRecord tooLong = Item("note", 5);
    // A text's length is stored in one byte, so 255 characters is the most it can have. The error
    // names the field.
    tooLong.Text.assign(256, 'a');
    EXPECT_FALSE(WriteItemFile(tooLong, bytes, error));
    EXPECT_NE(error.find("Text"), std::string::npos) << error;
}

TEST(ItemFile, DamagedFilesKeepWhatWasReadBeforeTheDamage)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int fieldsRead;
        bool damaged;
        int32_t sellPrice;  // field 7
        int32_t power;      // field 17
        int32_t frames;     // field 16: absent or below 1 counts 1
    };
    // EveryFieldFile stops after the given number of fields, and its callback may write a field
    // itself, returning true when it did. A file that ends between two fields is merely short; one
    // that ends inside a value, or has an unknown tag, is damaged. Without field 17 the power is
    // 0, and without a usable field 16 the multiplier is 1.
    const Case cases[] = {
        {"whole file", EveryFieldFile(), 123, false, 60, 5, 3},
        {"stops after field 10", EveryFieldFile(10), 10, false, 60, 0, 1},
        {"stops after the header", EveryFieldFile(0), 0, false, 0, 0, 1},
        // The value of a tag read in place of another is passed over whole: the fields after it stay in step.
        {"buy price written as a word",
         EveryFieldFile(123, [](int n, TaggedWriter& w) { return n == 6 && (w.Word(7), true); }), 123, false, 60, 5, 3},
        {"frame multiplier written as a text",
         EveryFieldFile(123, [](int n, TaggedWriter& w) { return n == 16 && w.Text("zzzz"); }), 123, false, 60, 5, 1},
        {"unknown tag at field 12",
         EveryFieldFile(123, [](int n, TaggedWriter& w) { return n == 12 && (w.Raw(std::vector<uint8_t>{9, 9}), true); }),
         11, true, 60, 0, 1},
        {"text longer than the file", [] {
             auto b = EveryFieldFile(16);
             // The length promises 200 characters and one follows.
             b.insert(b.end(), {kTagText, 200, 'a'});
             return b;
         }(), 16, true, 60, 0, 3},
        {"integer cut short", [] {
             auto b = EveryFieldFile(16);
             // An integer takes four bytes after its tag, and two are there.
             b.insert(b.end(), {kTagInt, 1, 2});
             return b;
         }(), 16, true, 60, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TItemRecord decoded;
        ItemFileReport report;
        // Decoding succeeds even for a damaged file: damage is told through the report, and the
        // fields read before it are kept.
        ASSERT_TRUE(DecodeItemFile(c.bytes, decoded, report));
        EXPECT_EQ(report.fieldsRead, c.fieldsRead);
        EXPECT_EQ(report.damaged, c.damaged);
        if (c.fieldsRead < 3)
            continue; // no key, kind or number: refused, see below
        // Reading goes one step further than decoding and mends the record, which is how a missing
        // multiplier becomes 1.
        const TItemRecord r = MustRead(c.bytes);
        EXPECT_EQ(r.Key, "Sword");
        EXPECT_EQ(r.SellPrice, c.sellPrice);
        EXPECT_EQ(r.Power, c.power);
        EXPECT_EQ(r.FrameMultiplier, c.frames);
    }
    TItemRecord decoded;
    ItemFileReport report;
    // Decodes one of the cases again to look at the note it leaves.
    DecodeItemFile(EveryFieldFile(123, [](int n, TaggedWriter& w) { return n == 6 && (w.Word(7), true); }), decoded,
                   report);
    // The word 7 is skipped, not converted, so the price keeps its default.
    EXPECT_EQ(decoded.BuyPrice, 0);
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_NE(report.notes[0].find("field 6 (BuyPrice) has tag 2"), std::string::npos) << report.notes[0];
}

TEST(ItemFile, RefusesWhatWouldPoseAsAnotherObject)
{
    // Builds a complete file with one field replaced by the given integer: field 2 is the kind and
    // field 3 the item number.
    auto with = [](int field, int32_t value) {
        return EveryFieldFile(123, [=](int n, TaggedWriter& w) { return n == field && (w.Int(value), true); });
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool taken;
    };
    auto badHeader = EveryFieldFile();
    // Changes the last letter of the name in the header; the byte after it is tested on its own
    // below.
    badHeader[7] = 'x';
    // Kinds and numbers are checked at their full 32 bits. Cut to 16, the kind 65556 would pass as
    // 20 and the number 70000 as 4464. A number has to lie between 1 and 65535.
    const Case cases[] = {
        {"kind 20", with(2, 20), true},
        {"kind 33", with(2, 33), true},
        {"kind 32 (a blocker in the world, still sold)", with(2, 32), true},
        {"kind 1, the hero's", with(2, 1), false},
        {"kind 12, healing", with(2, 12), false},
        {"kind 17, money", with(2, 17), false},
        {"kind 19", with(2, 19), false},
        {"kind 34, a lock", with(2, 34), false},
        {"kind 65556, 20 in 16 bits", with(2, 65556), false},
        {"kind -20", with(2, -20), false},
        {"item number 0, the empty slot", with(3, 0), false},
        {"item number -1", with(3, -1), false},
        {"item number 65535", with(3, 65535), true},
        {"item number 70000, 4464 in 16 bits", with(3, 70000), false},
        {"no key", EveryFieldFile(123, [](int n, TaggedWriter& w) { return n == 1 && w.Text(""); }), false},
        {"header itemfilx", badHeader, false},
        {"header without its byte 16", [] {
             auto b = EveryFieldFile();
             b[8] = 0x11;
             return b;
         }(), false},
        {"empty file", {}, false},
        {"header alone", itemfixtures::Magic(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadItemFile(c.bytes, "Items\\test.itm").has_value(), c.taken);
    }
}

TEST(ItemFile, RefusalsAndMendsAreLogged)
{
    // The messages are caught from the error stream, so logging has to be on for the three reads
    // below.
    SetLogEnabled(true);
    ::testing::internal::CaptureStderr();
    auto kindOne = EveryFieldFile(123, [](int n, TaggedWriter& w) { return n == 2 && (w.Int(1), true); });
    EXPECT_FALSE(ReadItemFile(kindOne, "Items\\ghost.itm"));
    auto bad = EveryFieldFile();
    bad[0] = 'X';
    EXPECT_FALSE(ReadItemFile(bad, "Items\\bad.itm"));
    // A multiplier of 0 is mended and logged, and the item is still accepted.
    auto zeroFrames = EveryFieldFile(123, [](int n, TaggedWriter& w) { return n == 16 && (w.Int(0), true); });
    EXPECT_TRUE(ReadItemFile(zeroFrames, "Items\\slow.itm"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    SetLogEnabled(false);
    EXPECT_NE(log.find("Items\\ghost.itm refused: kind 1 is not an item kind"), std::string::npos) << log;
    EXPECT_NE(log.find("Error reading from item file Items\\bad.itm"), std::string::npos) << log;
    EXPECT_NE(log.find("Items\\slow.itm: frame multiplier 0 counts as 1"), std::string::npos) << log;
}

TEST(ItemFile, MendsZeroDivisorsAndPrices)
{
    struct Case {
        const char* what;
        int32_t frames, buy, sell;
        int32_t wantFrames, wantBuy, wantSell;
        size_t notes;
    };
    // Each value that has to be changed adds one note. A multiplier below 1 becomes 1, a negative
    // price becomes 0, and a price past 65535 is held at 65535.
    const Case cases[] = {
        {"good", 2, 10, 5, 2, 10, 5, 0},
        {"frame multiplier 0", 0, 10, 5, 1, 10, 5, 1},
        {"frame multiplier -3", -3, 10, 5, 1, 10, 5, 1},
        {"negative buy price would pay the buyer", 1, -100, 5, 1, 0, 5, 1},
        {"sell price past 16 bits", 1, 10, 70000, 1, 10, 65535, 1},
        {"all at once", 0, -1, -1, 1, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TItemRecord r = Item("thing", 7);
        r.FrameMultiplier = c.frames;
        r.BuyPrice = c.buy;
        r.SellPrice = c.sell;
        // Mending changes the record in place, so this call has to come before the values are
        // compared.
        EXPECT_EQ(MendItemRecord(r).size(), c.notes);
        EXPECT_EQ(r.FrameMultiplier, c.wantFrames);
        EXPECT_EQ(r.BuyPrice, c.wantBuy);
        EXPECT_EQ(r.SellPrice, c.wantSell);
    }
}

TEST(ItemFile, NamesAreCutAtTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* file;
        const char* base;
    };
    // A backslash, a slash and a colon all count as separators. The base name loses its last
    // ending alone, so d.e.f becomes d.e, and a path that ends in a separator has no name at all.
    const Case cases[] = {
        {"sword", "sword", "sword"},
        {"Art16\\Sword.VSP", "Sword.VSP", "Sword"},
        {"C:sword.vsp", "sword.vsp", "sword"},
        {"a\\b:c\\d.e.f", "d.e.f", "d.e"},
        {"art16/sword.vsp", "sword.vsp", "sword"},
        {"dir\\", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.file) << c.path;
        EXPECT_EQ(BaseNameOf(c.path), c.base) << c.path;
    }
}

TEST(TaggedFile, ReadsEachTagAndStopsAtDamage)
{
    TaggedWriter w;
    w.Flag(1);
    w.Byte(200);
    w.Word(-2);
    w.Int(-70000);
    EXPECT_TRUE(w.Text("hello"));
    // One character more than the length byte can count, so the writer refuses it.
    EXPECT_FALSE(w.Text(std::string(256, 'x')));
    std::vector<uint8_t> bytes = w.Bytes();
    bytes.push_back(7); // no such tag
    bytes.push_back(kTagFlag);
    TaggedReader r(bytes);
    // The numbers show each range: a byte of 200 is read without a sign, a word of -2 with one,
    // and -70000 needs the full integer.
    const std::pair<uint8_t, int32_t> expected[] = {{0, 1}, {1, 200}, {2, -2}, {3, -70000}};
    for (const auto& [tag, number] : expected) {
        const TaggedValue v = r.Next();
        EXPECT_EQ(v.tag, tag);
        EXPECT_EQ(v.number, number);
    }
    EXPECT_EQ(r.Next().text, "hello");
    EXPECT_EQ(r.Next().tag, kTagError);
    EXPECT_EQ(r.Next().tag, kTagError) << "nothing is read after damage";

    TaggedReader empty(std::span<const uint8_t>{});
    // Running out of bytes between two values is an ordinary end and has its own tag, apart from
    // the one for damage.
    EXPECT_EQ(empty.Next().tag, kTagEnd);
}

} // namespace

} // namespace tarvek
