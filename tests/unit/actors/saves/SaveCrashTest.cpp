// A game killed at any moment while it saves leaves the save whole: the old one or the new one.

#include "actors/saves/SaveRecords.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvek {

namespace {
std::vector<uint8_t> Save(char fill)
{
    // Big enough that a write takes many system calls, so kills land inside it.
    std::vector<std::string> lines(4000, std::string(200, fill));
    return *EncodeSaveRecords(lines);
}
} // namespace

TEST(SaveCrash, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tarvek-savecrash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "game.sav";
    const std::vector<uint8_t> a = Save('a'), b = Save('b');
    ASSERT_TRUE(WriteFileAtomic(file, a));
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                WriteFileAtomic(file, i % 2 ? a : b);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 6000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto bytes = ReadWholeFile(file);
        ASSERT_TRUE(bytes) << round;
        EXPECT_TRUE(*bytes == a || *bytes == b) << "round " << round << ": " << bytes->size() << " bytes";
        ASSERT_TRUE(DecodeSaveRecords(*bytes)) << round;
    }
    fs::remove_all(dir);
}

} // namespace tarvek
