// Finding a level's block in the level table, and whether the table can start a hero.

#include "actors/hero/Player.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

std::vector<std::string> Block(int level, int hp)
{
    // A block is seven lines, so in a table that opens with level 1 the block of level 2 begins at
    // index 7.
    return {"lvl: " + std::to_string(level), "def: 1", "att: 2", "hp: " + std::to_string(hp), "mp: 3", "str: 4",
            "next: 100"};
}

TEST(LevelTable, BlocksAreFoundByTheirLevelLine)
{
    std::vector<std::string> table = Block(1, 20);
    const auto two = Block(2, 30);
    table.insert(table.end(), two.begin(), two.end());
    // Level 3 has its lvl line, at index 14, but not a whole block, so the search must find
    // nothing.
    table.push_back("lvl: 3");
    table.push_back("def: 9"); // cut short
    struct Case {
        int32_t level;
        std::optional<size_t> at;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 7}, Case{3, std::nullopt}, Case{4, std::nullopt}, Case{0, std::nullopt}})
        EXPECT_EQ(FindLevelBlock(table, c.level), c.at) << c.level;
    EXPECT_EQ(FindLevelBlock({}, 1), std::nullopt);

    // A start needs a level 1 block with hp above zero; the cut block of level 3 further down does
    // not spoil the table.
    EXPECT_TRUE(LevelTableStartsTheHero(table));
    EXPECT_TRUE(LevelTableStartsTheHero(Block(1, 1)));
    EXPECT_FALSE(LevelTableStartsTheHero(Block(1, 0)));
    EXPECT_FALSE(LevelTableStartsTheHero(Block(1, -5)));
    EXPECT_FALSE(LevelTableStartsTheHero(Block(2, 30)));
    EXPECT_FALSE(LevelTableStartsTheHero({}));
}

} // namespace

} // namespace tarvek
