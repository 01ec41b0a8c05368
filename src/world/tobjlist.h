#pragma once
// The owning list of world objects, walked every step (calc) and every frame (draw, drawstatus).
//
// Objects are never freed in the middle of a walk. Whatever removes an object while a walk (or a
// Hold) is open only marks it dead: walks, FindKind and CountGroup skip it from then on, but it
// stays valid for whoever still holds it (an event field that loads a level, a boss that reloads
// its room) and is freed when the outermost walk ends or at the next removal outside any walk.

#include "world/Kinds.h"
#include "world/tobj.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvek {

class tobjlist {
public:
    tobjlist() = default;
    ~tobjlist();
    tobjlist(const tobjlist&) = delete;
    tobjlist& operator=(const tobjlist&) = delete;

    // Keeps every object alive while it exists, as a walk does; for code that holds objects across
    // calls that may remove them.
    class Hold {
    public:
        explicit Hold(tobjlist& list) : list_(list) { ++list_.walkDepth_; }
        ~Hold() { list_.leaveWalk(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        tobjlist& list_;
    };

    // Append at the end / insert at the front. Nothing for no object. Returns the object.
    tobj* Add(std::unique_ptr<tobj> obj);
    tobj* AddFirst(std::unique_ptr<tobj> obj);
    // Queue for adding by FlushAdditions, which puts the queued objects at the front in the order
    // they were queued.
    tobj* AddLater(std::unique_ptr<tobj> obj);
    // Queue for removal by FlushRemovals. Requests for objects that are not in this list (or its
    // addition queue), already removed, or already queued are ignored.
    void RemoveLater(tobj* obj);

    void FlushRemovals();
    void FlushAdditions();
    // FlushRemovals, then remove every object whose persistence is below the limit.
    void RemoveBelow(int32_t limit);
    // Remove every object with the level-object flag.
    void RemoveLevelObjects();
    // Remove every object, queued additions included, and empty both queues.
    void ClearAll();

    // The first live object of the kind in list order. The hero is answered from a record the list
    // keeps as objects come and go, so objects that look for it every step or frame cost nothing
    // extra. The record is checked on use (still alive, still of the hero's kind); what it cannot
    // see is an object ahead of the hero that takes the hero's kind while in the list.
    tobj* FindKind(uint16_t kind) const;

    int32_t CountGroup(uint16_t group) const;

    // Draw order: ascending y. Objects of equal y come out in the reverse of their previous order
    // (so they alternate from step to step) unless reverseEqualY is cleared. Does nothing while a
    // walk is open, because it would make that walk visit objects twice or not at all. About one
    // look at each object when few have passed one another, a few looks when many have, and no
    // allocation.
    void SortByY();
    bool reverseEqualY = true;

    void CalcAll();
    void DrawAll();
    void DrawStatusAll();

    // Calls f(tobj&) for every live object in list order. Objects added at the end during the walk
    // are visited, objects added at the front are not, removed ones are skipped.
    template <typename F> void ForEach(F&& f)
    {
        Hold hold(*this);
        size_t frontSeen = frontInserts_;
        for (size_t i = 0; i < objects_.size(); ++i) {
            // Objects put at the front meanwhile moved the rest along by as many places.
            i += frontInserts_ - frontSeen;
            frontSeen = frontInserts_;
            if (i >= objects_.size())
                break;
            // The objects lie anywhere on the heap and the order is by y: ask for one a few
            // places ahead while this one works, so a long list does not wait on memory.
            if (i + kPrefetchAhead < objects_.size())
                __builtin_prefetch(objects_[i + kPrefetchAhead].get());
            tobj& obj = *objects_[i];
            if (!obj.dead_)
                f(obj);
        }
    }

    // Live objects in list order (a copy: safe to keep while the list changes, not to dereference
    // after the objects may have been freed).
    std::vector<tobj*> Snapshot() const;
    // The same into out (emptied first), keeping its room: a walk done every step allocates
    // nothing once its buffer has grown.
    void SnapshotInto(std::vector<tobj*>& out) const;
    size_t Count() const;
    bool Contains(const tobj* obj) const { return obj && obj->owner_ == this && obj->Alive(); }
    // Whether a removal of the object was asked for and not yet carried out (a script's killobj
    // during a walk): a walk that reacts to objects leaves such an object alone.
    bool RemovalQueued(const tobj* obj) const;

    // The addition queue, for a loader that must take back what a failed load queued.
    size_t PendingAdditions() const { return additions_.size(); }
    void DropAdditionsFrom(size_t index);
    // Drops the additions queued at [from, to), keeping those before and after.
    void DropAdditions(size_t from, size_t to);

private:
    using Handles = std::vector<std::unique_ptr<tobj>>;
    static constexpr size_t kPrefetchAhead = 4;

    void adopt(tobj& obj, bool queued);
    void noteLinked(tobj& obj, bool atFront);
    tobj* link(std::unique_ptr<tobj> obj, bool atFront);
    void kill(tobj& obj);
    void leaveWalk();
    void sweep();
    void radixSort();
    void keepSortRoom();

    // The objects in list order. Handles rather than linked nodes: a walk and a sort touch them in
    // memory order, and the buffers below keep their room from step to step, so a step that
    // creates nothing allocates nothing.
    Handles objects_;
    Handles additions_;           // in the order queued
    std::vector<tobj*> removals_; // in the order requested
    std::vector<tobj*> removing_; // the requests being carried out by FlushRemovals
    Handles graveyard_;           // removed from the addition queue, not yet freed
    Handles doomed_;              // being freed by sweep
    // The sort's keys and its merge buffer, kept with room for the whole list.
    struct SortKey {
        int32_t y;
        tobj* obj;
    };
    std::vector<SortKey> keys_;
    std::vector<SortKey> scratch_;
    std::array<std::array<uint32_t, 2048>, 3> counts_{}; // the radix sort's digit counts
    size_t frontInserts_ = 0;     // objects ever put at the front, so open walks keep their place
    int walkDepth_ = 0;
    bool sweepDue_ = false;       // something is marked dead or waits in the graveyard
    bool sweeping_ = false;
    mutable tobj* hero_ = nullptr; // the first live object of the hero's kind; nullptr: not known
};

} // namespace tarvek
