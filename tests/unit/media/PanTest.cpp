#include "media/Display.h"
#include "media/SoundList.h"
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvek {

namespace {

struct PanCase {
    int32_t width;
    int32_t x;
    int32_t pan;
};

class PanFromXTable : public testing::TestWithParam<PanCase> {
protected:
    void TearDown() override { gDisplay.screenWidth = 640; }
};

TEST_P(PanFromXTable, Gives31PerPixelOffCentreAt640Wide)
{
    gDisplay.screenWidth = GetParam().width;
    EXPECT_EQ(PanFromX(GetParam().x), GetParam().pan);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanFromXTable,
    testing::Values(PanCase{640, 320, 0}, PanCase{640, 0, -9920}, PanCase{640, 640, 9920}, PanCase{640, 639, 9889},
        PanCase{640, 321, 31}, PanCase{640, 240, -2480},
        // Off the screen the value would pass the ends of the scale.
        PanCase{640, 1000, 10000}, PanCase{640, -300, -10000},
        // 10000 div 400 = 25 per pixel on a wider screen.
        PanCase{800, 0, -10000}, PanCase{800, 500, 2500}));

struct GainCase {
    int32_t pan;
    int left;
    int right;
};

class GainsFromPanTable : public testing::TestWithParam<GainCase> {};

TEST_P(GainsFromPanTable, AttenuatesOnlyTheFarSideInHundredthsOfADecibel)
{
    const StereoGains gains = GainsFromPan(GetParam().pan);
    EXPECT_EQ(gains.left, GetParam().left);
    EXPECT_EQ(gains.right, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Cases, GainsFromPanTable,
    testing::Values(GainCase{0, 255, 255},
        GainCase{600, 128, 255},    // 6 dB: half the amplitude
        GainCase{-600, 255, 128},
        GainCase{2200, 20, 255},    // 22 dB
        GainCase{2480, 15, 255},    // 80 pixels right of the centre
        GainCase{-2480, 255, 15},
        GainCase{31, 246, 255},     // one pixel: 0.31 dB
        GainCase{10000, 0, 255},    // 100 dB: silent
        GainCase{-10000, 255, 0},
        GainCase{21080, 0, 255},    // beyond the scale: clamped
        GainCase{-30000, 255, 0}));

TEST(GainsFromPan, FallsSteadilyAsTheSoundMovesAway)
{
    int previous = 256;
    for (int32_t pan = 0; pan <= 10000; pan += 100) {
        const StereoGains gains = GainsFromPan(pan);
        EXPECT_EQ(gains.right, 255);
        EXPECT_LE(gains.left, previous) << pan;
        previous = gains.left;
        // The far side's level in decibels matches the pan to within the 8-bit rounding.
        if (gains.left >= 16) {
            const double db = 20.0 * std::log10(gains.left / 255.0);
            EXPECT_NEAR(db, -pan / 100.0, 0.6) << pan;
        }
    }
}

}

} // namespace tarvek
