#pragma once
// The settings menu (sound, display, "Keys...") and the keys menu, reached from the options menu.

namespace tarvek {

void OpenSettingsMenu();
void SettingsMenu();
void KeysMenu();

} // namespace tarvek
