// A refused level is logged once, however often it is asked for (the hero at a map edge asks
// every step).

#include "levels/WorldFixture.h"

#include "platform/Log.h"

namespace tarvek {

namespace {

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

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
    EXPECT_EQ(Count(said, "level nomapatall refused: no map named"), 1u) << said;
    EXPECT_EQ(Count(said, "level notthere refused"), 1u) << said;
}

} // namespace

} // namespace tarvek
