/*
 * Keeps a list of text boxes, the latest added in front, and shows a window of them around the
 * current item. windowTop_ is the index of the first shown item, current_ that of the current one,
 * and Line its row counted from 1. Control changes them by key, pad, drag or click and reports a
 * choice through FireClick. Update then places the shown boxes and draws them with the hand.
 * Whatever moves current_ has to move Line or windowTop_ with it, or the hand points at another
 * row.
 */
#include "gui/TTextList.h"

#include "gui/TGUI.h"

#include <algorithm>
#include <cstdlib>

namespace tarvek {

TTextList::TTextList()
{
    OnStart = ScriptOnStart = SavedOnStart = OS_SCROLLLEFT;
    Delta = 0;
}

std::string TTextList::LabelFor(const std::string& text) const
{
    std::string label = text;
    // Only the last extension goes: "save.1.dat" becomes "save.1". The cut to MaxTextLength comes
    // after, so the extension takes up none of that length; a negative MaxTextLength means no cut.
    if (ChopExtension)
        if (const size_t dot = label.rfind('.'); dot != std::string::npos)
            label.erase(dot);
    if (MaxTextLength >= 0 && label.size() > static_cast<size_t>(MaxTextLength))
        label.resize(static_cast<size_t>(MaxTextLength));
    return label;
}

TTextBox* TTextList::CreateTextBox(const std::string& name, const std::string& text, const std::string& data)
{
    auto box = std::make_unique<TTextBox>();
    box->Name = name;
    box->Text = text;
    box->TextOn = true;
    box->NChars = std::max(15, MaxTextLength);
    box->FitText = false;
    if (Screen)
        box->Font = Screen->Fonts.FindFont(FontName);
    // Rendering before the frame is set works because FitText is off, so the line length does not
    // depend on Width.
    box->UpdateText();
    box->SetFrame(RegFrame);
    box->Enabled = true;
    // The list owns the box. The returned pointer stays valid while other items are added, since
    // only the owning pointers move inside the vector, but it dangles once Delete or ClearAll
    // removes the box.
    TTextBox* made = box.get();
    AddTextBox(std::move(box), data);
    return made;
}

void TTextList::AddTextBox(std::unique_ptr<TTextBox> box, std::string data)
{
    if (!box)
        return;
    box->Screen = Screen;
    items_.insert(items_.begin(), Item{std::move(box), std::move(data)});
    windowTop_ = 0;
    current_ = 0;
}

void TTextList::ProcessList(std::span<const std::string> strings)
{
    // Each box goes in front of the earlier ones, so the strings a, b, c are listed as c, b, a,
    // with c named BOX#2.
    for (size_t i = 0; i < strings.size(); ++i)
        CreateTextBox("BOX#" + std::to_string(i), LabelFor(strings[i]), strings[i]);
}

void TTextList::ClearAll()
{
    items_.clear();
    Line = 1;
    windowTop_ = 0;
    current_ = -1;
    SetTriggers();
}

void TTextList::Delete()
{
    if (items_.empty())
        return;
    items_.erase(items_.begin());
    if (items_.empty()) {
        ClearAll();
        return;
    }
    // The remaining items moved one index down, so both indices follow to stay on the same items:
    // windowTop_ 2 and current_ 3 become 1 and 2, and Line stays 2. If the removed item was
    // current, the next one takes its place at index 0.
    windowTop_ = std::max(windowTop_ - 1, 0);
    current_ = std::max(current_ - 1, 0);
    Line = std::clamp(current_ - windowTop_ + 1, 1, std::max(MaxOnScreen, 1));
}

int32_t TTextList::Shown() const { return std::max(MaxOnScreen, 1); }

int32_t TTextList::WindowEnd() const
{
    // With 5 items and 3 rows, windowTop_ 1 gives 4, the last item; windowTop_ 2 gives 5, which is
    // past the end and so becomes -1.
    const int32_t end = windowTop_ + Shown();
    return end < Count() ? end : -1;
}

void TTextList::MoveUp()
{
    if (!Focused || current_ < 0)
        return;
    // The hand climbs inside the window first; the window scrolls only when the hand is on the top
    // row.
    if (Line > 1 && current_ > 0) {
        --Line;
        --current_;
    } else if (current_ > 0 && windowTop_ > 0) {
        --windowTop_;
        --current_;
    }
}

void TTextList::MoveDown()
{
    if (!Focused || current_ < 0)
        return;
    // With 3 rows and 5 items, Line goes from 1 to 3, then windowTop_ rises to 2 while Line stays
    // 3, and further calls change nothing.
    if (Line < Shown() && current_ + 1 < Count()) {
        ++Line;
        ++current_;
    } else if (current_ + 1 < Count() && WindowEnd() >= 0) {
        ++windowTop_;
        ++current_;
    }
}

void TTextList::ToggleBase(int32_t x, int32_t y)
{
    AnchorX = x;
    AnchorY = y;
    DragOn = !DragOn;
}

TTextBox* TTextList::FindCurrentTextBox() const
{
    if (current_ < 0 || current_ >= Count())
        return nullptr;
    return items_[static_cast<size_t>(current_)].box.get();
}

const std::string* TTextList::CurrentData() const
{
    if (current_ < 0 || current_ >= Count())
        return nullptr;
    return &items_[static_cast<size_t>(current_)].data;
}

int32_t TTextList::ItemLeft() const { return Left + (Hand.Count() > 0 ? DWidth + Hand.MaxWidth() : 0); }

int32_t TTextList::ItemAt(int32_t x, int32_t y) const
{
    // Near the end of the list fewer items than rows may remain, so the count is cut to keep the
    // index inside items_.
    const int32_t shown = std::min(Shown(), Count() - windowTop_);
    for (int32_t i = 0; i < shown; ++i) {
        const TTextBox& box = *items_[static_cast<size_t>(windowTop_) + static_cast<size_t>(i)].box;
        const int32_t rowHeight = DHeight > 0 ? DHeight : box.Height;
        const int32_t width = std::max(box.Width, box.TextImage.width);
        // The area starts at Left, not at ItemLeft, so the hand's column belongs to the row too.
        if (InRect(x, y, Left, ItemTop(i), ItemLeft() - Left + width, std::max(rowHeight - 1, 0)))
            return windowTop_ + i;
    }
    return -1;
}

bool TTextList::IsInRange(int32_t x, int32_t y) const
{
    if (items_.empty())
        return false;
    return ItemAt(x, y) >= 0 || (Frame.Count() > 0 && InRect(x, y, Left, Top, Frame.MaxWidth(), Frame.MaxHeight()));
}

void TTextList::SetTriggers()
{
    if (!Screen)
        return;
    // The test for an empty list matters after ClearAll, which leaves MoreBelow and MoreAbove as
    // they were.
    if (TGUIVisObject* down = Screen->FindVisible(MoreDownTrigger))
        down->Enabled = MoreBelow && !items_.empty();
    if (TGUIVisObject* up = Screen->FindVisible(MoreUpTrigger))
        up->Enabled = MoreAbove && !items_.empty();
}

void TTextList::RestoreCursor()
{
    if (BackCursor && Screen)
        Screen->Cursor = std::move(*BackCursor);
    // Dropping the saved cursor makes a second call do nothing, so this can run on every unfocused
    // Control call.
    BackCursor.reset();
}

void TTextList::Control(const ControlInput& input, int32_t& mouseButton)
{
    if (!Focused) {
        RestoreCursor();
        DragOn = false;
        return;
    }
    if (items_.empty()) {
        MoreAbove = MoreBelow = false;
        SetTriggers();
        return;
    }
    MoreAbove = windowTop_ > 0;
    MoreBelow = WindowEnd() >= 0;

    // With both buttons at their default of 2, one press starts the drag and the next ends it; the
    // else keeps a single press from doing both. Clearing mouseButton also stops the press from
    // choosing an item further down.
    if (Screen && mouseButton != 0 && mouseButton == BaseOnButton && !DragOn) {
        ToggleBase(input.x, input.y);
        // Saved before the drag code below puts its own cursor on the screen.
        BackCursor = Screen->Cursor;
        mouseButton = 0;
    } else if (Screen && mouseButton != 0 && mouseButton == BaseOffButton && DragOn) {
        ToggleBase(input.x, input.y);
        RestoreCursor();
        mouseButton = 0;
    }

    if ((input.key != 0 && input.key == UpKey) || input.direction == 8)
        MoveUp();
    else if ((input.key != 0 && input.key == DownKey) || input.direction == 2)
        MoveDown();

    if (DragOn && Screen) {
        const int32_t d = input.y - AnchorY;
        auto everySixth = [&](void (TTextList::*move)()) {
            // With DragStep 5 every sixth call moves one item, so the speed depends on how often
            // Control runs and not on how far the pointer is from the anchor.
            if (++DragCount > DragStep) {
                DragCount = 0;
                (this->*move)();
            }
        };
        if (std::abs(d) <= Radius) {
            if (MiddleCursor.Count() > 0)
                Screen->Cursor = MiddleCursor;
        } else if (d > Radius) {
            if (DownCursor.Count() > 0)
                Screen->Cursor = DownCursor;
            everySixth(&TTextList::MoveUp);
        } else {
            if (UpCursor.Count() > 0)
                Screen->Cursor = UpCursor;
            everySixth(&TTextList::MoveDown);
        }
    }
    // Worked out again because the moves above may have scrolled the window, and SetTriggers reads
    // these flags.
    MoreAbove = windowTop_ > 0;
    MoreBelow = WindowEnd() >= 0;
    SetTriggers();

    int32_t chosen = -1;
    if (mouseButton != 0 && mouseButton == ClickButton) {
        // Only a click on an item chooses it; it is taken, so a held button chooses once.
        chosen = ItemAt(input.x, input.y);
        if (chosen >= 0) {
            mouseButton = 0;
            Line = chosen - windowTop_ + 1;
            current_ = chosen;
        }
    } else if ((input.key != 0 && input.key == SelectKey) ||
               (JoyClickButton != 0 && input.joyButton == JoyClickButton)) {
        chosen = current_;
    }
    if (chosen >= 0 && Screen) {
        const Item& item = items_[static_cast<size_t>(chosen)];
        Screen->FireClick(item.box->Name, 1, GuiKind::TextListItem, item.data);
    }
}

void TTextList::Update(Image& target)
{
    if (items_.empty())
        return;
    if (DragOn && Focused && BaseImage.Count() > 0)
        BaseImage.DrawFrame(target, AnchorX, AnchorY, true);
    const int32_t shown = std::min(Shown(), Count() - windowTop_);
    for (int32_t i = 0; i < shown; ++i) {
        TTextBox& box = *items_[static_cast<size_t>(windowTop_) + static_cast<size_t>(i)].box;
        // Positions are set at each draw because a box changes rows as the window scrolls.
        box.Top = ItemTop(i);
        box.Left = ItemLeft();
        box.Screen = Screen;
        box.Update(target);
    }
    TImageList& marker = Focused ? Hand : UnactiveHand;
    marker.DrawFrame(target, FindCurrentHandX(), FindCurrentHandY(), true);
    Frame.DrawFrame(target, Left, Top, true);
}

void TTextList::Reset()
{
    MoreBelow = MoreAbove = false;
    DragOn = false;
    DragCount = 0;
    RestoreCursor();
    TGUIVisObject::Reset();
}

std::string TTextList::QueryText() const
{
    const TTextBox* box = FindCurrentTextBox();
    return box ? box->Text : std::string{};
}

void TTextList::ForEachChild(const std::function<void(TGUIVisObject&)>& visit)
{
    for (Item& item : items_)
        visit(*item.box);
}

} // namespace tarvek
