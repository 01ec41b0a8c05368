/*
 * Keeps a stack of screen and object pairs and starts an object's departure when its entry is
 * popped. The list owns neither, so Live looks an object up in its screen before it is touched.
 * Pops go through Leave, which requests a slide or ends the leave at once, except for the forced
 * ones, which hide the object directly. The enabled flag follows EnableAll and the clearing
 * methods; pushes and single pops leave it alone.
 */
#include "gui/TActiveList.h"

namespace tarvek {

TActiveList::~TActiveList()
{
    while (!stack_.empty())
        if (TGUIVisObject* object = Live(Pop()))
            Leave(*object, false);
}

// Compares addresses without reading the object, so an entry whose object was removed is skipped.
// The screen itself is dereferenced and must outlive its entries.
TGUIVisObject* TActiveList::Live(const Entry& entry)
{
    if (!entry.screen || !entry.object)
        return nullptr;
    for (const auto& object : entry.screen->Objects())
        if (object.get() == entry.object)
            return entry.object;
    return nullptr;
}

// The stack must not be empty; callers test that first.
TActiveList::Entry TActiveList::Pop()
{
    Entry top = stack_.back();
    stack_.pop_back();
    return top;
}

void TActiveList::Prepare(TGUIVisObject& object)
{
    // A leave cut short by the push is over: it is reported now, or it never would be.
    if (object.InLeave())
        object.FinishLeave();
    // Restored after arming, so a push neither shows nor hides the object.
    const bool enabled = object.Enabled;
    object.ArmFromScript();
    object.Enabled = enabled;
    object.InitPrevState();
}

// With report false, as in the destructor, an object that cannot slide is hidden without
// FinishLeave.
void TActiveList::Leave(TGUIVisObject& object, bool report)
{
    if (object.OnStart == OS_BLIT || !object.Enabled || object.Delta < 1) {
        if (report)
            object.FinishLeave();
        else
            object.Enabled = false;
        return;
    }
    object.LeaveRequested = true;
}

bool TActiveList::AddObject(std::string_view name, TGUI& screen)
{
    TGUIVisObject* object = screen.FindVisible(name);
    if (!object)
        return false;
    Prepare(*object);
    stack_.push_back({&screen, object});
    return true;
}

bool TActiveList::AddObjectEnable(std::string_view name, TGUI& screen, bool reset)
{
    TGUIVisObject* object = screen.FindVisible(name);
    if (!object)
        return false;
    if (object->InLeave())
        object->FinishLeave();
    object->ArmFromScript();
    if (reset)
        object->Reset();
    object->Enabled = true;
    stack_.push_back({&screen, object});
    return true;
}

// Pushes the object as it stands, without arming it; one without a screen is ignored.
void TActiveList::AddActiveObj(TGUIVisObject& object)
{
    if (object.Screen)
        stack_.push_back({object.Screen, &object});
}

bool TActiveList::DeleteObj(std::string_view name)
{
    // Searches from the oldest entry and removes one match; a second push of the same object
    // stays.
    for (auto it = stack_.begin(); it != stack_.end(); ++it) {
        TGUIVisObject* object = Live(*it);
        if (object && object->Name == name) {
            // Erased before Leave, so the list is already up to date when the leave is reported.
            stack_.erase(it);
            Leave(*object, true);
            return true;
        }
    }
    return false;
}

void TActiveList::DeleteTop()
{
    if (stack_.empty())
        return;
    if (TGUIVisObject* object = Live(Pop()))
        Leave(*object, true);
}

void TActiveList::forcedeletetop()
{
    if (stack_.empty())
        return;
    if (TGUIVisObject* object = Live(Pop())) {
        object->Enabled = false;
        // Both flags are cleared so that no requested or running slide carries on.
        object->LeaveRequested = object->Leaving = false;
    }
}

void TActiveList::DeleteTopAll() { forcedeletetop(); }

void TActiveList::Clear(int32_t& count)
{
    enabled_ = false;
    // Added before popping, because a leave may be reported during the loop: with 2 still leaving
    // and 3 stacked, count is 5 first.
    count += Count();
    while (!stack_.empty())
        DeleteTop();
}

void TActiveList::Clear()
{
    int32_t ignored = 0;
    Clear(ignored);
}

void TActiveList::ClearAll(int32_t& /*count*/)
{
    enabled_ = false;
    while (!stack_.empty())
        DeleteTopAll();
}

void TActiveList::forceclear()
{
    enabled_ = false;
    while (!stack_.empty())
        forcedeletetop();
}

void TActiveList::EnableAll(bool reset)
{
    for (const Entry& entry : stack_)
        if (TGUIVisObject* object = Live(entry)) {
            if (reset)
                object->Reset();
            object->Enabled = true;
        }
    enabled_ = true;
}

bool TActiveList::Contains(std::string_view name) const
{
    for (const Entry& entry : stack_)
        if (const TGUIVisObject* object = Live(entry); object && object->Name == name)
            return true;
    return false;
}

} // namespace tarvek
