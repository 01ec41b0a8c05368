#pragma once
// Puts every program-wide value of the game back to its start: the shell's state, the session
// (and its world), the view, the display's size and shake, sound, music, ambience and mouse.

#include "levels/Session.h"
#include "media/Ambient.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/SoundList.h"
#include "shell/GameState.h"
#include "world/View.h"

namespace tarvek {

inline void ResetGameGlobals()
{
    gGame = GameState{};
    gSession = Session{};
    gView = View{};
    gDisplay = DisplayState{};
    gSound = SoundSwitches{};
    gMusicOn = true;
    gAmbient = AmbientState{};
    gMouse = MouseState{};
}

} // namespace tarvek
