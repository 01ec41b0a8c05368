/*
 * Checks the in-memory file that media loaders read from: little-endian values, what happens at
 * and past the end, and seeking. The last test covers loading such a file by name from the data
 * folder that DataFolderTest sets up.
 */
#include "media/MemFile.h"

#include "media/MediaFixtures.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

TEST(MemFile, ReadsInOrderAndEndsRightAfterTheLastByte)
{
    tmemfile file({1, 2, 3, 4, 5, 0x78, 0x56, 0x34, 0x12});
    uint8_t block[3] = {};
    EXPECT_EQ(file.ReadBlock(block), 3u);
    EXPECT_EQ(block[2], 3);
    uint16_t word = 0;
    EXPECT_TRUE(file.ReadU16(word));
    EXPECT_EQ(word, 0x0504);
    EXPECT_FALSE(file.AtEnd());
    int32_t value = 0;
    EXPECT_TRUE(file.ReadI32(value));
    EXPECT_EQ(value, 0x12345678);
    // The end is reported as soon as the last byte is taken, without a failed read first.
    EXPECT_TRUE(file.AtEnd());
    EXPECT_FALSE(file.Failed());
}

TEST(MemFile, ReadsPastTheEndAreZeroFilledAndFlagged)
{
    tmemfile file({9, 8, 7});
    ASSERT_TRUE(file.SetPosition(1));
    uint8_t block[5] = {1, 1, 1, 1, 1};
    EXPECT_EQ(file.ReadBlock(block), 2u);
    // Two bytes were left from position 1. The rest of the block is overwritten with zeros, so
    // none of the old 1s remain.
    EXPECT_EQ(std::vector<uint8_t>(block, block + 5), (std::vector<uint8_t>{8, 7, 0, 0, 0}));
    EXPECT_TRUE(file.Failed());
    EXPECT_TRUE(file.AtEnd());

    tmemfile shortInt({1, 2});
    int32_t value = 99;
    EXPECT_FALSE(shortInt.ReadI32(value));
    // A value cut short becomes 0, not the 0x0201 its two bytes would give.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(shortInt.Failed());
}

TEST(MemFile, Positions)
{
    tmemfile file({1, 2, 3});
    EXPECT_FALSE(file.SetPosition(-1));
    EXPECT_TRUE(file.Failed());
    // Seeking past the end is allowed, unlike a negative position; it is the read there that
    // fails. Moving back makes reading work again despite the earlier failures.
    EXPECT_TRUE(file.SetPosition(10));
    EXPECT_TRUE(file.AtEnd());
    uint8_t byte = 5;
    EXPECT_FALSE(file.ReadU8(byte));
    EXPECT_TRUE(file.SetPosition(2));
    EXPECT_TRUE(file.ReadU8(byte));
    EXPECT_EQ(byte, 3);
    tmemfile empty({});
    EXPECT_TRUE(empty.AtEnd());
}

class MemFileData : public fixtures::DataFolderTest {};

TEST_F(MemFileData, LoadsFilesOfTheDataFolder)
{
    fixtures::WriteFile(data() / "Monsters" / "Rat.monster", {1, 2, 3});
    // Neither the case nor the backslash matches the stored path, yet the file is found.
    auto file = LoadMemoryFile("monsters\\rat.MONSTER");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 3u);
    EXPECT_EQ(file->Position(), 0u);
    EXPECT_FALSE(LoadMemoryFile("Monsters\\missing.monster"));
    EXPECT_FALSE(LoadMemoryFile("Monsters"));
    EXPECT_FALSE(LoadMemoryFileAt(data() / "Monsters")) << "a folder is no file";
}

} // namespace

} // namespace tarvek
