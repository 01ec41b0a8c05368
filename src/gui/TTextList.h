#pragma once
// A scrolling list of text boxes with a hand marker on the current item, a window of
// MaxOnScreen items, up and down keys, drag scrolling, objects shown while more items lie above
// or below, and a choice by click, key or pad. The save and load screens list files in it.
//
// Items made from strings show a label cut to MaxTextLength, but keep the whole string: the
// choice reports that string, so a file chosen is the file listed.

#include "gui/TTextBox.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

class TTextList : public TGUIVisObject {
public:
    struct Item {
        std::unique_ptr<TTextBox> box;
        std::string data;
    };

    TTextList();

    TTextBox* CreateTextBox(const std::string& name, const std::string& text, const std::string& data);
    // Puts the box in front of every item; it becomes the first shown and the current one.
    void AddTextBox(std::unique_ptr<TTextBox> box, std::string data);
    void ProcessList(std::span<const std::string> strings);
    void ClearAll();
    // Removes the first item.
    void Delete();
    void MoveUp();
    void MoveDown();
    void ToggleBase(int32_t x, int32_t y);
    TTextBox* FindCurrentTextBox() const;
    const std::string* CurrentData() const;
    int32_t FindCurrentHandX() const { return Left; }
    int32_t FindCurrentHandY() const { return (Line - 1) * DHeight + Top; }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    const std::vector<Item>& Items() const { return items_; }
    int32_t WindowTop() const { return windowTop_; }
    // The first item below the window, or -1.
    int32_t WindowEnd() const;
    int32_t CurrentItem() const { return current_; }
    // The label a string gets: extension dropped (ChopExtension), cut to MaxTextLength.
    std::string LabelFor(const std::string& text) const;

    void Update(Image& target) override;
    bool IsInRange(int32_t x, int32_t y) const override;
    void Control(const ControlInput& input, int32_t& mouseButton) override;
    void Reset() override;
    std::string QueryText() const override;
    int32_t QuerySelection() const override { return current_; }
    void ForEachChild(const std::function<void(TGUIVisObject&)>& visit) override;

    TImageList Hand, UnactiveHand;
    int32_t MaxOnScreen = 1;
    int32_t Line = 1;
    std::string MoreDownTrigger, MoreUpTrigger;
    bool MoreBelow = false, MoreAbove = false;
    int32_t DWidth = 0, DHeight = 0;
    int32_t AnchorX = 0, AnchorY = 0;
    bool DragOn = false;
    TImageList Frame, BaseImage, UpCursor, DownCursor, MiddleCursor;
    std::optional<TImageList> BackCursor;
    int32_t JoyClickButton = 0, ClickButton = 0;
    int32_t BaseOnButton = 2, BaseOffButton = 2;
    int32_t DragStep = 5;
    int32_t DragCount = 0;
    int32_t SelectKey = 0, UpKey = 0, DownKey = 0;
    std::string FontName;
    std::shared_ptr<TImageList> RegFrame;
    int32_t DText = 0;
    bool ChopExtension = false;
    int32_t Radius = 0;
    // Long enough for the names the save screen takes.
    int32_t MaxTextLength = 15;

private:
    int32_t Shown() const;
    int32_t ItemLeft() const;
    int32_t ItemTop(int32_t i) const { return DHeight * i + Top + DText; }
    // The shown item under the pointer, or -1.
    int32_t ItemAt(int32_t x, int32_t y) const;
    void SetTriggers();
    void RestoreCursor();

    std::vector<Item> items_;
    int32_t windowTop_ = 0;
    int32_t current_ = -1;
};

} // namespace tarvek
