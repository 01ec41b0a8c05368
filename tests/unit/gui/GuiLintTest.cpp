/*
 * Lints one script text twice and checks the messages by wording, line and severity. The first
 * pass gets no data folder and so judges the text alone. The second gets a temporary folder
 * holding one of the two pictures the script names, so only the other may be reported. Lines count
 * from 1 through the whole text, across both screens.
 */
#include "gui/GuiLint.h"
#include "media/MediaFixtures.h"
#include "media/TextLines.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tarvek;

namespace {
// The result points into the caller's vector, so it is good only until that vector is assigned
// again; null means no message holds the text.
const GuiMessage* Find(const std::vector<GuiMessage>& messages, std::string_view text)
{
    for (const GuiMessage& m : messages)
        if (m.text.find(text) != std::string::npos)
            return &m;
    return nullptr;
}
} // namespace

TEST(GuiLint, ReportsEveryScreenWithLines)
{
    const char* script = "[A]\n"
                         "[BUTTON]\nNAME=X\nCOLOUR=1\nBEFORECLICKVSP=\"here.vsp\"\n[END]\n"
                         "[END]\n"
                         "[B]\n"
                         "[BUTTON]\nNAME=Y\nBEFORECLICKVSP=\"gone.vsp\"\n[END]\n"
                         "[TEXTBOX]\nNAME=y\nFONT=NOFONT\n[END]\n"
                         "[END]\n";
    const auto lines = SplitLines(std::string_view(script));

    auto messages = LintGuiScript(lines, {});
    const GuiMessage* unknown = Find(messages, "COLOUR");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->line, 4);
    EXPECT_FALSE(unknown->error);
    // Y and y count as one name. Both lines are those of the section headers, [BUTTON] at 9 and
    // [TEXTBOX] at 13, not of the NAME keys.
    const GuiMessage* twice = Find(messages, "used already at line 9");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->line, 13);
    EXPECT_TRUE(twice->error);
    ASSERT_TRUE(Find(messages, "NOFONT"));
    EXPECT_TRUE(Find(messages, "NOFONT")->error);
    EXPECT_FALSE(Find(messages, "GONE.VSP")); // no data folder: files are not checked

    const auto dir = std::filesystem::temp_directory_path() / ("gui-lint-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The disk says HERE.vsp and the script here.vsp, so the lookup has to ignore case.
        // Leaving the inner block closes the file before the lint looks for it.
        std::ofstream out(dir / "HERE.vsp", std::ios::binary);
        const auto bytes = fixtures::Vsp({fixtures::Solid(2, 2, 1)});
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    GuiLintOptions options;
    options.dataDir = dir;
    messages = LintGuiScript(lines, options);
    // Removed before the checks, since a failed ASSERT leaves the test at once.
    std::filesystem::remove_all(dir);
    const GuiMessage* gone = Find(messages, "GONE.VSP");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->line, 11);
    EXPECT_TRUE(gone->error);
    EXPECT_FALSE(Find(messages, "HERE.VSP"));
}
