#pragma once
// The base of every world object: hero, monsters, people, scenery, pick-ups, warp fields and
// static tile images. Subclasses override calc, draw and drawstatus.

#include "world/Collision.h"

#include <cstdint>

namespace tarvek {

class tobjlist;

constexpr int32_t kKeepPersistence = 69; // objects below this are freed at every level switch

class tobj {
public:
    tobj() = default;
    virtual ~tobj() = default;
    tobj(const tobj&) = delete;
    tobj& operator=(const tobj&) = delete;

    // Contact test: the centre-size rectangles intersect, edges included. A negative size counts
    // as its absolute value.
    virtual bool overlaps(const tobj& other) const;
    virtual void calc() {}
    virtual void draw() {}
    virtual void drawstatus() {}
    virtual void moveto(int32_t newX, int32_t newY)
    {
        x = newX;
        y = newY;
    }
    virtual void shift(int32_t dx, int32_t dy)
    {
        x += dx;
        y += dy;
    }

    // True while the object is linked in a list (not merely queued for it) and not removed.
    bool Alive() const { return owner_ != nullptr && !dead_ && !queued_; }

    bool levelObject = false; // level scenery: freed right after the next level script has run
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    TBox box;
    uint16_t kind = 0;
    uint16_t group = 0;
    int32_t persistence = 0;
    bool canBeHit = true;
    bool solid = false;

private:
    friend class tobjlist;
    tobjlist* owner_ = nullptr; // the list the object is linked or queued in
    bool dead_ = false;         // removed; freed at the list's next sweep
    bool queued_ = false;       // waiting in the list's addition queue
};

} // namespace tarvek
