#pragma once
// The help screen (F1 during play, "Help" in the options menu): a menu screen drawn over
// whatever was on the display. A click, a key or the exit key closes it: its sliding panels
// slide out first, then the screen stops and the procedure it replaced comes back. The pointer
// merely passing over a button does not close it.
//
// The handlers only ask for the close; the frame carries it out after the screen's update, so
// nothing a handler does can cut an update short or close the screen twice.

namespace tarvek {

class TGUI;

// The screen the help screen shows (built at start-up); nullptr: opening it does nothing.
void SetHelpScreen(TGUI* screen);
TGUI* HelpScreen();

// Opens the help screen on top of the current procedure: false when there is no help screen or
// another menu screen runs.
bool OpenHelpScreen();
// The help screen's procedure: one frame, then the close once everything has slid out.
void HelpFrame();
// True from the opening until the close has put the old procedure back.
bool HelpScreenOpen();

} // namespace tarvek
