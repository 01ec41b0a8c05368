// A refused level is logged once, however often it is asked for (the hero at a map edge asks
// every step).

#include "levels/WorldFixture.h"

#include "platform/Log.h"
#include "support/CountOf.h"

namespace tarvek {

namespace {

TEST_F(WorldTest, ARefusedLevelIsLoggedOnceHoweverOftenItIsAskedFor)
{
    Level("nomapatall", "story = 1");
    tworld& w = World();
    const bool logWas = LogEnabled();
    SetLogEnabled(true);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(w.LoadLevel("nomapatall", 0, 0, 0, nullptr, false));
    EXPECT_FALSE(w.LoadLevel("notthere", 0, 0, 0, nullptr, false));
    const std::string said = testing::internal::GetCapturedStderr();
    SetLogEnabled(logWas);
    EXPECT_EQ(CountOf(said, "level nomapatall refused: no map named"), 1u) << said;
    EXPECT_EQ(CountOf(said, "level notthere refused"), 1u) << said;
}

} // namespace

} // namespace tarvek
