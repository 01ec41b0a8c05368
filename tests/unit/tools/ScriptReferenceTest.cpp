#include "ScriptReference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvek {
namespace {

// The modders' page is the game's tables written out: a statement, event word, type word or
// header key added to the game without its prose, or a page not made again, fails here.
TEST(ScriptReference, TheShippedPageIsWhatTheGameSays)
{
    const ScriptReference ref = MakeScriptReference();
    for (const std::string& problem : ref.problems)
        ADD_FAILURE() << problem;
    const auto page = std::filesystem::path(TARVEK_SOURCE_DIR) / "docs" / "level-scripts.md";
    std::ifstream in(page);
    ASSERT_TRUE(in) << page;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), ref.markdown)
        << "docs/level-scripts.md differs from the game: make it again with "
           "'build/asan/tools/tarvek-lint --reference > docs/level-scripts.md'";
}

TEST(ScriptReference, EveryStatementAndEventWordHasItsRow)
{
    const std::string md = MakeScriptReference().markdown;
    for (const char* row : {"| `if` |", "| `name = value` |", "| `createboss` |", "| `endif` |", "| `callending` | 113 | B |",
                            "| `teleport` | 99 | A |", "| `dancer` |", "| `monsterlist` |"})
        EXPECT_NE(md.find(row), std::string::npos) << row;
}

} // namespace
} // namespace tarvek
