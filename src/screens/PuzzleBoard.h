#pragma once
// The picture puzzle's board: 16 places, each with a top and a bottom half. Pieces 0 to 14 of
// each kind start in their own places and place 15 holds the hole of each kind; a click swaps
// the half under it with the hole of its kind, anywhere on the board. The board knows nothing of
// pictures or keys: the puzzle screen draws it and feeds it moves.
//
// Places (x, y) are the top halves' corners; a bottom half lies 57 pixels lower.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tarvek {

struct PuzzlePlace {
    int32_t x;
    int32_t y;
};

class PuzzleBoard {
public:
    static constexpr int32_t kPlaces = 16;
    static constexpr int32_t kHole = 15;         // the place both holes start in
    static constexpr int32_t kPlaceWidth = 113;
    static constexpr int32_t kBottomOffset = 57;

    static const std::array<PuzzlePlace, kPlaces>& Places();

    PuzzleBoard(); // solved, holes at place 15, cursor on place 0's top half

    // n = 30 + random(30) times: swap the top halves of two places drawn from 0 to 13, then the
    // bottom halves of two others. Places 14 and 15 never move. Every arrangement is solvable,
    // since any half can trade places with its hole: the shuffle needs no parity rule.
    void Shuffle(const std::function<int32_t(int32_t)>& random);

    // The piece number in a place: 0 to 14, or kHole for the empty half.
    int32_t Top(int32_t place) const { return top_[static_cast<size_t>(place)]; }
    int32_t Bottom(int32_t place) const { return bottom_[static_cast<size_t>(place)]; }
    int32_t TopHole() const { return topHole_; }
    int32_t BottomHole() const { return bottomHole_; }

    // The cursor: a place and a half, and the pointer it stands for.
    int32_t Cursor() const { return cursor_; }
    bool CursorOnTop() const { return onTop_; }
    int32_t PointerX() const { return pointerX_; }
    int32_t PointerY() const { return pointerY_; }
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    // A mouse press puts the pointer where it is (the cursor's place stays).
    void SetPointer(int32_t x, int32_t y);

    // Swaps the half under the pointer with the hole of its kind; false when it is over no half.
    bool Click();
    bool Click(int32_t x, int32_t y);

    // Whether the picture looks whole: each half in its place, except the halves whose pictures
    // are alike (top 2 and 11, bottom 5 and 8, bottom 6 and 9, and 4 and 10 of both kinds),
    // which may stand in for each other. The hole is a number of its own, so a board where
    // piece 0 and the hole traded places is not taken for solved.
    bool Solved() const;
    // Puts every piece back in its place (the holes keep the places they have).
    void Restore();
    // "top,bottom" for places 0 to 14, separated by blanks.
    std::string Numbers() const;

    // The place above (the greatest y still above, among places less than 15 pixels to either
    // side), 0 when there is none; the place below likewise, 15 when there is none.
    static int32_t PlaceAbove(int32_t place);
    static int32_t PlaceBelow(int32_t place);

private:
    void Point();

    std::array<int32_t, kPlaces> top_{};
    std::array<int32_t, kPlaces> bottom_{};
    int32_t topHole_ = kHole;
    int32_t bottomHole_ = kHole;
    int32_t cursor_ = 0;
    bool onTop_ = true;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
};

} // namespace tarvek
