#include "media/Display.h"
#include "media/Input.h"
#include "shell/MenuMouse.h"
#include "shell/ScreenshotKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tarvek {
namespace {

TEST(MenuMouse, RowsStartALittleAboveTheirText)
{
    struct Case {
        int32_t x, y, row;
    };
    // Rows of 35 pixels from a text line at 270, five of them (the main menu).
    const Case cases[] = {
        {300, 263, -1}, {300, 264, 0}, {300, 270, 0}, {300, 298, 0}, {300, 299, 1},
        {300, 404, 4},  {300, 438, 4}, {300, 439, -1}, {99, 280, -1}, {620, 280, -1}, {619, 280, 0}, {100, 280, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuRowAt(c.x, c.y, 270, 35, 5), c.row) << c.x << "," << c.y;
    EXPECT_EQ(MenuRowAt(300, 300, 270, 0, 5), -1);
}

TEST(MenuMouse, OnlyAMovePointsAndAClickIsTakenOnce)
{
    // Each read follows the menu's own flip, as in the menus.
    auto read = [] {
        Flip();
        return ReadMenuMouse(270, 35, 5);
    };
    gMouse = {};
    read(); // the first read only learns where the pointer rests
    gMouse.x = 300;
    gMouse.y = 345;
    EXPECT_EQ(read().hover, 2);
    EXPECT_EQ(read().hover, -1) << "a resting pointer leaves the cursor to the keys";
    ++gMouse.presses;
    EXPECT_EQ(read().clicked, 2);
    EXPECT_EQ(read().clicked, -1) << "one press, one click";
    // A press made while something else ran (the title, the game) chooses nothing in the menu.
    ++gMouse.presses;
    Flip();
    Flip();
    EXPECT_EQ(ReadMenuMouse(270, 35, 5).clicked, -1);
    EXPECT_EQ(read().clicked, -1);
    gMouse = {};
}

TEST(ScreenshotKey, PicturesFolderFromTheEnvironmentAndFreshNames)
{
    const char* old = std::getenv("XDG_PICTURES_DIR");
    const std::string saved = old ? old : "";
    const auto dir = std::filesystem::temp_directory_path() / "tarvek-shots-test";
    std::filesystem::remove_all(dir);
    setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
    EXPECT_EQ(ScreenshotFolder(), dir / "tarvek");
    std::filesystem::create_directories(dir);
    EXPECT_EQ(FreeScreenshotName(dir, "20270105-031500"), dir / "tarvek-20270105-031500.png");
    std::ofstream(dir / "tarvek-20270105-031500.png") << "x";
    std::ofstream(dir / "tarvek-20270105-031500-2.png") << "x";
    EXPECT_EQ(FreeScreenshotName(dir, "20270105-031500"), dir / "tarvek-20270105-031500-3.png")
        << "a second shot in the same second never overwrites the first";
    std::filesystem::remove_all(dir);
    if (old)
        setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_PICTURES_DIR");
}

} // namespace
} // namespace tarvek
