#include "world/tobjlist.h"

#include <algorithm>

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

tobj* tobjlist::link(std::unique_ptr<tobj> obj, bool atFront)
{
    if (!obj)
        return nullptr;
    tobj* raw = obj.get();
    adopt(*raw, false);
    if (atFront)
        objects_.push_front(std::move(obj));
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

void tobjlist::kill(tobj& obj)
{
    obj.dead_ = true;
    std::erase(removals_, &obj);
}

void tobjlist::FlushRemovals()
{
    // Queued entries are handled latest request first, as the queue pushes at its front.
    std::vector<tobj*> requests;
    requests.swap(removals_);
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        tobj* obj = *it;
        if (obj->dead_)
            continue;
        if (obj->queued_) {
            auto queued = std::find_if(additions_.begin(), additions_.end(),
                                       [obj](const std::unique_ptr<tobj>& a) { return a.get() == obj; });
            if (queued != additions_.end()) {
                obj->dead_ = true;
                graveyard_.push_back(std::move(*queued));
                additions_.erase(queued);
            }
            continue;
        }
        kill(*obj);
    }
    sweep();
}

void tobjlist::FlushAdditions()
{
    std::vector<std::unique_ptr<tobj>> queued;
    queued.swap(additions_);
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
        link(std::move(*it), true);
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
    sweep();
}

tobj* tobjlist::FindKind(uint16_t kind) const
{
    for (const auto& obj : objects_)
        if (!obj->dead_ && obj->kind == kind)
            return obj.get();
    return nullptr;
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
    if (reverseEqualY)
        objects_.reverse();
    objects_.sort([](const std::unique_ptr<tobj>& a, const std::unique_ptr<tobj>& b) { return a->y < b->y; });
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

void tobjlist::DropAdditionsFrom(size_t index)
{
    if (index >= additions_.size())
        return;
    for (size_t i = index; i < additions_.size(); ++i) {
        additions_[i]->dead_ = true;
        std::erase(removals_, additions_[i].get());
        graveyard_.push_back(std::move(additions_[i]));
    }
    additions_.resize(index);
    sweep();
}

void tobjlist::leaveWalk()
{
    if (walkDepth_ > 0 && --walkDepth_ == 0)
        sweep();
}

void tobjlist::sweep()
{
    if (walkDepth_ > 0)
        return;
    // Unlink first and free afterwards, so that a destructor which reaches back into the list
    // finds it consistent.
    std::vector<std::unique_ptr<tobj>> doomed;
    doomed.swap(graveyard_);
    for (auto it = objects_.begin(); it != objects_.end();) {
        if ((*it)->dead_) {
            (*it)->owner_ = nullptr;
            doomed.push_back(std::move(*it));
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& obj : doomed)
        if (obj)
            obj->owner_ = nullptr;
    doomed.clear();
}

} // namespace tarvek
