/*
 * Checks the byte form of save lines in both directions: good lines are encoded, inspected and
 * decoded again, while unfit lines and damaged bytes must give an empty result instead of a
 * partial one.
 */
#include "actors/saves/SaveRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvek {

namespace {
std::vector<uint8_t> Raw(std::initializer_list<int> bytes)
{
    std::vector<uint8_t> out;
    for (int b : bytes)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}
} // namespace

TEST(SaveRecords, LinesRoundTripAsTagFourRecords)
{
    const std::vector<std::string> lines{"320", "", std::string(255, 'x'), "name = \"a;b\""};
    const auto bytes = EncodeSaveRecords(lines);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], 4);
    EXPECT_EQ((*bytes)[1], 3);
    // A tag byte and a length byte precede each text, so the four lines take 8 + 3 + 0 + 255 + 12
    // = 278 bytes.
    EXPECT_EQ(bytes->size(), 4 * 2 + 3 + 0 + 255 + lines[3].size());
    const auto back = DecodeSaveRecords(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, lines);
}

TEST(SaveRecords, LinesARecordCannotCarryAreRefusedOnWriting)
{
    // The length has one byte, so 255 characters fit and 256 do not. The explicit 3 keeps the NUL
    // inside the last string, which would otherwise end after "a".
    for (const std::string& line : {std::string(256, 'x'), std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3)}) {
        const std::vector<std::string> lines{"1", line};
        EXPECT_FALSE(EncodeSaveRecords(lines)) << line.size();
    }
}

TEST(SaveRecords, DamagedFilesAreRefusedWhole)
{
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"another tag", Raw({4, 1, '1', 2, 1, 0})},
        {"a lone tag at the end", Raw({4, 1, '1', 4})},
        {"the length past the end", Raw({4, 1, '1', 4, 5, 'a', 'b'})},
        {"a line break inside", Raw({4, 3, 'a', '\n', 'b'})},
        {"a NUL inside", Raw({4, 2, 'a', 0})},
        {"end-of-file tag", Raw({254})},
        {"read-error tag", Raw({255, 255, 255})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeSaveRecords(c.bytes)) << c.what;
}

} // namespace tarvek
