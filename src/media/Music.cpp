#include "media/Music.h"

#include "platform/Audio.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tarvek {

bool gMusicOn = true;

namespace {

std::string gMusicFile;
bool gMusicOpen = false;

void MusicError(const char* what)
{
    Audio().MusicClose();
    gMusicOpen = false;
    gMusicOn = false;
    LogLine("music off for this run: %s %s", what, gMusicFile.c_str());
}

// The end of a tune is looked for at every pump point, so one that ends inside a modal loop (a
// level transition, a text display) starts again there, as it does in the main loop.
void WatchForTheEnd()
{
    static const bool watching = (AddPumpTask(ProcessMusicEvents), true);
    (void)watching;
}

}

bool MusicAvailable() { return Audio().MidiAvailable(); }

std::string MusicFileName(std::string_view name) { return "music\\" + std::string(name) + ".mid"; }

void PlayMusic(std::string_view fileName)
{
    if (!gMusicOn)
        return;
    WatchForTheEnd();
    Audio().MusicClose();
    gMusicOpen = false;
    gMusicFile = std::string(fileName);
    // A level without a tune is not a player error.
    if (fileName.empty() || fileName == MusicFileName("")) {
        LogLine("no music named");
        return;
    }
    const auto path = ResolveDataPath(fileName);
    if (!path) {
        MusicError("cannot find");
        return;
    }
    if (!Audio().MusicOpen(*path)) {
        MusicError("cannot open");
        return;
    }
    gMusicOpen = true;
    if (!Audio().MusicPlay()) {
        MusicError("cannot play");
        return;
    }
    LogLine("music %s playing", gMusicFile.c_str());
}

void StopMusic()
{
    Audio().MusicClose();
    gMusicOpen = false;
}

bool MusicPlaying() { return gMusicOpen && Audio().MusicPlaying(); }

const std::string& MusicFile() { return gMusicFile; }

void ProcessMusicEvents()
{
    if (!Audio().MusicTakeFinished() || !gMusicOpen)
        return;
    if (!gMusicOn) {
        StopMusic();
        return;
    }
    if (!Audio().MusicPlay())
        MusicError("cannot play again");
}

} // namespace tarvek
