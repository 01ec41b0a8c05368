#include "screens/PuzzleBoard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace tarvek {
namespace {

// A generator of the game's shape: random(n) in 0..n-1, from a seeded engine.
struct Seeded {
    explicit Seeded(uint32_t seed) : engine(seed) {}
    int32_t operator()(int32_t n) { return n <= 0 ? 0 : static_cast<int32_t>(engine() % static_cast<uint32_t>(n)); }
    std::mt19937 engine;
};

// Clicks the middle of a place's half.
bool ClickHalf(PuzzleBoard& b, int32_t place, bool top)
{
    const PuzzlePlace& p = PuzzleBoard::Places()[static_cast<size_t>(place)];
    return b.Click(p.x + 56, p.y + (top ? 28 : 85));
}

TEST(PuzzleBoard, AShuffleNeverMovesTheLastTwoPlacesAndTheHolesStartAt15)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        PuzzleBoard b;
        Seeded random(seed);
        b.Shuffle(std::ref(random));
        EXPECT_EQ(b.Top(14), 14);
        EXPECT_EQ(b.Bottom(14), 14);
        EXPECT_EQ(b.Top(15), PuzzleBoard::kHole);
        EXPECT_EQ(b.Bottom(15), PuzzleBoard::kHole);
        EXPECT_EQ(b.TopHole(), 15);
        EXPECT_EQ(b.BottomHole(), 15);
    }
}

TEST(PuzzleBoard, EveryShuffleCanBeSolvedByTradingHalvesWithTheHole)
{
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        PuzzleBoard b;
        Seeded random(seed);
        b.Shuffle(std::ref(random));
        for (bool top : {true, false}) {
            auto piece = [&](int32_t place) { return top ? b.Top(place) : b.Bottom(place); };
            auto hole = [&] { return top ? b.TopHole() : b.BottomHole(); };
            for (int guard = 0; guard < 64; ++guard) {
                int32_t target = -1;
                if (hole() != 15) {
                    for (int32_t p = 0; p < 16; ++p)
                        if (piece(p) == hole())
                            target = p;
                } else {
                    for (int32_t p = 0; p < 16 && target < 0; ++p)
                        if (piece(p) != p)
                            target = p;
                }
                if (target < 0)
                    break;
                ASSERT_TRUE(ClickHalf(b, target, top));
            }
        }
        EXPECT_TRUE(b.Solved()) << "seed " << seed;
    }
}

TEST(PuzzleBoard, AClickTradesOnlyTheHalfUnderIt)
{
    PuzzleBoard b;
    EXPECT_TRUE(ClickHalf(b, 3, true));
    EXPECT_EQ(b.Top(15), 3);
    EXPECT_EQ(b.Top(3), PuzzleBoard::kHole);
    EXPECT_EQ(b.TopHole(), 3);
    EXPECT_EQ(b.Bottom(3), 3) << "the bottom half stays";
    // Any half trades with the hole of its kind, however far away.
    EXPECT_TRUE(ClickHalf(b, 0, true));
    EXPECT_EQ(b.Top(3), 0);
    EXPECT_EQ(b.TopHole(), 0);
    // The edges count strictly: the place's own border and the gap between halves are no half.
    // (Place 8 stands apart from the others, which overlap their neighbours' edges.)
    const PuzzlePlace& p = PuzzleBoard::Places()[8];
    for (auto [x, y] : {std::pair{p.x, p.y + 20}, std::pair{p.x + 113, p.y + 20}, std::pair{p.x + 50, p.y},
                        std::pair{p.x + 50, p.y + 56}, std::pair{p.x + 50, p.y + 57}, std::pair{p.x + 50, p.y + 113},
                        std::pair{600, 450}})
        EXPECT_FALSE(b.Click(x, y)) << x << "," << y;
    EXPECT_TRUE(b.Click(p.x + 1, p.y + 1));
    EXPECT_TRUE(b.Click(p.x + 112, p.y + 112)) << "the bottom half's far corner";
}

TEST(PuzzleBoard, HalvesThatLookAlikeMayStandInForEachOther)
{
    struct Case {
        const char* what;
        bool top;
        int32_t a, b;
        bool solved;
    };
    const Case cases[] = {
        {"top 2 and 11", true, 2, 11, true},
        {"top 4 and 10", true, 4, 10, true},
        {"bottom 5 and 8", false, 5, 8, true},
        {"bottom 6 and 9", false, 6, 9, true},
        {"bottom 4 and 10", false, 4, 10, true},
        {"top 5 and 8 (alike only below)", true, 5, 8, false},
        {"bottom 2 and 11 (alike only above)", false, 2, 11, false},
        {"top 0 and 1", true, 0, 1, false},
        {"piece 0 and the hole", true, 0, 15, false},
    };
    for (const Case& c : cases) {
        PuzzleBoard b;
        // Trade a and b through the hole: a to the hole, b to a, the hole's piece... back to 15.
        if (c.b == 15) {
            ClickHalf(b, c.a, c.top);
        } else {
            ClickHalf(b, c.a, c.top);
            ClickHalf(b, c.b, c.top);
            ClickHalf(b, 15, c.top);
        }
        EXPECT_EQ(b.Solved(), c.solved) << c.what;
    }
}

TEST(PuzzleBoard, TheCursorWalksThePlacesAndTheirHalves)
{
    PuzzleBoard b;
    EXPECT_EQ(b.Cursor(), 0);
    EXPECT_EQ(b.PointerX(), 75);
    EXPECT_EQ(b.PointerY(), 45);
    b.MoveLeft();
    EXPECT_EQ(b.Cursor(), 15) << "left of 0 wraps to 15";
    b.MoveRight();
    EXPECT_EQ(b.Cursor(), 0);
    // Up from the top half of place 0: nothing lies above, so the bottom half of place 0.
    b.MoveUp();
    EXPECT_EQ(b.Cursor(), 0);
    EXPECT_FALSE(b.CursorOnTop());
    EXPECT_EQ(b.PointerY(), 10 + 35 + 57);
    // Down from a bottom half goes to the place below's top half.
    b.MoveDown();
    EXPECT_EQ(b.Cursor(), 4);
    EXPECT_TRUE(b.CursorOnTop());
    struct Step {
        int32_t from, above, below;
    };
    // Places less than 15 pixels apart across count as one column.
    const Step steps[] = {{0, 0, 4}, {4, 0, 9}, {9, 4, 13}, {10, 5, 14}, {14, 10, 15}, {8, 0, 15}, {15, 0, 15}};
    for (const Step& s : steps) {
        EXPECT_EQ(PuzzleBoard::PlaceAbove(s.from), s.above) << s.from;
        EXPECT_EQ(PuzzleBoard::PlaceBelow(s.from), s.below) << s.from;
    }
}

TEST(PuzzleBoard, RestoreAndTheNumbersLine)
{
    PuzzleBoard b;
    Seeded random(7);
    b.Shuffle(std::ref(random));
    b.Restore();
    EXPECT_TRUE(b.Solved());
    EXPECT_EQ(PuzzleBoard().Numbers().substr(0, 12), "0,0 1,1 2,2 ");
    EXPECT_EQ(PuzzleBoard().Numbers().substr(PuzzleBoard().Numbers().size() - 5), "14,14");
}

} // namespace
} // namespace tarvek
