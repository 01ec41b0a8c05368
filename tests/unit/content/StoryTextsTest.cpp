#include "media/TextLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

// The story and ending screens draw the first three lines of each text in the game font at
// x = 50; 42 characters keep a line inside the picture at the sizes the font is baked.
constexpr size_t kLinesShown = 3;
constexpr size_t kMaxLineLength = 42;

const fs::path kTextDir = fs::path(TARVEK_SOURCE_DIR) / "content" / "text";

std::set<std::string> ScreenTextNames()
{
    std::set<std::string> names;
    for (int i = 1; i <= 5; ++i)
        names.insert("0" + std::to_string(i) + ".txt");
    for (int i = 1; i <= 7; ++i)
        names.insert("end0" + std::to_string(i) + ".txt");
    return names;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoryTexts, EveryScreenTextFitsItsThreeLines)
{
    for (const auto& name : ScreenTextNames()) {
        SCOPED_TRACE(name);
        const fs::path path = kTextDir / name;
        ASSERT_TRUE(fs::is_regular_file(path));
        const std::string text = ReadAll(path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "last line needs its line feed";
        EXPECT_EQ(text.find('\r'), std::string::npos) << "plain line feeds only";

        const auto lines = SplitLines(text);
        ASSERT_EQ(lines.size(), kLinesShown);
        for (const auto& line : lines) {
            SCOPED_TRACE(line);
            EXPECT_FALSE(line.empty());
            EXPECT_LE(line.size(), kMaxLineLength);
            EXPECT_NE(line.back(), ' ');
            EXPECT_NE(line.front(), ' ');
            for (unsigned char c : line)
                EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << "character code " << int(c);
        }
    }
}

TEST(StoryTexts, NoTextIsMisnamed)
{
    // A text under any other name would never be shown, and its screen would stay blank.
    const auto expected = ScreenTextNames();
    size_t found = 0;
    for (const auto& entry : fs::directory_iterator(kTextDir)) {
        if (entry.path().extension() != ".txt")
            continue;
        ++found;
        EXPECT_TRUE(expected.count(entry.path().filename().string()))
            << entry.path().filename() << " is read by no screen";
    }
    EXPECT_EQ(found, expected.size());
}

} // namespace

} // namespace tarvek
