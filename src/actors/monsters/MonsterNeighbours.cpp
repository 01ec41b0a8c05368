#include "actors/monsters/MonsterNeighbours.h"

#include "world/Kinds.h"
#include "world/tobj.h"
#include "world/tobjlist.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace tarvek {

namespace {

constexpr uint16_t kMonsterBlocker = 10;
constexpr int64_t kMaxCells = 1 << 16;
constexpr int64_t kMaxCellsPerObject = 256;

// What a monster's tests can react to besides the hero: solid objects push it, weapons hurt
// it, blockers stop it. Anything else touching it changes nothing.
bool Touchable(const tobj& o)
{
    return o.solid || o.kind == kind::HeroHit || o.kind == kind::Missile || o.kind == kMonsterBlocker;
}

// Every rectangle the tests make of an object: its centre and size, and its collision box
// stretched as the contact tests stretch it.
TRect Reach(const tobj& o)
{
    const int64_t hw = std::llabs(int64_t{o.width}) / 2;
    const int64_t hh = std::llabs(int64_t{o.height}) / 2;
    const int64_t boxLeft = std::min<int64_t>(o.box.left, o.box.right);
    const int64_t boxRight = std::max<int64_t>(o.box.left, o.box.right);
    const int64_t boxTop = std::min<int64_t>(o.box.lower, o.box.upper) - 15;
    const int64_t boxBottom = std::max<int64_t>(o.box.lower, o.box.upper) + 25;
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min() / 2,
                                                        std::numeric_limits<int32_t>::max() / 2));
    };
    return TRect{clamp(o.x + std::min(-hw, boxLeft)), clamp(o.y + std::min(-hh, boxTop)),
                 clamp(o.x + std::max(hw, boxRight)), clamp(o.y + std::max(hh, boxBottom))};
}

int32_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<int32_t>(q);
}

} // namespace

// Lives in the list from one filling to the list's next freeing; its end clears the grid.
class MonsterNeighbours::Marker : public tobj {
public:
    explicit Marker(MonsterNeighbours& grid) : grid_(&grid)
    {
        x = y = std::numeric_limits<int32_t>::min() / 2;
        canBeHit = false;
        levelObject = true;
    }
    ~Marker() override
    {
        if (grid_ && grid_->marker_ == this)
            grid_->Forget();
    }
    void Detach() { grid_ = nullptr; }

private:
    MonsterNeighbours* grid_;
};

void MonsterNeighbours::Forget()
{
    marker_ = nullptr;
    list_ = nullptr;
    entries_.clear();
    for (auto& cell : cells_)
        cell.clear();
    everywhere_.clear();
}

size_t MonsterNeighbours::CellIndex(int32_t col, int32_t row) const
{
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
}

void MonsterNeighbours::File(size_t entry, const TRect& reach)
{
    // Filed by where it was; the margin of the queries covers where it went since.
    const int32_t c0 = std::clamp(FloorDiv(int64_t{reach.left} - originX_, cellSize_), 0, cols_ - 1);
    const int32_t c1 = std::clamp(FloorDiv(int64_t{reach.right} - originX_, cellSize_), 0, cols_ - 1);
    const int32_t r0 = std::clamp(FloorDiv(int64_t{reach.top} - originY_, cellSize_), 0, rows_ - 1);
    const int32_t r1 = std::clamp(FloorDiv(int64_t{reach.bottom} - originY_, cellSize_), 0, rows_ - 1);
    if (int64_t{c1 - c0 + 1} * (r1 - r0 + 1) > kMaxCellsPerObject) {
        everywhere_.push_back(entry);
        return;
    }
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            cells_[CellIndex(c, r)].push_back(entry);
}

void MonsterNeighbours::Fill(tobjlist& objects)
{
    Forget();
    ++fillings_;
    std::vector<TRect> reaches;
    TRect bounds{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                 std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
    objects.ForEach([&](tobj& o) {
        if (!Touchable(o) && o.kind != kind::Hero)
            return;
        entries_.push_back({&o, 0});
        const TRect r = Reach(o);
        reaches.push_back(r);
        bounds = TRect{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                       std::max(bounds.bottom, r.bottom)};
    });
    // The grid covers what was filed, in cells of 64 pixels, larger ones when the objects lie
    // far apart; what lies outside it is found in the border cells.
    originX_ = entries_.empty() ? 0 : bounds.left;
    originY_ = entries_.empty() ? 0 : bounds.top;
    const int64_t width = entries_.empty() ? 1 : int64_t{bounds.right} - bounds.left + 1;
    const int64_t height = entries_.empty() ? 1 : int64_t{bounds.bottom} - bounds.top + 1;
    cellSize_ = 64;
    while ((width / cellSize_ + 1) * (height / cellSize_ + 1) > kMaxCells)
        cellSize_ *= 2;
    cols_ = static_cast<int32_t>(width / cellSize_ + 1);
    rows_ = static_cast<int32_t>(height / cellSize_ + 1);
    cells_.resize(static_cast<size_t>(cols_) * static_cast<size_t>(rows_));
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The hero matters wherever he is: the monsters look for him.
        if (entries_[i].obj->kind == kind::Hero)
            everywhere_.push_back(i);
        else
            File(i, reaches[i]);
    }
    list_ = &objects;
    auto marker = std::make_unique<Marker>(*this);
    marker_ = marker.get();
    objects.Add(std::move(marker));
    objects.RemoveLater(marker_);
}

const std::vector<tobj*>& MonsterNeighbours::Near(tobjlist& objects, const TRect& area)
{
    if (list_ != &objects || !marker_)
        Fill(objects);
    ++query_;
    std::vector<size_t>& taken = taken_;
    taken.clear();
    auto take = [&](size_t i) {
        Entry& e = entries_[i];
        if (e.seen == query_)
            return;
        e.seen = query_;
        taken.push_back(i);
    };
    const int32_t c0 = std::clamp(FloorDiv(int64_t{area.left} - kMargin - originX_, cellSize_), 0, cols_ - 1);
    const int32_t c1 = std::clamp(FloorDiv(int64_t{area.right} + kMargin - originX_, cellSize_), 0, cols_ - 1);
    const int32_t r0 = std::clamp(FloorDiv(int64_t{area.top} - kMargin - originY_, cellSize_), 0, rows_ - 1);
    const int32_t r1 = std::clamp(FloorDiv(int64_t{area.bottom} + kMargin - originY_, cellSize_), 0, rows_ - 1);
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            for (size_t i : cells_[CellIndex(c, r)])
                take(i);
    for (size_t i : everywhere_)
        take(i);
    // Entries were made in list order, so their numbers give it back.
    std::sort(taken.begin(), taken.end());
    result_.clear();
    for (size_t i : taken)
        if (objects.Contains(entries_[i].obj))
            result_.push_back(entries_[i].obj);
    return result_;
}

MonsterNeighbours::~MonsterNeighbours()
{
    if (marker_)
        marker_->Detach();
}

MonsterNeighbours& gMonsterNeighbours()
{
    static MonsterNeighbours grid;
    return grid;
}

} // namespace tarvek
