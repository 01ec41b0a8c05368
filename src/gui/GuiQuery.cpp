/*
 * Answers questions about the running screen by looking the widget up by name at each call, so no
 * pointer is kept. No screen or no such widget gives an empty result.
 */
#include "gui/GuiQuery.h"

#include "gui/TGUI.h"

namespace tarvek {

std::string RunningGuiScreenName()
{
    const TGUI* screen = CurrentScreen();
    return screen ? screen->ScreenName : std::string{};
}

std::optional<GuiWidgetRect> RunningWidgetRect(std::string_view name)
{
    const TGUI* screen = CurrentScreen();
    const TGUIVisObject* widget = screen ? screen->FindDeep(name) : nullptr;
    if (!widget)
        return std::nullopt;
    return GuiWidgetRect{widget->Left, widget->Top, widget->Width, widget->Height};
}

std::optional<GuiWidgetState> RunningWidgetState(std::string_view name)
{
    TGUI* screen = CurrentScreen();
    const TGUIVisObject* widget = screen ? screen->FindDeep(name) : nullptr;
    if (!widget)
        return std::nullopt;
    GuiWidgetState state;
    state.text = widget->QueryText();
    state.selection = widget->QuerySelection();
    state.enabled = widget->Enabled;
    // Either mark counts: the widget's own flag or being the screen's active object.
    state.focused = widget->Focused || screen->ActiveObject == widget;
    const Image& target = screen->Target();
    // Touching the left or top edge still counts. An empty target has no size to compare with, so
    // the right and bottom limits are then left out.
    const bool onScreen = widget->Left + widget->Width >= 0 && widget->Top + widget->Height >= 0 &&
                          (target.empty() || (widget->Left < target.width && widget->Top < target.height));
    state.visible = widget->Enabled && !widget->InLeave() && onScreen;
    return state;
}

} // namespace tarvek
