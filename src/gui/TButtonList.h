#pragma once
// A grid of buttons walked with keys or the pad: a keyboard cursor (Current), a mark left by
// clicks (Marked), focus jumps to other objects, flows into neighbouring grids when the cursor
// leaves sideways, and icon buttons built from item lists.
//
// Buttons may be rebuilt by a handler while the grid walks them: the walk then stops, and the
// buttons it was walking stay alive until it has.

#include "gui/TButton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

// One item as an icon grid shows it; the screens fill these from their item lists.
struct IconEntry {
    int32_t id = 0;
    std::string name;
    std::string icon;      // the picture "art16\<icon>.VSP"
    bool special = false;  // laid over with SPECIALIMAGE (equipped items)
};

class TButtonList : public TGUIVisObject {
public:
    struct Node {
        std::unique_ptr<TButton> button;
        int32_t dx = 0, dy = 0;
    };
    struct JoyEvent {
        int32_t value = 0;
        int32_t type = 0; // 0 pad direction, 1 pad button, 2 key
        std::string target;
    };
    struct FlowEvent {
        bool set = false;
        std::string target;
    };
    static constexpr size_t MaxJoyEvents = 10;

    TButtonList();
    ~TButtonList() override;

    // Places the button on the grid (when DimAutoCheck) and appends it.
    TButton* AddButton(std::unique_ptr<TButton> button);
    void DeleteEnd();
    void DeleteAll();
    void ClearAll() { DeleteAll(); }
    int32_t Count() const { return static_cast<int32_t>(nodes_.size()); }
    int32_t nRow() const;
    TButton* FindNode(int32_t index) const;
    TButton* FindButton(std::string_view name) const;
    int32_t FindPos(const TButton* button) const;
    // Index of the node at (column, row), stopping at the last node; -1 in an empty grid.
    int32_t movetocoord(int32_t column, int32_t row) const;
    void updatesliderowcol();
    void SetCoordinate(int32_t x, int32_t y);
    // False when all ten slots are taken.
    bool AddJoyEvent(int32_t value, int32_t type, std::string target);
    // index 1 to 4; false outside.
    bool SetFlowEvent(int32_t index, std::string target);

    void SlideLeft();
    void SlideRight();
    void SlideUp();
    void SlideDown();

    // One icon button per entry, named "<id>ID<n>|<name>", the highlight over its hover and
    // pressed looks and SpecialImage over the special ones; clickSound, when given, on each.
    void AddIcons(std::span<const IconEntry> entries, const std::string& clickSound);
    static std::string IconName(int32_t id, int32_t index, std::string_view name);

    void Update(Image& target) override;
    bool IsInRange(int32_t x, int32_t y) const override;
    void Control(const ControlInput& input, int32_t& mouseButton) override;
    void Reset() override;
    std::string QueryText() const override;
    int32_t QuerySelection() const override;
    void ForEachChild(const std::function<void(TGUIVisObject&)>& visit) override;

    int32_t CurrentIndex() const { return current_; }
    int32_t MarkedIndex() const { return marked_; }
    void SetCurrent(int32_t index);

    bool RebuildPending = false;
    std::function<void(TButtonList&)> RebuildProc;
    std::optional<Image> Highlight;
    std::optional<Image> SpecialImage;
    int32_t NColumn = 1;
    int32_t DX = 0, DY = 0;
    int32_t SavedSelectType = 1;
    int32_t JoyClickButton = 0, JoyEndItem = 0;
    bool DimAutoCheck = true;
    mutable bool PointerOver = false;
    bool Active = false;
    bool CurrentActiveOn = true;
    int32_t EndKey = 0, SelectKey = 0, LeftKey = 0, RightKey = 0, DownKey = 0, UpKey = 0;
    std::vector<JoyEvent> JoyEvents;
    bool SelectOn = true;
    bool Disable = false;
    bool WarpPending = false;
    std::array<FlowEvent, 5> FlowEvents{}; // 1 to 4 used
    int32_t Row = 0, Column = 0;

private:
    // Moves the cursor by whole rows (negative: up).
    void SlideRows(int32_t rows);
    void Take(int32_t index);
    void Release(int32_t index);
    void Unselect(int32_t index);
    void Report(int32_t index);
    void PlaceButtons();
    void Rebuild();
    // Hands the cursor to the grid named by the flow event; false when it is no non-empty grid.
    bool Flow(int32_t event, bool toLastColumn);
    int32_t Columns() const { return NColumn < 1 ? 1 : NColumn; }

    std::vector<Node> nodes_;
    std::vector<Node> retired_;
    int32_t current_ = -1;
    int32_t marked_ = -1;
    uint32_t generation_ = 0;
    int walking_ = 0;
};

} // namespace tarvek
