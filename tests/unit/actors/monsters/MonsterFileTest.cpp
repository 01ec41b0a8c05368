/*
 * Checks the monster file format by writing a filled-in definition to bytes, reading it back and
 * comparing, then by damaging the bytes or the definition to see what the reader refuses and what
 * it puts right. The later tests turn to the list that names the monster files: first its parsing
 * alone, then TMonstList loading through a stub reader that counts its calls, so no test touches
 * the disk.
 */
#include "actors/monsters/MonsterFile.h"
#include "actors/monsters/TMonstList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvek {

namespace {

// Neighbouring fields and blocks get different values, so that a swap or a slip in the read order
// shows up in the comparison. No delay is zero, because the reader raises zero to 1 and the round
// trip would then differ.
MonsterDef Sample()
{
    MonsterDef d;
    d.hitPoints = 30;
    d.attackRate = 4;
    d.damage = 3;
    d.experience = 12;
    d.speed = 2;
    d.jumpSpeed = 5;
    d.fleeThreshold = 3;
    d.sightRange = 160;
    d.attackRange = 24;
    d.fleeDistance = 90;
    d.width = 28;
    d.height = 30;
    d.box = TBox{-12, 14, 12, 2};
    for (size_t i = 0; i < kMonsterBlocks; ++i) {
        MonsterBlock& b = d.blocks[i];
        b.sprite = "slime-" + std::to_string(i);
        b.sounds = {"slime" + std::to_string(i) + ".wav"};
        b.delay = static_cast<uint16_t>(i + 1);
        b.offsets = {{{1, -2}, {3, -4}, {-5, 6}, {7, static_cast<int16_t>(-8 - static_cast<int>(i))}}};
    }
    d.block(MonsterBlockId::Pattern).waypoints = {{32, 0}, {32, 32}, {0, 32}};
    d.extraSounds = {"roar.wav", "growl.wav"};
    d.patternDirection = 1;
    d.defaultBehaviour = 4;
    d.startBehaviour = 5;
    return d;
}

// The bytes of a block list cut after the sprite name of block n, with a raw count following.
std::vector<uint8_t> WithCountAfterFirstName(int16_t count)
{
    MonsterDef d = Sample();
    std::vector<uint8_t> bytes = WriteMonsterFile(d);
    // magic 4 + numbers 24 + box 8, then the wander name (1 + length), then its sound count.
    const size_t at = 4 + 24 + 8 + 1 + d.blocks[0].sprite.size();
    // The count is stored low byte first; -1 becomes FF FF.
    bytes[at] = static_cast<uint8_t>(count);
    bytes[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(count) >> 8);
    return bytes;
}

} // namespace

TEST(MonsterFile, EveryFieldSurvivesWritingAndReading)
{
    const MonsterDef d = Sample();
    const auto read = ReadMonsterFile(WriteMonsterFile(d), "slime.monster");
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == d);
    EXPECT_EQ(read->box.lower, 14);
    // The last offset's y is -8 - i, so -14 pins Wait to block index 6.
    EXPECT_EQ(read->block(MonsterBlockId::Wait).offsets[3].y, -14);
    EXPECT_EQ(read->block(MonsterBlockId::Pattern).waypoints.size(), 3u);
    EXPECT_TRUE(read->block(MonsterBlockId::Wander).waypoints.empty());
}

TEST(MonsterFile, SpriteExtensionIsStrippedAndEmptyBlocksStillRead)
{
    MonsterDef d = Sample();
    d.blocks[0].sprite = "slime-walk.vsp";
    d.block(MonsterBlockId::Pattern).sprite.clear(); // its waypoints are still in the file
    const std::vector<uint8_t> file = WriteMonsterFile(d);
    const auto read = ReadMonsterFile(file, "slime");
    ASSERT_TRUE(read);
    // The writer gives a name with a dot an extension of its own, which the reader drops again,
    // so the name reads back whole ("slime-walk.vsp.vsp" in the file).
    EXPECT_EQ(read->blocks[0].sprite, "slime-walk.vsp");
    const std::string text(file.begin(), file.end());
    EXPECT_NE(text.find("slime-walk.vsp.vsp"), std::string::npos);
    EXPECT_EQ(ReadMonsterFile(WriteMonsterFile(*read), "again")->blocks[0].sprite, "slime-walk.vsp");
    // The waypoints and the default behaviour show that an empty sprite name does not put the
    // reader out of step.
    EXPECT_EQ(read->block(MonsterBlockId::Pattern).waypoints.size(), 3u);
    EXPECT_EQ(read->defaultBehaviour, 4);
}

TEST(MonsterFile, EveryTruncationIsRefused)
{
    const auto bytes = WriteMonsterFile(Sample());
    // Starts with no bytes at all and ends one byte short of the whole, so even the last byte of
    // the file is required.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ReadMonsterFile(std::span(bytes).first(n), "cut")) << "cut at " << n;
}

TEST(MonsterFile, RefusalsAndClamps)
{
    auto badMagic = WriteMonsterFile(Sample());
    // One wrong byte among the four of the magic is enough for a refusal.
    badMagic[3] = 2;
    EXPECT_FALSE(ReadMonsterFile(badMagic, "m"));

    // The count is read as signed: FF FF is refused as -1, not taken as 65535 sounds.
    EXPECT_FALSE(ReadMonsterFile(WithCountAfterFirstName(-1), "negative count"));

    MonsterDef traversal = Sample();
    // The writer lets such names through, so the refusal is the reader's. Backslashes are tried in
    // a sprite name and a forward slash in a sound name.
    traversal.blocks[2].sprite = "..\\..\\secret";
    EXPECT_FALSE(ReadMonsterFile(WriteMonsterFile(traversal), "m"));
    MonsterDef soundPath = Sample();
    soundPath.blocks[1].sounds = {"../x.wav"};
    EXPECT_FALSE(ReadMonsterFile(WriteMonsterFile(soundPath), "m"));

    MonsterDef zeroDelay = Sample();
    // A zero delay does not cost the whole file: it is read as 1.
    zeroDelay.blocks[4].delay = 0;
    const auto clamped = ReadMonsterFile(WriteMonsterFile(zeroDelay), "m");
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->blocks[4].delay, 1);
}

TEST(MonsterFile, LongListsKeepTwentyAndStayInStep)
{
    // 25 sounds in the wander block: the writer cuts at 20, so build the bytes by hand.
    MonsterDef d = Sample();
    // With no sounds the block's list is just a two-byte zero count, which the erase below takes
    // out before the handmade list goes in at the same place.
    d.blocks[0].sounds.clear();
    auto bytes = WriteMonsterFile(d);
    const size_t at = 4 + 24 + 8 + 1 + d.blocks[0].sprite.size();
    std::vector<uint8_t> sounds{25, 0};
    for (int i = 0; i < 25; ++i) {
        const std::string s = "s" + std::to_string(i);
        // Each name is a length byte followed by its characters, with no terminator.
        sounds.push_back(static_cast<uint8_t>(s.size()));
        sounds.insert(sounds.end(), s.begin(), s.end());
    }
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 2));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), sounds.begin(), sounds.end());
    const auto read = ReadMonsterFile(bytes, "m");
    ASSERT_TRUE(read);
    // The first twenty are kept, s0 to s19; s20 to s24 must still be read past, or the fields
    // after them would come from the wrong bytes.
    EXPECT_EQ(read->blocks[0].sounds.size(), 20u);
    EXPECT_EQ(read->blocks[0].sounds.back(), "s19");
    EXPECT_EQ(read->startBehaviour, 5); // the rest of the file was read in step
}

TEST(MonsterList, LinesStopAtAnEmptyOrSpaceLineAndUnsafeNamesAreSkipped)
{
    // The carriage return is dropped from the first name, the path upwards is skipped without
    // ending the list, and the line holding one space ends it before later.monster.
    const std::string text = "slime.monster\r\n../evil.monster\nbeetle.monster\n \nlater.monster\n";
    const auto names = ParseMonsterList(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "l");
    EXPECT_EQ(names, (std::vector<std::string>{"slime.monster", "beetle.monster"}));
}

TEST(MonsterList, DuplicatesLoadOnceAndTheEleventhIsDropped)
{
    std::map<std::string, int> reads;
    // Names compare without regard to case, so A.monster adds nothing. Entries count from 1: a is
    // 1 and m0 to m8 are 2 to 10, which fills the list; m9 and m10 find no room.
    std::string list = "a.monster\nA.monster\n";
    for (int i = 0; i < 11; ++i)
        list += "m" + std::to_string(i) + ".monster\n";
    TMonstList monsters([&](std::string_view name) -> std::optional<std::vector<uint8_t>> {
        ++reads[std::string(name)];
        if (name == "Monsters\\fields.mst")
            return std::vector<uint8_t>(list.begin(), list.end());
        if (name == "Monsters\\m3.monster")
            return std::nullopt;
        return std::vector<uint8_t>{1, 2, static_cast<uint8_t>(name.size())};
    });
    ASSERT_TRUE(monsters.LoadList("fields.mst"));
    EXPECT_EQ(reads["Monsters\\a.monster"], 1);
    EXPECT_EQ(reads["Monsters\\A.monster"], 0);
    // The next free entry, one past the ten in use.
    EXPECT_EQ(monsters.NextEntry(), 11);
    EXPECT_EQ(monsters.FindName("A.MONSTER"), 1);
    EXPECT_EQ(monsters.FindName("m8.monster"), 10);
    // Zero means not found, which is why no monster has entry 0.
    EXPECT_EQ(monsters.FindName("m9.monster"), 0);
    // Uses count because indexing the map would itself add the key. A dropped name is not even
    // read.
    EXPECT_EQ(reads.count("Monsters\\m9.monster"), 0u);
    EXPECT_TRUE(monsters.FileOf(monsters.FindName("m3.monster")).empty()); // missing: kept without bytes
    EXPECT_EQ(monsters.FileOf(1).size(), 3u);
    EXPECT_TRUE(monsters.FileOf(11).empty());
    EXPECT_TRUE(monsters.FileOf(0).empty());
    // The stub would hand back bytes for this name, so the refusal does not come from a missing
    // file.
    EXPECT_FALSE(monsters.LoadList("..\\x.mst"));
    monsters.resetlist();
    EXPECT_EQ(monsters.NextEntry(), 1);
    EXPECT_EQ(monsters.FindName("a.monster"), 0);
}

} // namespace tarvek
