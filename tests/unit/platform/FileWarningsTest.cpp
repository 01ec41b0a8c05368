/*
 * Queues missing-file warnings with ShowFileWarning and checks what FlushFileWarnings makes of
 * them: repeats merged, one box for the rest, a long list cut short, nothing queued once they are
 * switched off. The queue and both switches are shared state, so the steps run in order inside one
 * test and each leaves the queue empty for the next.
 */
#include "platform/Log.h"
#include "platform/System.h"
#include "support/CountOf.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvek {
namespace {

TEST(FileWarnings, AWindowedRunGathersThemIntoOneBox)
{
    SetPlatformHeadless(true); // the box goes to stderr
    SetFileWarningsShown(true);
    ShowFileWarning("Graphics Warning: File gathered-a not found");
    ShowFileWarning("Sound Warning: File gathered-b not found");
    ShowFileWarning("Graphics Warning: File gathered-a not found"); // said once
    EXPECT_EQ(PendingFileWarnings(), 2u);
    testing::internal::CaptureStderr();
    FlushFileWarnings();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(out, "Tarvek: "), 1u) << "one box, not one per file:\n" << out;
    EXPECT_EQ(CountOf(out, "gathered-a"), 2u) << "the list on stderr and in the box";
    EXPECT_NE(out.find("gathered-b"), std::string::npos);
    EXPECT_EQ(PendingFileWarnings(), 0u);
    testing::internal::CaptureStderr();
    FlushFileWarnings();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing new, no box";

    // Twenty different names overrun the box: it lists 15 and sums up the rest, 20 - 15 = 5, so
    // the last name is missing from the output.
    for (int i = 0; i < 20; ++i)
        ShowFileWarning("Graphics Warning: File many-" + std::to_string(i) + " not found");
    testing::internal::CaptureStderr();
    FlushFileWarnings();
    const std::string many = testing::internal::GetCapturedStderr();
    EXPECT_NE(many.find("... and 5 more"), std::string::npos) << many;
    EXPECT_EQ(many.find("many-19"), std::string::npos) << "a box stays the size of a screen";

    SetFileWarningsShown(false);
    ShowFileWarning("Graphics Warning: File fullscreen-only not found");
    EXPECT_EQ(PendingFileWarnings(), 0u) << "full screen play only logs";
    SetPlatformHeadless(false);
}

} // namespace
} // namespace tarvek
