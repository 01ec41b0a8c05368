/*
 * Keeps two arrays that map each place to the piece number in it, one per half, and an index for
 * each hole. Click is what moves pieces in play: it swaps the numbers and updates the hole's index
 * together. The cursor moves by place and half, and Point turns it into the pointer coordinates
 * that Click without arguments uses. Solved compares the numbers with the places.
 */
#include "screens/PuzzleBoard.h"

#include <cstdlib>
#include <utility>

namespace tarvek {

namespace {

constexpr std::array<PuzzlePlace, PuzzleBoard::kPlaces> kPlaceTable{{
    {10, 10}, {124, 10}, {250, 10}, {364, 10},      // the top row
    {10, 118}, {124, 118}, {250, 118}, {364, 118}, {478, 118},
    {10, 226}, {136, 226}, {250, 226}, {364, 226},
    {10, 334}, {124, 334}, {300, 334},
}};

// Input that changes the cursor moves the pointer to the middle of the chosen half.
constexpr int32_t kPointerDx = 65;
constexpr int32_t kPointerDy = 35;

using Pieces = std::array<int32_t, PuzzleBoard::kPlaces>;

// Each place holds its own number, except where two halves look alike and may swap.
bool HalvesInPlace(const Pieces& pieces, std::initializer_list<std::pair<int32_t, int32_t>> alike)
{
    for (int32_t place = 0; place < PuzzleBoard::kPlaces; ++place) {
        if (place == 4 || place == 10)
            continue;
        const int32_t piece = pieces[static_cast<size_t>(place)];
        if (piece == place)
            continue;
        // With the pair {2, 11}, piece 11 in place 2 passes; place 11 then needs piece 2, as piece
        // 11 is taken.
        bool twin = false;
        for (const auto& [a, b] : alike)
            twin = twin || (place == a && piece == b) || (place == b && piece == a);
        if (!twin)
            return false;
    }
    // Each number occurs once, so both places pass only when they hold 4 and 10, in either order.
    for (int32_t place : {4, 10}) {
        const int32_t piece = pieces[static_cast<size_t>(place)];
        if (piece != 4 && piece != 10)
            return false;
    }
    return true;
}

} // namespace

const std::array<PuzzlePlace, PuzzleBoard::kPlaces>& PuzzleBoard::Places() { return kPlaceTable; }

PuzzleBoard::PuzzleBoard()
{
    Restore();
    Point();
}

void PuzzleBoard::Restore()
{
    for (int32_t i = 0; i < kPlaces; ++i) {
        top_[static_cast<size_t>(i)] = i;
        bottom_[static_cast<size_t>(i)] = i;
    }
}

// The hole indexes are not updated here, so both holes must still be in place 15, out of reach of
// the draws. Drawing the same place twice swaps nothing.
void PuzzleBoard::Shuffle(const std::function<int32_t(int32_t)>& random)
{
    const int32_t swaps = 30 + random(30);
    for (int32_t n = 0; n < swaps; ++n) {
        const auto a = static_cast<size_t>(random(14));
        const auto b = static_cast<size_t>(random(14));
        std::swap(top_[a], top_[b]);
        const auto c = static_cast<size_t>(random(14));
        const auto d = static_cast<size_t>(random(14));
        std::swap(bottom_[c], bottom_[d]);
    }
}

void PuzzleBoard::Point()
{
    // Place 5's bottom half gives 124 + 65 = 189 and 118 + 35 + 57 = 210, inside the area Click
    // tests for that half.
    const PuzzlePlace& p = kPlaceTable[static_cast<size_t>(cursor_)];
    pointerX_ = p.x + kPointerDx;
    pointerY_ = p.y + kPointerDy + (onTop_ ? 0 : kBottomOffset);
}

void PuzzleBoard::MoveLeft()
{
    // Steps follow the place numbers, not the rows: left from place 4 goes to place 3, at the end
    // of the top row.
    cursor_ = cursor_ == 0 ? kPlaces - 1 : cursor_ - 1;
    Point();
}

void PuzzleBoard::MoveRight()
{
    cursor_ = cursor_ == kPlaces - 1 ? 0 : cursor_ + 1;
    Point();
}

// Up alternates between the halves: place 9's bottom leads to its top, then to the bottom of place
// 4. From a top half in the top row it leads to place 0's bottom.
void PuzzleBoard::MoveUp()
{
    if (onTop_) {
        cursor_ = PlaceAbove(cursor_);
        onTop_ = false;
    } else {
        onTop_ = true;
    }
    Point();
}

void PuzzleBoard::MoveDown()
{
    if (onTop_) {
        onTop_ = false;
    } else {
        cursor_ = PlaceBelow(cursor_);
        onTop_ = true;
    }
    Point();
}

int32_t PuzzleBoard::PlaceAbove(int32_t place)
{
    const PuzzlePlace& from = kPlaceTable[static_cast<size_t>(place)];
    int32_t best = -1;
    for (int32_t i = 0; i < kPlaces; ++i) {
        const PuzzlePlace& p = kPlaceTable[static_cast<size_t>(i)];
        // The tolerance lets place 10 (x 136) count as above place 14 (x 124), where its greater y
        // beats places 1 and 5.
        if (std::abs(p.x - from.x) < 15 && p.y < from.y && (best < 0 || p.y > kPlaceTable[static_cast<size_t>(best)].y))
            best = i;
    }
    return best < 0 ? 0 : best;
}

int32_t PuzzleBoard::PlaceBelow(int32_t place)
{
    const PuzzlePlace& from = kPlaceTable[static_cast<size_t>(place)];
    int32_t best = -1;
    for (int32_t i = 0; i < kPlaces; ++i) {
        const PuzzlePlace& p = kPlaceTable[static_cast<size_t>(i)];
        if (std::abs(p.x - from.x) < 15 && p.y > from.y && (best < 0 || p.y < kPlaceTable[static_cast<size_t>(best)].y))
            best = i;
    }
    return best < 0 ? kPlaces - 1 : best;
}

void PuzzleBoard::SetPointer(int32_t x, int32_t y)
{
    pointerX_ = x;
    pointerY_ = y;
}

bool PuzzleBoard::Click() { return Click(pointerX_, pointerY_); }

bool PuzzleBoard::Click(int32_t x, int32_t y)
{
    bool swapped = false;
    for (int32_t i = 0; i < kPlaces; ++i) {
        const PuzzlePlace& p = kPlaceTable[static_cast<size_t>(i)];
        // The edges belong to no half: place 0 takes x 11 to 122, with y 11 to 65 for the top and
        // 68 to 122 for the bottom.
        if (x <= p.x || x >= p.x + kPlaceWidth)
            continue;
        if (y > p.y && y < p.y + 56) {
            // The clicked half goes where the hole was. A click on the hole swaps it with itself
            // and still returns true.
            std::swap(top_[static_cast<size_t>(i)], top_[static_cast<size_t>(topHole_)]);
            topHole_ = i;
            swapped = true;
        } else if (y > p.y + kBottomOffset && y < p.y + 113) {
            std::swap(bottom_[static_cast<size_t>(i)], bottom_[static_cast<size_t>(bottomHole_)]);
            bottomHole_ = i;
            swapped = true;
        }
    }
    return swapped;
}

bool PuzzleBoard::Solved() const
{
    return HalvesInPlace(top_, {{2, 11}}) && HalvesInPlace(bottom_, {{5, 8}, {6, 9}});
}

std::string PuzzleBoard::Numbers() const
{
    std::string text;
    for (int32_t i = 0; i < kPlaces - 1; ++i) {
        if (i > 0)
            text += ' ';
        text += std::to_string(top_[static_cast<size_t>(i)]) + "," + std::to_string(bottom_[static_cast<size_t>(i)]);
    }
    return text;
}

} // namespace tarvek
