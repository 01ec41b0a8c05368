/*
 * Runs a grid of buttons with two separate positions: a cursor moved by keys and pad, and a mark
 * set by clicks. Control handles a cursor key and returns, or else offers the pointer to the
 * buttons one by one; Update then places and draws them. Take and Release must come in pairs,
 * because the cursor borrows its button's SelectType and there is one slot to keep the old value
 * in. Click handlers may delete or refill the buttons during a walk, so changes to the list bump
 * generation_, and nodes deleted meanwhile wait in retired_ until the walk has ended.
 */
#include "gui/TButtonList.h"

#include "gui/GuiAssets.h"
#include "gui/TGUI.h"
#include "platform/AsciiCase.h"

#include <algorithm>

namespace tarvek {

namespace {
// Only the incoming key is folded to upper case. LeftKey, SelectKey, EndKey and the key jumps are
// compared as stored, so a letter bound to them must be in upper case.
int32_t UpperKey(int32_t key) { return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key; }
} // namespace

TButtonList::TButtonList()
{
    Kind = GuiKind::ButtonList;
    OnStart = ScriptOnStart = SavedOnStart = OS_SCROLLLEFT;
    Delta = 0;
}

TButtonList::~TButtonList() = default;

TButton* TButtonList::AddButton(std::unique_ptr<TButton> button)
{
    if (!button)
        return nullptr;
    Node node;
    // The count before the append is the new button's index. With 3 columns the fifth button has n
    // = 4, so it gets column 1 and row 1, that is dx = DX and dy = DY.
    const int32_t n = Count();
    if (DimAutoCheck) {
        // The cell grows to the largest button added so far. Offsets already given to earlier
        // nodes stay as they are.
        DX = std::max(DX, button->Width);
        DY = std::max(DY, button->Height);
        // Offsets come from the grid alone, so a list refilled while it slides keeps its
        // icons in place.
        node.dx = (n % Columns()) * DX;
        node.dy = (n / Columns()) * DY;
        button->Kind = GuiKind::GridButton;
    } else {
        // Off the grid the button's own position counts as a script position. Keeping it relative
        // to the list's script origin lets the button travel along when the list slides.
        node.dx = button->Left - ScriptLeft;
        node.dy = button->Top - ScriptTop;
    }
    button->Left = Left + node.dx;
    button->Top = Top + node.dy;
    button->Screen = Screen;
    node.button = std::move(button);
    nodes_.push_back(std::move(node));
    ++generation_;
    // The list owns the button. The pointer stays good when nodes_ grows, since only the owning
    // pointers move, and it ends with the button's deletion.
    return nodes_.back().button.get();
}

void TButtonList::DeleteEnd()
{
    if (nodes_.empty())
        return;
    const int32_t last = Count() - 1;
    // An index must never outlive its node: Control uses the button at current_ without a null
    // check.
    if (current_ == last)
        current_ = -1;
    if (marked_ == last)
        marked_ = -1;
    // The button being removed may be the one whose Control is still running further up the call
    // stack, so it is parked instead of destroyed. The pop below then removes just the emptied
    // node.
    if (walking_ > 0)
        retired_.push_back(std::move(nodes_.back()));
    nodes_.pop_back();
    ++generation_;
}

void TButtonList::DeleteAll()
{
    if (walking_ > 0)
        for (Node& node : nodes_)
            retired_.push_back(std::move(node));
    nodes_.clear();
    current_ = -1;
    marked_ = -1;
    ++generation_;
}

// Rounds up, so a partly filled row counts: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows.
int32_t TButtonList::nRow() const { return (Count() + Columns() - 1) / Columns(); }

TButton* TButtonList::FindNode(int32_t index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return nodes_[static_cast<size_t>(index)].button.get();
}

TButton* TButtonList::FindButton(std::string_view name) const
{
    for (const Node& node : nodes_)
        if (EqualsIgnoreCase(node.button->Name, name))
            return node.button.get();
    return nullptr;
}

int32_t TButtonList::FindPos(const TButton* button) const
{
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].button.get() == button)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TButtonList::movetocoord(int32_t column, int32_t row) const
{
    if (nodes_.empty())
        return -1;
    const int32_t last = Count() - 1;
    // Walks down row by row and stops at the last node. With 7 buttons in 3 columns, column 2 of
    // row 1 is 3 + 2 = 5, while column 2 of row 2 would be 8 and becomes 6.
    int32_t index = 0;
    for (int32_t r = 0; r < row && index < last; ++r)
        index = std::min(index + Columns(), last);
    return std::min(index + std::max(column, 0), last);
}

void TButtonList::updatesliderowcol()
{
    if (current_ < 0) {
        Row = Column = 0;
        return;
    }
    Column = current_ % Columns();
    Row = current_ / Columns();
}

void TButtonList::SetCoordinate(int32_t x, int32_t y)
{
    Left = x;
    Top = y;
}

bool TButtonList::AddJoyEvent(int32_t value, int32_t type, std::string target)
{
    if (JoyEvents.size() >= MaxJoyEvents)
        return false;
    JoyEvents.push_back({value, type, std::move(target)});
    return true;
}

bool TButtonList::SetFlowEvent(int32_t index, std::string target)
{
    if (index < 1 || index > 4)
        return false;
    FlowEvents[static_cast<size_t>(index)] = {true, std::move(target)};
    return true;
}

void TButtonList::SetCurrent(int32_t index)
{
    // The old button has to get its SelectType back before Take overwrites the saved one. An index
    // outside the grid simply leaves no cursor.
    if (current_ >= 0)
        Release(current_);
    current_ = -1;
    if (index >= 0 && index < Count())
        Take(index);
    updatesliderowcol();
}

void TButtonList::Take(int32_t index)
{
    TButton* button = FindNode(index);
    if (!button)
        return;
    SavedSelectType = button->SelectType;
    button->SelectType = 5;
    button->Selected = true;
    current_ = index;
    // The next Update puts the pointer on the button. Until then the flag also stops a pointer
    // movement from taking the cursor away again.
    WarpPending = true;
}

// A button let go of shows its plain look again; left in its selected look it would count as
// selected for ever and never take a click.
void TButtonList::Release(int32_t index)
{
    if (TButton* button = FindNode(index)) {
        button->Selected = false;
        button->SelectType = SavedSelectType;
        if (button->State == TButton::SelectedState)
            button->State = TButton::Normal;
    }
}

// For marked buttons, whose SelectType was never borrowed, so unlike Release this leaves it alone.
// An index of -1 finds no button and does nothing.
void TButtonList::Unselect(int32_t index)
{
    if (TButton* button = FindNode(index)) {
        button->Selected = false;
        if (button->State == TButton::SelectedState)
            button->State = TButton::Normal;
    }
}

void TButtonList::Report(int32_t index)
{
    if (TButton* button = FindNode(index); button && Screen)
        Screen->FireClick(button->Name, 3, GuiKind::GridButton, {});
}

// When this returns false nothing has changed, and the caller goes on with its ordinary step
// inside the grid.
bool TButtonList::Flow(int32_t event, bool toLastColumn)
{
    const FlowEvent& flow = FlowEvents[static_cast<size_t>(event)];
    if (!flow.set || !Screen)
        return false;
    auto* target = Screen->FindAs<TButtonList>(flow.target);
    if (!target || target == this || target->Count() == 0)
        return false;
    if (current_ >= 0)
        Release(current_);
    current_ = -1;
    Disable = true;
    Screen->ActiveObject = target;
    target->Disable = false;
    // Row still holds the row the cursor left, as it is not recomputed after current_ was cleared.
    // The cursor thus enters the neighbour at the same height, or at its last button if it has
    // fewer rows.
    const int32_t index = target->movetocoord(toLastColumn ? target->Columns() - 1 : 0, Row);
    target->SetCurrent(index);
    target->WarpPending = true;
    return true;
}

void TButtonList::SlideLeft()
{
    if (nodes_.empty())
        return;
    // Only the first column flows out. Without a flow the step wraps into the row above: with 3
    // columns, index 3 goes to 2, and index 0 stays at 0.
    if (current_ >= 0 && current_ % Columns() == 0 && Flow(1, true))
        return;
    // Tested after the flow, so that a single column can still be left sideways although it has no
    // sideways steps of its own.
    if (Columns() == 1)
        return;
    int32_t next = 0;
    if (current_ >= 0) {
        Release(current_);
        next = std::max(current_ - 1, 0);
    } else if (marked_ >= 0) {
        // With a mark but no cursor, the first key press turns the marked button into the cursor
        // instead of stepping away from it.
        Unselect(marked_);
        next = marked_;
        marked_ = -1;
    }
    Take(next);
    updatesliderowcol();
    // Reporting comes last because the handler may rebuild the grid, after which next may mean
    // another button.
    Report(next);
}

void TButtonList::SlideRight()
{
    if (nodes_.empty())
        return;
    // With 3 columns, index 2 may flow out, but index 6 as the lone button of a third row is in
    // column 0, so it stays at 6.
    if (current_ >= 0 && current_ % Columns() == Columns() - 1 && Flow(2, false))
        return;
    if (Columns() == 1)
        return;
    int32_t next = 0;
    if (current_ >= 0) {
        Release(current_);
        next = std::min(current_ + 1, Count() - 1);
    } else if (marked_ >= 0) {
        Unselect(marked_);
        next = marked_;
        marked_ = -1;
    }
    Take(next);
    updatesliderowcol();
    Report(next);
}

void TButtonList::SlideUp() { SlideRows(-1); }

void TButtonList::SlideDown() { SlideRows(1); }

void TButtonList::SlideRows(int32_t rows)
{
    if (nodes_.empty() || Columns() >= Count())
        return;
    if (marked_ >= 0)
        Unselect(marked_);
    marked_ = -1;
    // The first press only brings the cursor in at the first button; no report is sent for it.
    if (current_ < 0) {
        Take(0);
        updatesliderowcol();
        return;
    }
    Release(current_);
    // A move past the first or last row keeps the cursor where it is.
    const int32_t wanted = current_ + rows * Columns();
    // With 7 buttons in 3 columns, down from 3 reaches 6, while down from 5 would be 8 and stays
    // at 5. The button is then released and taken again, and the report is sent all the same.
    const int32_t next = wanted >= 0 && wanted < Count() ? wanted : current_;
    Take(next);
    updatesliderowcol();
    Report(next);
}

// The running index keeps names apart when an item occurs twice: id 12 at index 0 named Ring gives
// "12ID0|Ring".
std::string TButtonList::IconName(int32_t id, int32_t index, std::string_view name)
{
    return std::to_string(id) + "ID" + std::to_string(index) + "|" + std::string(name);
}

void TButtonList::AddIcons(std::span<const IconEntry> entries, const std::string& clickSound)
{
    int32_t index = 0;
    for (const IconEntry& entry : entries) {
        auto button = std::make_unique<TButton>();
        button->Name = IconName(entry.id, index++, entry.name);
        auto frames = LoadGuiFrames("art16\\" + entry.icon + ".VSP");
        // A picture that can't be loaded gives a button without frames rather than no button, so
        // grid positions still match the entries.
        button->CreateButton(frames ? std::move(*frames) : TImageList{}, Highlight ? &*Highlight : nullptr);
        if (entry.special && SpecialImage)
            button->OverlayAll(&*SpecialImage);
        if (!clickSound.empty()) {
            button->LeftClickSoundOn = true;
            button->LeftClickSound = clickSound;
        }
        AddButton(std::move(button));
    }
}

void TButtonList::PlaceButtons()
{
    for (Node& node : nodes_) {
        node.button->Left = Left + node.dx;
        node.button->Top = Top + node.dy;
        node.button->Screen = Screen;
    }
}

void TButtonList::Update(Image& target)
{
    PlaceButtons();
    for (Node& node : nodes_)
        node.button->Update(target);
    // A disabled list is still drawn, but leaves the pointer and its cursor alone.
    if (Disable || !Screen)
        return;
    // Real pointer movement ends keyboard control and drops the cursor. A pending warp goes first,
    // so the cursor survives the frame in which it was moved.
    if (Screen->PointerMoved && !WarpPending) {
        if (current_ >= 0)
            Release(current_);
        current_ = -1;
    } else if (WarpPending) {
        if (TButton* button = FindNode(current_))
            Screen->WarpPointer(button->Left + button->Width / 2, button->Top + button->Height / 2);
        WarpPending = false;
    }
}

bool TButtonList::IsInRange(int32_t x, int32_t y) const
{
    // The area is the full grid, including gaps and the empty cells of a short last row.
    PointerOver = InRect(x, y, Left, Top, DX * Columns(), nRow() * DY);
    return PointerOver;
}

void TButtonList::Rebuild()
{
    struct Keep {
        int32_t index;
        bool selected, frozen;
    };
    // State is kept by index, since the procedure may replace every button and old pointers would
    // dangle.
    auto keep = [&](int32_t index) -> std::optional<Keep> {
        TButton* button = FindNode(index);
        if (!button)
            return std::nullopt;
        return Keep{index, button->Selected, button->Frozen};
    };
    const auto current = keep(current_);
    const auto marked = keep(marked_);
    // The procedure is taken out and the flag cleared before the call, so a new request made from
    // inside it is kept and not wiped afterwards.
    auto proc = std::move(RebuildProc);
    RebuildProc = nullptr;
    RebuildPending = false;
    if (proc)
        proc(*this);
    auto restore = [&](const std::optional<Keep>& kept) -> int32_t {
        // A position the rebuilt list no longer has is given up: index 8 in a list of 5 becomes
        // -1.
        TButton* button = kept ? FindNode(kept->index) : nullptr;
        if (!button)
            return -1;
        button->Selected = kept->selected;
        button->Frozen = kept->frozen;
        return kept->index;
    };
    current_ = restore(current);
    marked_ = restore(marked);
}

void TButtonList::Control(const ControlInput& input, int32_t& mouseButton)
{
    if (Disable)
        return;
    const int32_t key = UpperKey(input.key);
    const int32_t direction = input.direction;
    if ((key != 0 && key == LeftKey) || direction == 4) {
        SlideLeft();
        return;
    }
    if ((key != 0 && key == RightKey) || direction == 6) {
        SlideRight();
        return;
    }
    if ((key != 0 && key == UpKey) || direction == 8) {
        SlideUp();
        return;
    }
    if ((key != 0 && key == DownKey) || direction == 2) {
        SlideDown();
        return;
    }
    if (key != 0 || direction != 0 || input.joyButton != 0) {
        const bool joyClick = input.joyButton != 0 && input.joyButton == JoyClickButton;
        const bool joyEnd = input.joyButton != 0 && input.joyButton == JoyEndItem;
        // A click by key or pad needs a cursor and no mark. The button gets its own SelectType
        // back before the handler runs.
        if ((joyClick || (key != 0 && key == SelectKey)) && current_ >= 0 && marked_ < 0) {
            TButton* button = FindNode(current_);
            button->SelectType = SavedSelectType;
            if (Screen)
                Screen->FireClick(button->Name, 1, GuiKind::GridButton, {});
            return;
        }
        if (joyEnd || (key != 0 && key == EndKey)) {
            // Ending the selection turns the mark back into the cursor, and event 4 goes out under
            // the list's name, not the button's.
            if (TButton* button = FindNode(marked_)) {
                current_ = marked_;
                marked_ = -1;
                SavedSelectType = button->SelectType;
                button->Selected = false;
            }
            if (Screen)
                Screen->FireClick(Name, 4, Kind, {});
            return;
        }
        for (const JoyEvent& jump : JoyEvents) {
            const bool match = jump.value != 0 && ((jump.type == 1 && input.joyButton == jump.value) ||
                                                   (jump.type == 0 && direction == jump.value) ||
                                                   (jump.type == 2 && key == jump.value));
            if (!match || !Screen)
                continue;
            // A jump only changes the focus and the walk below still runs this frame. If no
            // visible object has the target's name, event 100 is fired instead.
            if (TGUIVisObject* target = Screen->FindVisible(jump.target))
                Screen->ActiveObject = target;
            else
                Screen->FireClick(Name, 100, GuiKind::ButtonList, {});
            if (Screen->UpdateAborted())
                return;
        }
    }
    // At most one rebuild per frame: a handler that asks for another waits for the next.
    if (RebuildPending)
        Rebuild();

    ++walking_;
    // Read after the rebuild, so that only changes made during the walk itself stop it.
    const uint32_t generation = generation_;
    const ControlInput buttonInput{input.x, input.y, input.key, input.typed, 0, 0};
    for (size_t i = 0; i < nodes_.size(); ++i) {
        TButton* button = nodes_[i].button.get();
        button->Screen = Screen;
        // A button may alter the mouse button while handling it. The old value is put back so that
        // every button is offered the click until one contains the pointer, which then uses it up.
        const int32_t before = mouseButton;
        button->Control(buttonInput, mouseButton);
        // After a change nodes_ no longer matches i, so neither the index nor the click may be
        // used further.
        if (generation != generation_ || (Screen && Screen->UpdateAborted()))
            break;
        mouseButton = before;
        if ((before == 1 || before == 2) && button->IsInRange(input.x, input.y)) {
            if (CurrentActiveOn) {
                Unselect(marked_);
                marked_ = static_cast<int32_t>(i);
                button->Selected = true;
            }
            mouseButton = 0;
        }
    }
    // Only the outermost walk frees the parked buttons; an enclosing one could still be inside
    // them.
    if (--walking_ == 0)
        retired_.clear();
    if (generation != generation_ || (Screen && Screen->UpdateAborted()))
        return;
    // Without SelectOn a mark does not last beyond the walk that set it.
    if (!SelectOn && marked_ >= 0) {
        Unselect(marked_);
        marked_ = -1;
    }
    // The screen draws the list before handing it the full input, so the focused list draws itself
    // again to show the result in the same frame.
    if (Focused && Screen)
        Update(Screen->Target());
}

void TButtonList::Reset()
{
    Row = Column = 0;
    // SelectType must be given back while current_ and Selected still tell which button borrowed
    // it; both are cleared below.
    if (TButton* button = FindNode(current_); button && button->Selected)
        button->SelectType = SavedSelectType;
    current_ = -1;
    marked_ = -1;
    for (Node& node : nodes_)
        node.button->Selected = false;
    TGUIVisObject::Reset();
}

std::string TButtonList::QueryText() const
{
    const TButton* button = FindNode(current_ >= 0 ? current_ : marked_);
    return button ? button->Name : std::string{};
}

int32_t TButtonList::QuerySelection() const { return current_ >= 0 ? current_ : marked_; }

void TButtonList::ForEachChild(const std::function<void(TGUIVisObject&)>& visit)
{
    for (Node& node : nodes_)
        visit(*node.button);
}

} // namespace tarvek
