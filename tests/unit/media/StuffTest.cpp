/*
 * Checks tStuff, the archive reader, on archives built in memory and then damaged at known byte
 * positions. Lookups by name ignore case, take the first readable match and make it the current
 * member, which seeking and block reads then work on. MemberBytes answers from the archive alone,
 * whereas ReadMember lets a loose file in the data folder stand in first. An archive can be held
 * whole or read member by member from disk, and the tests compare the two ways with each other.
 */
#include "media/Stuff.h"

#include "media/MediaFixtures.h"
#include "StuffWriter.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace tarvek {

using fixtures::Bytes;

namespace {

// Exactly 32 characters, the full width of the name field (the size follows at byte 32 of an
// entry), so no room is left for a terminating zero.
const std::string Name32 = "abcdefghijklmnopqrstuvwxyz012345";

std::unique_ptr<tStuff> Archive(const std::vector<StuffEntry>& members)
{
    return tStuff::FromBytes(BuildStuff(members), "test.stuff");
}

// Overwrites four bytes in the host's byte order. There is no bounds check, so at + 4 must not
// exceed the size of the vector.
void PutI32At(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Byte position of a field in the directory entry with this index. Within an entry the name starts
// at 0, the size is at 32 and the offset at 36.
size_t EntryField(size_t index, size_t field) { return tStuff::HeaderSize + index * tStuff::EntrySize + field; }

// Two members differ only in case, and each spelling of the request has to reach the first of
// them.
TEST(Stuff, LookupsIgnoreCaseAndTakeTheFirstMatch)
{
    auto archive = Archive({{"Game.cfg", Bytes("first")},
                            {"GAME.CFG", Bytes("second")},
                            {Name32, Bytes("thirty-two")},
                            {"levels.txt", Bytes("")}});
    ASSERT_TRUE(archive);
    struct Case {
        std::string request;
        std::optional<std::string> content;
    };
    // The full-width name is also asked for one character short and one too long, so a compare
    // that stops at the shorter length or at 32 characters would fail. An empty member is found
    // and gives an empty string, which differs from not found.
    const Case cases[] = {
        {"game.cfg", "first"},
        {"GAME.CFG", "first"},
        {"Game.cfg", "first"},
        {Name32, "thirty-two"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "thirty-two"},
        {Name32.substr(0, 31), std::nullopt},
        {Name32 + "6", std::nullopt},
        {"levels.txt", ""},
        {"data\\game.cfg", std::nullopt},
        {"./game.cfg", std::nullopt},
        {"game.cfg ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto bytes = archive->MemberBytes(c.request);
        // Has to be an ASSERT: with bytes found but none expected, the check below would read an
        // empty optional.
        ASSERT_EQ(bytes.has_value(), c.content.has_value()) << c.request;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.content) << c.request;
        }
    }
}

// An archive without members is valid, unlike an empty file, which is refused. The empty name must
// not match anything either.
TEST(Stuff, EmptyArchiveOpensAndFindsNothing)
{
    auto archive = Archive({});
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->MemberCount(), 0);
    EXPECT_FALSE(archive->FindMember("game.cfg"));
    EXPECT_FALSE(archive->FindMember(""));
    EXPECT_FALSE(archive->ReadMember("game.cfg"));
}

// Each case spoils one thing in a good archive of one member. The magic takes the first 8 bytes
// and the member count the four after it.
TEST(Stuff, RefusesFilesThatAreNoArchive)
{
    const auto good = BuildStuff(std::vector<StuffEntry>{{"a", Bytes("x")}});
    auto wrongMagic = good;
    wrongMagic[7] = '3';
    auto negativeCount = good;
    PutI32At(negativeCount, 8, -1);
    auto countPastFile = good;
    // Two entries are claimed where the file has one and a single byte of data, so the directory
    // would run past the end.
    PutI32At(countPastFile, 8, 2);
    auto hugeCount = good;
    // With this count, the directory's size does not fit in 32 bits; a wrapped product could look
    // small enough to pass.
    PutI32At(hugeCount, 8, INT32_MAX);
    // Ten bytes end halfway through the count, and the 30 bytes below end inside the first
    // directory entry.
    const std::vector<uint8_t> truncatedHeader(good.begin(), good.begin() + 10);
    const std::vector<uint8_t> truncatedDirectory(good.begin(), good.begin() + 30);
    const std::vector<uint8_t> nothing;
    const std::pair<const char*, const std::vector<uint8_t>*> cases[] = {
        {"wrong magic", &wrongMagic},         {"negative count", &negativeCount},
        {"count past the file", &countPastFile}, {"huge count", &hugeCount},
        {"truncated header", &truncatedHeader}, {"truncated directory", &truncatedDirectory},
        {"empty file", &nothing},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(tStuff::FromBytes(*bytes, "bad.stuff")) << what;
    // The untouched archive has to open, which shows that the damage caused the refusals above and
    // not the builder.
    EXPECT_TRUE(tStuff::FromBytes(good, "good.stuff"));
}

// One bad entry does not make the archive unusable: it opens, marks that entry unreadable and
// still serves the others. The third member repeats the first one's name in capitals so that there
// is something to fall back on.
TEST(Stuff, EntriesOutsideTheFileAreUnreadable)
{
    const auto good = BuildStuff(std::vector<StuffEntry>{{"bad", Bytes("12345")}, {"good", Bytes("abc")}, {"BAD", Bytes("later")}});
    const int32_t fileSize = static_cast<int32_t>(good.size());
    struct Case {
        const char* what;
        int32_t size;
        int32_t offset;
    };
    // The real size is 5, so three rows are wrong by their offset alone; 5 bytes from fileSize - 4
    // run one byte over. INT32_MAX plus fileSize - 8 exceeds a signed 32-bit value, so a plain sum
    // could turn negative and pass. Offset 20 lies within the first entry's name.
    const Case cases[] = {
        {"negative size", -1, 132},
        {"negative offset", 5, -10},
        {"past the end", 5, fileSize - 4},
        {"size overflowing the offset", INT32_MAX, fileSize - 8},
        {"inside the directory", 5, 20},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        PutI32At(bytes, EntryField(0, 32), c.size);
        PutI32At(bytes, EntryField(0, 36), c.offset);
        auto archive = tStuff::FromBytes(bytes, "t.stuff");
        ASSERT_TRUE(archive) << c.what;
        EXPECT_FALSE(archive->Members()[0].readable) << c.what;
        // The damaged entry is passed over: the next member of that name answers.
        EXPECT_EQ(archive->MemberBytes("bad"), Bytes("later")) << c.what;
        EXPECT_EQ(archive->MemberBytes("good"), Bytes("abc")) << c.what;
    }
}

// A failed lookup must not leave the earlier member selected, or a caller that ignores the result
// would go on reading the wrong data. Without a selection, even a seek to 0 fails.
TEST(Stuff, AMissClearsTheSelection)
{
    auto archive = Archive({{"a.txt", Bytes("hello")}});
    ASSERT_TRUE(archive->FindMember("a.txt"));
    EXPECT_FALSE(archive->FindMember("b.txt"));
    EXPECT_TRUE(archive->CurrentMember().empty());
    EXPECT_EQ(archive->CurrentEntry(), nullptr);
    EXPECT_FALSE(archive->SeekMember(0));
    uint8_t buf[4] = {};
    EXPECT_EQ(archive->ReadBlock(buf), 0u);
}

TEST(Stuff, SeekAndReadStayInsideTheMember)
{
    auto archive = Archive({{"a", Bytes("0123456789")}, {"b", Bytes("XYZ")}});
    ASSERT_TRUE(archive->FindMember("A"));
    // From 7 in a member of 10 bytes, 3 are left. The buffer has room for 6, so a read that
    // ignored the member's end would show up in the count.
    ASSERT_TRUE(archive->SeekMember(7));
    uint8_t buf[6] = {};
    EXPECT_EQ(archive->ReadBlock(buf), 3u);
    EXPECT_EQ(std::string(buf, buf + 3), "789");
    EXPECT_EQ(archive->ReadBlock(buf), 0u) << "the next member's bytes are not the member's";
    // The position just behind the last byte is a valid place to seek to; one further is not.
    EXPECT_TRUE(archive->SeekMember(10));
    EXPECT_FALSE(archive->SeekMember(11));
    EXPECT_FALSE(archive->SeekMember(-1));
}

// A line ends at CR LF, at LF or at a lone CR. The pair counts as one break, so no empty line
// appears after "100", and the last line needs no break to be kept.
TEST(Stuff, MemberTextSplitsIntoLines)
{
    auto archive = Archive({{"game.cfg", Bytes("100\r\n200\nforest\rlast")}});
    auto lines = archive->ReadMemberLines("GAME.cfg");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"100", "200", "forest", "last"}));
    EXPECT_FALSE(archive->ReadMemberLines("other.cfg"));
}

class StuffFiles : public fixtures::DataFolderTest {};

// The loose file is found although its name is spelled in another case. MemberBytes skips the
// folder and still returns the archived content.
TEST_F(StuffFiles, ALooseFileWinsAndStays)
{
    fixtures::WriteFile(data() / "Game.CFG", Bytes("loose"));
    auto archive = Archive({{"game.cfg", Bytes("member")}, {"other.txt", Bytes("o")}});
    EXPECT_EQ(archive->ReadMember("game.cfg"), Bytes("loose"));
    EXPECT_EQ(archive->ReadMember("game.cfg"), Bytes("loose")) << "the loose file is read again, not consumed";
    EXPECT_TRUE(fs::exists(data() / "Game.CFG"));
    EXPECT_EQ(archive->MemberBytes("game.cfg"), Bytes("member"));
    EXPECT_EQ(archive->ReadMember("other.txt"), Bytes("o"));
    // A loose file stands in even for a name the archive lacks, as extraction always allowed.
    fixtures::WriteFile(data() / "extra.readlevel", Bytes("x"));
    EXPECT_EQ(archive->ReadMember("extra.readlevel"), Bytes("x"));
}

// The archive is empty, so a result could come only from a loose file. Names with either kind of
// slash are refused even where they stay inside the data folder, and so is a name that starts with
// a dot.
TEST_F(StuffFiles, NamesThatLeaveTheDataFolderFindNoLooseFile)
{
    fixtures::WriteFile(dir_ / "secret.talk", Bytes("outside"));
    fixtures::WriteFile(data() / "sub" / "x.talk", Bytes("nested"));
    fixtures::WriteFile(data() / ".hidden", Bytes("hidden"));
    auto archive = Archive({});
    for (const char* name : {"..\\secret.talk", "../secret.talk", "sub\\x.talk", "sub/x.talk", ".hidden"})
        EXPECT_FALSE(archive->ReadMember(name)) << name;
}

TEST_F(StuffFiles, ReadingWritesNothingIntoTheWorkingFolder)
{
    const fs::path work = dir_ / "work";
    fs::create_directories(work);
    // The working folder belongs to the whole process. Nothing between the two changes can leave
    // the test early by an ASSERT, and the old folder is back before the check.
    const fs::path before = fs::current_path();
    fs::current_path(work);
    auto archive = Archive({{"a.lvl", Bytes("level")}, {"b.talk", Bytes("talk")}});
    archive->ReadMember("a.lvl");
    archive->ReadMemberLines("b.talk");
    archive->ReadMember("missing.txt");
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(StuffFiles, OpensFromThePathOnly)
{
    EXPECT_FALSE(tStuff::Open(dir_ / "missing.stuff"));
    EXPECT_FALSE(tStuff::Open(data())) << "a folder is no archive";
    fixtures::WriteFile(data() / "Sounds.Stuff", BuildStuff(std::vector<StuffEntry>{{"door.wav", Bytes("RIFF")}}));
    auto archive = tStuff::OpenData("sounds.stuff");
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->MemberBytes("DOOR.WAV"), Bytes("RIFF"));
    // The path leads to the very file that was just opened by name, but OpenData refuses a name
    // that contains a folder.
    EXPECT_FALSE(tStuff::OpenData("..\\data\\sounds.stuff"));
}

// A large archive is read member by member: opened that way (a limit of 0 bytes), every archive
// answers as the whole read does, refuses what the whole read refuses, and a member the file no
// longer holds is passed over instead of read past the file's end.
TEST_F(StuffFiles, MemberByMemberAnswersAsTheWholeReadDoes)
{
    // The picture comes last and is the largest, so cutting the end of the file later damages it
    // and spares the members before it.
    const std::vector<StuffEntry> members = {
        {"Game.cfg", Bytes("first")}, {"GAME.CFG", Bytes("second")}, {Name32, Bytes("thirty-two")},
        {"empty.txt", Bytes("")},     {"pic.pcx", std::vector<uint8_t>(5000, 7)}};
    const fs::path path = dir_ / "big.stuff";
    fixtures::WriteFile(path, BuildStuff(members));
    auto whole = tStuff::Open(path);
    auto pieces = tStuff::Open(path, 0);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->MemberCount(), whole->MemberCount());
    for (const char* name : {"game.cfg", "GAME.CFG", "abcdefghijklmnopqrstuvwxyz012345", "empty.txt", "pic.pcx", "missing"}) {
        EXPECT_EQ(pieces->MemberBytes(name), whole->MemberBytes(name)) << name;
        // The second request has to give the same bytes as the first, which also loads the picture
        // into this archive ahead of the cut below.
        EXPECT_EQ(pieces->MemberBytes(name), whole->MemberBytes(name)) << name << ", asked again";
    }
    uint8_t buf[4] = {};
    ASSERT_TRUE(pieces->FindMember("pic.pcx"));
    ASSERT_TRUE(pieces->SeekMember(4998));
    // The member has 5000 bytes, so 2 are left from 4998 although the buffer takes 4.
    EXPECT_EQ(pieces->ReadBlock(buf), 2u);

    const auto good = BuildStuff(std::vector<StuffEntry>{{"a", Bytes("x")}});
    auto wrongMagic = good;
    wrongMagic[0] = 's';
    auto hugeCount = good;
    PutI32At(hugeCount, 8, INT32_MAX);
    auto negativeCount = good;
    PutI32At(negativeCount, 8, -1);
    const std::vector<uint8_t> truncatedHeader(good.begin(), good.begin() + 10);
    const std::vector<uint8_t> truncatedDirectory(good.begin(), good.begin() + 30);
    const std::pair<const char*, const std::vector<uint8_t>*> bad[] = {
        {"wrong magic", &wrongMagic},         {"huge count", &hugeCount},
        {"negative count", &negativeCount},   {"truncated header", &truncatedHeader},
        {"truncated directory", &truncatedDirectory},
    };
    for (const auto& [what, bytes] : bad) {
        fixtures::WriteFile(dir_ / "bad.stuff", *bytes);
        EXPECT_FALSE(tStuff::Open(dir_ / "bad.stuff", 0)) << what;
    }
    fixtures::WriteFile(dir_ / "empty.stuff", BuildStuff(std::vector<StuffEntry>{}));
    auto empty = tStuff::Open(dir_ / "empty.stuff", 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->MemberCount(), 0);

    // Cut short after it opened: the picture at the end can no longer be read and is passed
    // over; the members before it still answer.
    auto later = tStuff::Open(path, 0);
    ASSERT_TRUE(later);
    // Must come after the archive was opened and before it is first asked for the picture. Opening
    // has already accepted the entry, so the loss can only be noticed when the member is read.
    fs::resize_file(path, fs::file_size(path) - 10);
    EXPECT_FALSE(later->FindMember("pic.pcx"));
    EXPECT_FALSE(later->Members().back().readable);
    EXPECT_TRUE(later->CurrentMember().empty());
    EXPECT_EQ(later->MemberBytes("game.cfg"), Bytes("first"));
    EXPECT_EQ(pieces->MemberBytes("pic.pcx"), std::vector<uint8_t>(5000, 7)) << "read before the cut, kept";
}

// The PCX data is one run: 0xC2 means repeat twice, and 5 is the palette index. With xMax 1 the
// image is 2 pixels wide, and both pixels get colour 5.
TEST(Stuff, PcxMembersDecodeOrLeaveTheImage)
{
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    const auto pcx = fixtures::Pcx({.xMax = 1, .yMax = 0}, {0xC2, 5});
    auto archive = Archive({{"title.pcx", pcx}, {"broken.pcx", Bytes("not a picture")}});
    Image image;
    ASSERT_TRUE(archive->LoadPcxMember("TITLE.PCX", image));
    ASSERT_EQ(image.width, 2);
    EXPECT_EQ(image.at(1, 0), PackRGB565(5 << 3, 0, 0x80));
    // This copy shares ownership of the pixels, so their memory cannot be freed and reused, and an
    // equal pointer afterwards proves that the image kept its buffer.
    const auto pixels = image.pixels;
    EXPECT_FALSE(archive->LoadPcxMember("missing.pcx", image));
    EXPECT_FALSE(archive->LoadPcxMember("broken.pcx", image));
    EXPECT_EQ(image.pixels, pixels) << "a failed load leaves the image as it was";
}

} // namespace

} // namespace tarvek
