#pragma once
// The save screen (F2 during play, "Save" in the main menu): the saves of the save folder in a
// list with a new slot, and an input box for the name. Choosing a save puts its name in the box;
// Enter saves under the typed name. A name that is already a save asks first: the OVERWRITE
// question with its YES/NO buttons (the screen's own prompt; no other screen shares it).
// A name that is no file name, or a write that fails, is told on the screen, which stays open;
// the old save is kept.
//
// Handlers only ask for what they want; the frame carries it out after the screen's update.

namespace tarvek {

class TGUI;

void SetSaveScreen(TGUI* screen);
TGUI* SaveScreen();

// Opens the save screen on top of the current procedure: false without a save screen, without
// a game to save, or while another menu screen runs.
bool OpenSaveScreen();
void SaveFrame();
bool SaveScreenOpen();

} // namespace tarvek
