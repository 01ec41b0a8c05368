// Letter case of names: only A to Z fold, whatever the locale or the bytes around them.

#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

namespace tarvek {

TEST(AsciiCase, OnlyTheLettersAToZFold)
{
    struct Case {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"Art16\\Letter.VSP", "art16\\letter.vsp", true},
        {"TRUE", "true", true},
        {"", "", true},
        {"true", "trues", false},
        // Neighbours of the letters are 32 apart too, but are no letters.
        {"@[\\]^_", "`{|}~\x7f", false},
        // Bytes above ASCII (here a UTF-8 e acute and E acute) stay as they are.
        {"caf\xc3\xa9", "CAF\xc3\x89", false},
        {"caf\xc3\xa9", "CAF\xc3\xa9", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsIgnoreCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
    EXPECT_EQ(LowerAscii(std::string_view("Maps_N_Levels.STUFF @[Z]")), "maps_n_levels.stuff @[z]");
    EXPECT_EQ(LowerAscii(std::string_view("\xc3\x89")), "\xc3\x89");
}

} // namespace tarvek
