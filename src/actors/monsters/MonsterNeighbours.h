#pragma once
// The objects near a monster, so that its touch and hit tests look at what is close instead of
// walking the whole object list: one walk a step files the objects a monster can touch (solid
// ones, weapons, blockers) into a grid of cells, and each test then asks for the cells around it.
//
// The grid holds plain pointers, so it must never outlive what it points to. It lives only as
// long as a marker object it puts in the list and at once asks the list to remove: every way
// the list frees objects (the step's flush, a level switch, clearing) frees the marker with
// them, and the marker's end clears the grid. Until then the list frees nothing, so every
// pointer stays valid; objects the list removed meanwhile are skipped.
//
// An object made after the grid was filled (a sword's strike during the hero's step) is seen
// from the next step on; no object of the list lives shorter than to the next step's flush.

#include "media/Helpers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvek {

class tobj;
class tobjlist;

class MonsterNeighbours {
public:
    // The objects that may touch the area, in list order (as the grid was filled), skipping the
    // ones removed since; the hero is always among them. Valid until the next call.
    const std::vector<tobj*>& Near(tobjlist& objects, const TRect& area);
    // The grid is filled again at the next call (and the number of fillings so far, for tests).
    void Forget();

    uint64_t Fillings() const { return fillings_; }

    // How far around an area's own rectangle objects are looked for: objects move after the
    // grid was filled, and a test moves the monster while it runs.
    static constexpr int32_t kMargin = 64;

    // Off: every test walks the whole list (the reference the grid is checked against).
    bool enabled = true;

    MonsterNeighbours() = default;
    ~MonsterNeighbours();
    MonsterNeighbours(const MonsterNeighbours&) = delete;
    MonsterNeighbours& operator=(const MonsterNeighbours&) = delete;

private:
    class Marker;
    struct Entry {
        tobj* obj = nullptr;
        uint64_t seen = 0; // the query that last took it, so it is taken once
    };

    void Fill(tobjlist& objects);
    void File(size_t entry, const TRect& reach);
    size_t CellIndex(int32_t col, int32_t row) const;

    tobjlist* list_ = nullptr;
    Marker* marker_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<std::vector<size_t>> cells_;
    std::vector<size_t> everywhere_; // objects too big to file cell by cell
    int32_t originX_ = 0, originY_ = 0, cols_ = 0, rows_ = 0, cellSize_ = 64;
    uint64_t query_ = 0;
    uint64_t fillings_ = 0;
    std::vector<size_t> taken_;
    std::vector<tobj*> result_;
};

// The one grid all monsters share.
MonsterNeighbours& gMonsterNeighbours();

} // namespace tarvek
