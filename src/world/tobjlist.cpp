#include "world/tobjlist.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarvek {

tobjlist::~tobjlist()
{
    walkDepth_ = 0;
    ClearAll();
}

void tobjlist::adopt(tobj& obj, bool queued)
{
    obj.owner_ = this;
    obj.dead_ = false;
    obj.queued_ = queued;
}

void tobjlist::noteLinked(tobj& obj, bool atFront)
{
    adopt(obj, false);
    if (atFront)
        ++frontInserts_;
    // At the front it is certainly the first; at the end it changes nothing known.
    if (obj.kind == kind::Hero && atFront)
        hero_ = &obj;
}

tobj* tobjlist::link(std::unique_ptr<tobj> obj, bool atFront)
{
    if (!obj)
        return nullptr;
    tobj* raw = obj.get();
    noteLinked(*raw, atFront);
    if (atFront)
        objects_.insert(objects_.begin(), std::move(obj));
    else
        objects_.push_back(std::move(obj));
    keepSortRoom();
    return raw;
}

tobj* tobjlist::Add(std::unique_ptr<tobj> obj)
{
    return link(std::move(obj), false);
}

tobj* tobjlist::AddFirst(std::unique_ptr<tobj> obj)
{
    return link(std::move(obj), true);
}

tobj* tobjlist::AddLater(std::unique_ptr<tobj> obj)
{
    if (!obj)
        return nullptr;
    tobj* raw = obj.get();
    adopt(*raw, true);
    additions_.push_back(std::move(obj));
    return raw;
}

void tobjlist::RemoveLater(tobj* obj)
{
    if (!obj || obj->owner_ != this || obj->dead_)
        return;
    if (std::find(removals_.begin(), removals_.end(), obj) != removals_.end())
        return;
    removals_.push_back(obj);
}

bool tobjlist::RemovalQueued(const tobj* obj) const
{
    return obj && std::find(removals_.begin(), removals_.end(), obj) != removals_.end();
}

void tobjlist::kill(tobj& obj)
{
    obj.dead_ = true;
    sweepDue_ = true;
    if (&obj == hero_)
        hero_ = nullptr;
    std::erase(removals_, &obj);
}

void tobjlist::FlushRemovals()
{
    // Queued entries are handled latest request first, as the queue pushes at its front. The two
    // request buffers trade places, so both keep their room.
    removing_.swap(removals_);
    for (auto it = removing_.rbegin(); it != removing_.rend(); ++it) {
        tobj* obj = *it;
        if (obj->dead_)
            continue;
        if (obj->queued_) {
            auto queued = std::find_if(additions_.begin(), additions_.end(),
                                       [obj](const std::unique_ptr<tobj>& a) { return a.get() == obj; });
            if (queued != additions_.end()) {
                obj->dead_ = true;
                sweepDue_ = true;
                graveyard_.push_back(std::move(*queued));
                additions_.erase(queued);
            }
            continue;
        }
        kill(*obj);
    }
    removing_.clear();
    sweep();
}

void tobjlist::FlushAdditions()
{
    // Into the front in the order queued: the first queued ends up first.
    if (additions_.empty())
        return;
    for (auto it = additions_.rbegin(); it != additions_.rend(); ++it)
        noteLinked(**it, true);
    objects_.insert(objects_.begin(), std::make_move_iterator(additions_.begin()), std::make_move_iterator(additions_.end()));
    additions_.clear();
    keepSortRoom();
}

void tobjlist::RemoveBelow(int32_t limit)
{
    FlushRemovals();
    for (auto& obj : objects_)
        if (!obj->dead_ && obj->persistence < limit)
            kill(*obj);
    sweep();
}

void tobjlist::RemoveLevelObjects()
{
    for (auto& obj : objects_)
        if (!obj->dead_ && obj->levelObject)
            kill(*obj);
    sweep();
}

void tobjlist::ClearAll()
{
    removals_.clear();
    for (auto& obj : objects_)
        obj->dead_ = true;
    for (auto& obj : additions_) {
        obj->dead_ = true;
        graveyard_.push_back(std::move(obj));
    }
    additions_.clear();
    hero_ = nullptr;
    sweepDue_ = true;
    sweep();
}

tobj* tobjlist::FindKind(uint16_t kind) const
{
    if (kind == kind::Hero && hero_ && hero_->kind == kind::Hero && !hero_->dead_)
        return hero_;
    tobj* found = nullptr;
    for (const auto& obj : objects_)
        if (!obj->dead_ && obj->kind == kind) {
            found = obj.get();
            break;
        }
    if (kind == kind::Hero)
        hero_ = found;
    return found;
}

int32_t tobjlist::CountGroup(uint16_t group) const
{
    int32_t count = 0;
    for (const auto& obj : objects_)
        if (!obj->dead_ && obj->group == group)
            ++count;
    return count;
}

void tobjlist::SortByY()
{
    if (walkDepth_ > 0)
        return;
    // The sort works on (y, object) pairs in one block, so it reads each object once instead of
    // at every comparison. Both buffers have their room before any handle lets go of its object.
    const size_t n = objects_.size();
    keys_.resize(n);
    scratch_.resize(n);
    for (size_t i = 0; i < n; ++i)
        keys_[i] = {objects_[i]->y, objects_[i].release()};
    // Insertion sort that keeps equal y in order: the list was sorted a step ago and few objects
    // have passed one another since, so this is about one look at each object. When many have
    // (a crowd that jitters about one line, say), it stops after a few moves per object and a
    // radix sort finishes the job, so no step costs more than a few looks at each object.
    const size_t budget = 4 * n + 64;
    size_t moves = 0;
    for (size_t i = 1; i < n; ++i) {
        const SortKey moving = keys_[i];
        if (keys_[i - 1].y <= moving.y)
            continue;
        if (moves > budget) {
            radixSort();
            break;
        }
        size_t j = i;
        for (; j > 0 && keys_[j - 1].y > moving.y; --j)
            keys_[j] = keys_[j - 1];
        keys_[j] = moving;
        moves += i - j;
    }
    // Each run of equal y turned round, as inserting every object before its equals would do.
    if (reverseEqualY)
        for (size_t start = 0; start < n;) {
            size_t end = start + 1;
            while (end < n && keys_[end].y == keys_[start].y)
                ++end;
            std::reverse(keys_.begin() + static_cast<ptrdiff_t>(start), keys_.begin() + static_cast<ptrdiff_t>(end));
            start = end;
        }
    for (size_t i = 0; i < n; ++i)
        objects_[i].reset(keys_[i].obj);
    // Two objects of the hero's kind may have changed places.
    hero_ = nullptr;
}

void tobjlist::keepSortRoom()
{
    // Grown as the list grows, when objects are made anyway, so that no sort allocates.
    if (keys_.capacity() < objects_.size()) {
        keys_.reserve(objects_.capacity());
        scratch_.reserve(objects_.capacity());
    }
}

void tobjlist::radixSort()
{
    // A stable sort in three counting passes of 11 bits over y (its sign bit turned over, so that
    // negative y come first), between the keys and a buffer of the same size. A pass whose digit
    // is the same for every key changes nothing and is left out.
    constexpr int kBits = 11;
    constexpr uint32_t kBuckets = uint32_t{1} << kBits;
    constexpr int kPasses = 3;
    const size_t n = keys_.size();
    auto digit = [](int32_t y, int pass) {
        return ((static_cast<uint32_t>(y) ^ 0x80000000u) >> (pass * kBits)) & (kBuckets - 1);
    };
    for (auto& c : counts_)
        c.fill(0);
    for (const SortKey& k : keys_)
        for (int pass = 0; pass < kPasses; ++pass)
            ++counts_[static_cast<size_t>(pass)][digit(k.y, pass)];
    std::vector<SortKey>* from = &keys_;
    std::vector<SortKey>* to = &scratch_;
    for (int pass = 0; pass < kPasses; ++pass) {
        auto& c = counts_[static_cast<size_t>(pass)];
        if (c[digit(keys_[0].y, pass)] == n)
            continue;
        uint32_t start = 0;
        for (uint32_t& bucket : c)
            start += std::exchange(bucket, start);
        for (const SortKey& k : *from)
            (*to)[c[digit(k.y, pass)]++] = k;
        std::swap(from, to);
    }
    if (from != &keys_)
        keys_.swap(scratch_);
}

void tobjlist::CalcAll()
{
    ForEach([](tobj& obj) { obj.calc(); });
}

void tobjlist::DrawAll()
{
    ForEach([](tobj& obj) { obj.draw(); });
}

void tobjlist::DrawStatusAll()
{
    ForEach([](tobj& obj) { obj.drawstatus(); });
}

std::vector<tobj*> tobjlist::Snapshot() const
{
    std::vector<tobj*> live;
    SnapshotInto(live);
    return live;
}

void tobjlist::SnapshotInto(std::vector<tobj*>& out) const
{
    out.clear();
    for (const auto& obj : objects_)
        if (!obj->dead_)
            out.push_back(obj.get());
}

size_t tobjlist::Count() const
{
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const std::unique_ptr<tobj>& o) { return !o->dead_; }));
}

void tobjlist::DropAdditionsFrom(size_t index) { DropAdditions(index, additions_.size()); }

void tobjlist::DropAdditions(size_t from, size_t to)
{
    to = std::min(to, additions_.size());
    if (from >= to)
        return;
    for (size_t i = from; i < to; ++i) {
        additions_[i]->dead_ = true;
        std::erase(removals_, additions_[i].get());
        graveyard_.push_back(std::move(additions_[i]));
    }
    additions_.erase(additions_.begin() + static_cast<ptrdiff_t>(from), additions_.begin() + static_cast<ptrdiff_t>(to));
    sweepDue_ = true;
    sweep();
}

void tobjlist::leaveWalk()
{
    if (walkDepth_ > 0 && --walkDepth_ == 0)
        sweep();
}

void tobjlist::sweep()
{
    // A destructor that reaches back into the list and removes more sets sweepDue_ again; the
    // sweep already running picks that up.
    if (walkDepth_ > 0 || sweeping_)
        return;
    sweeping_ = true;
    while (sweepDue_) {
        sweepDue_ = false;
        // Unlink first and free afterwards, so that a destructor which reaches back into the list
        // finds it consistent.
        for (auto& obj : graveyard_)
            doomed_.push_back(std::move(obj));
        graveyard_.clear();
        size_t kept = 0;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i]->dead_)
                doomed_.push_back(std::move(objects_[i]));
            else if (kept++ != i)
                objects_[kept - 1] = std::move(objects_[i]);
        }
        objects_.resize(kept);
        for (auto& obj : doomed_)
            if (obj)
                obj->owner_ = nullptr;
        for (auto& obj : doomed_)
            obj.reset();
        doomed_.clear();
    }
    sweeping_ = false;
}

} // namespace tarvek
