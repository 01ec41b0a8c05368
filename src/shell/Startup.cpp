#include "shell/Startup.h"

#include "media/Display.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "shell/MainWindow.h"

#include <cstdio>

bool InitGame(const ProgramOptions& options)
{
    gGame.musicOn = !options.noMusic;
    gGame.soundOn = !options.noSound;
    InstallMainWindowHandlers();
    SetWindowTimers(KeyTimerTimer, nullptr);
    ShowMousePointer(false);
    gGame.screenWidth = 640;
    gGame.screenHeight = 480;
    if (!SetupDisplay(gGame.screenWidth, gGame.screenHeight, gGame.fullScreen, 1, 16)) {
        std::fprintf(stderr, "tarvek: the display cannot be set up\n");
        return false;
    }
    AllowScreenSaver(false);
    CreateImage(gGame.spare1, gGame.screenWidth, gGame.screenHeight);
    CreateImage(gGame.spare2, gGame.screenWidth, gGame.screenHeight);
    if (!gGame.screenProc)
        LogLine("no title sequence is installed: the window stays dark");
    return true;
}
