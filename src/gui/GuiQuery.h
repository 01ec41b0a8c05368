#pragma once
// What a test harness reads from the running screen: its name, and a widget's rectangle, text,
// selection and visibility, found by name (grid buttons and list items included).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvek {

struct GuiWidgetRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t CentreX() const { return left + width / 2; }
    int32_t CentreY() const { return top + height / 2; }
};

struct GuiWidgetState {
    std::string text;       // a text box's or input box's text, a list's current entry
    int32_t selection = -1; // a grid's or text list's current index, a button's selected flag
    bool enabled = false;
    bool visible = false;   // enabled, not leaving, and on the screen
    bool focused = false;
};

// The running screen's name ("INVENTORY"); empty when no screen runs.
std::string RunningGuiScreenName();
std::optional<GuiWidgetRect> RunningWidgetRect(std::string_view name);
std::optional<GuiWidgetState> RunningWidgetState(std::string_view name);

} // namespace tarvek
