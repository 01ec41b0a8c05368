/*
 * Compares a small frame with a stored PNG and checks both the verdict and the files left behind.
 * Each test first needs a golden picture, which it makes by calling CheckGoldenPicture with the
 * fourth argument, updating, set to true; later calls with false compare against it. Results go to
 * the test's own temporary folder, removed after each test.
 */
#include "harness/GoldenPicture.h"

#include "platform/Screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

class GoldenPicture : public ::testing::Test {
protected:
    // Each test starts from a plain green frame of 8 x 6, so a single changed pixel stands out.
    // The process id in the folder name keeps parallel runs apart.
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tarvek-golden-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        CreateImage(frame_, 8, 6);
        FillImage(frame_, 0x07E0);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    Image frame_;
};

TEST_F(GoldenPicture, MissingGoldenFailsUnlessUpdating)
{
    // The subfolder "golden" does not exist yet, so updating has to create it as well.
    fs::path golden = dir_ / "golden" / "menu.png";
    GoldenResult r = CheckGoldenPicture(golden, frame_, false, false, dir_);
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("TARVEK_UPDATE_GOLDEN"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "menu.actual.png"));
    EXPECT_FALSE(fs::exists(golden));

    r = CheckGoldenPicture(golden, frame_, false, true, dir_);
    EXPECT_TRUE(r.matches);
    EXPECT_TRUE(fs::exists(golden));
    EXPECT_TRUE(CheckGoldenPicture(golden, frame_, false, false, dir_).matches) << "the written picture matches";
}

TEST_F(GoldenPicture, DifferenceIsCountedLocatedAndDrawn)
{
    fs::path golden = dir_ / "title.png";
    ASSERT_TRUE(CheckGoldenPicture(golden, frame_, false, true, dir_).matches);
    // Two opposite corners are changed, so the box in the message has to span both, with its end
    // points included.
    frame_.at(2, 1) = 0xF800;
    frame_.at(5, 4) = 0xF800;
    GoldenResult r = CheckGoldenPicture(golden, frame_, false, false, dir_);
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("2 pixels differ"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("(2,1)-(5,4)"), std::string::npos) << r.message;
    std::vector<uint8_t> diff;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadRgbPng((dir_ / "title.diff.png").string(), diff, w, h));
    ASSERT_EQ(w, 8);
    // Three bytes a pixel and 8 pixels a row put the red byte of pixel (2,1) at (8 + 2) * 3 = 30.
    // Index 1 below is the green byte of pixel (0,0), which was full green in the frame.
    size_t changed = (1 * 8 + 2) * 3;
    EXPECT_EQ(diff[changed], 255);
    EXPECT_EQ(diff[changed + 1], 0);
    EXPECT_LT(diff[1], 255) << "unchanged pixels are dimmed";
}

TEST_F(GoldenPicture, SizeMismatchAndNoFrame)
{
    fs::path golden = dir_ / "a.png";
    ASSERT_TRUE(CheckGoldenPicture(golden, frame_, false, true, dir_).matches);
    Image other;
    CreateImage(other, 4, 4);
    GoldenResult r = CheckGoldenPicture(golden, other, false, false, dir_);
    EXPECT_FALSE(r.matches);
    // The message has to name the golden picture's size, not just that of the 4 x 4 frame.
    EXPECT_NE(r.message.find("8 x 6"), std::string::npos) << r.message;
    EXPECT_FALSE(CheckGoldenPicture(golden, Image{}, false, false, dir_).matches);
}

} // namespace

} // namespace tarvek
