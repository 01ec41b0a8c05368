#pragma once
// The panel stack owners use to swap groups of objects in and out of a running screen: objects
// are pushed, then shown together with EnableAll; popping lets each slide away.
//
// The leaving count always comes back to 0: Clear adds to the owner's count (it never
// overwrites what is still leaving), and an object that cannot slide away (OS_BLIT, disabled,
// or pushed again while leaving) reports its leave at once through the scroll handler.
// Owners may instead ask the screen whether anything is still leaving (TGUI::AnyLeaving).

#include "gui/TGUI.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvek {

class TActiveList {
public:
    TActiveList() = default;
    ~TActiveList();
    TActiveList(const TActiveList&) = delete;
    TActiveList& operator=(const TActiveList&) = delete;

    // Pushes the named object, prepared from its script home and mode; it stays as enabled as
    // it is until EnableAll. False when the screen has no visible object of that name.
    bool AddObject(std::string_view name, TGUI& screen);
    bool AddObjectEnable(std::string_view name, TGUI& screen, bool reset);
    void AddActiveObj(TGUIVisObject& object);
    bool DeleteObj(std::string_view name);
    void DeleteTop();
    void forcedeletetop();
    void DeleteTopAll();
    // Pops everything; count grows by the number of objects popped, each of which reports
    // its leave (arrived 0) once.
    void Clear(int32_t& count);
    void Clear();
    // Pops everything and hides it at once; nothing is left to report, count is unchanged.
    void ClearAll(int32_t& count);
    void forceclear();
    void EnableAll(bool reset);
    int32_t Count() const { return static_cast<int32_t>(stack_.size()); }
    bool Enabled() const { return enabled_; }
    bool Contains(std::string_view name) const;

private:
    struct Entry {
        TGUI* screen = nullptr;
        TGUIVisObject* object = nullptr;
    };
    // The entry's object, or nullptr when its screen no longer holds it.
    static TGUIVisObject* Live(const Entry& entry);
    static void Prepare(TGUIVisObject& object);
    static void Leave(TGUIVisObject& object, bool report);
    Entry Pop();

    std::vector<Entry> stack_;
    bool enabled_ = false;
};

} // namespace tarvek
