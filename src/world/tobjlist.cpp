#include "world/tobjlist.h"

#include <algorithm>
#include <iterator>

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
    // Insertion sort that keeps equal y in order: the list was sorted a step ago and few objects
    // have passed one another since, so this is about one look at each object.
    const size_t n = objects_.size();
    for (size_t i = 1; i < n; ++i) {
        const int32_t y = objects_[i]->y;
        if (objects_[i - 1]->y <= y)
            continue;
        std::unique_ptr<tobj> moving = std::move(objects_[i]);
        size_t j = i;
        for (; j > 0 && objects_[j - 1]->y > y; --j)
            objects_[j] = std::move(objects_[j - 1]);
        objects_[j] = std::move(moving);
    }
    // Each run of equal y turned round, as inserting every object before its equals would do.
    if (reverseEqualY)
        for (size_t start = 0; start < n;) {
            size_t end = start + 1;
            while (end < n && objects_[end]->y == objects_[start]->y)
                ++end;
            std::reverse(objects_.begin() + static_cast<ptrdiff_t>(start), objects_.begin() + static_cast<ptrdiff_t>(end));
            start = end;
        }
    // Two objects of the hero's kind may have changed places.
    hero_ = nullptr;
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
    for (const auto& obj : objects_)
        if (!obj->dead_)
            live.push_back(obj.get());
    return live;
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
