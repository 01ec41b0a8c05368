#pragma once
// The sound list: recently played effects stay loaded, newest first, at most nine of them after
// an addition. A name asked for while its buffer still plays gets a second buffer and plays over
// itself. One more buffer holds the looping background sound. The game's list converts each
// effect for the device once per run: a later load of the name shares the converted samples.

#include "media/Wave.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tStuff;

// Whether a sound device was opened at start-up, and whether effects are on (the S key, the
// options). Effects play only while both hold.
struct SoundSwitches {
    bool available = true;
    bool on = true;
};

extern SoundSwitches gSound;

class tsoundlist {
public:
    // Loads the named effect into the buffer; true when the buffer holds it.
    using WaveLoader = std::function<bool(std::string_view name, SoundBuffer& buffer)>;
    static constexpr size_t kMaxEntries = 9;
    // How many converted effects the game's list keeps for reuse; the least recently loaded
    // goes first past that (buffers that share it keep their samples).
    static constexpr size_t kMaxConverted = 64;

    // A loader that reads and converts each name once and hands out buffers sharing the result
    // ever after. A name that fails to load is asked of the reader again next time.
    static WaveLoader ConvertingOnce(WaveLoader read);

    // The game's list: effects are members of the archive of that name in the data folder. A
    // missing archive leaves every effect "not found".
    explicit tsoundlist(std::string_view archiveName);
    // The same with the archive already open (the start-up opens it to check it is there).
    explicit tsoundlist(std::unique_ptr<tStuff> archive);
    explicit tsoundlist(WaveLoader loader);
    ~tsoundlist();
    tsoundlist(const tsoundlist&) = delete;
    tsoundlist& operator=(const tsoundlist&) = delete;

    // Plays an effect once. Does nothing unless sound is available and effects are on.
    void PlaySound(std::string_view name, int32_t pan);
    // Starts the looping sound unless one exists already.
    void PlayLooping(std::string_view name, int32_t pan);
    // Stops and releases the looping sound.
    void StopLooping();
    // Silences the looping sound but keeps it, so that it can go on where the game resumes.
    void PauseLooping(bool paused);
    bool HasLooping() const { return looping_.Loaded(); }
    const std::string& LoopingName() const { return loopingName_; }

    // The loaded names, newest first.
    std::vector<std::string> Names() const;

private:
    struct SoundEntry {
        SoundBuffer buffer;
        std::string name;
    };

    bool Enabled() const;

    std::unique_ptr<tStuff> archive_;
    WaveLoader loader_;
    std::list<SoundEntry> entries_;
    SoundBuffer looping_;
    std::string loopingName_;
};

// The game's sound list, made by the start-up from "sounds.stuff" and kept to the end.
extern std::unique_ptr<tsoundlist> gSoundList;

// The same operations on the game's list; nothing happens while there is none.
void PlaySound(std::string_view name, int32_t pan);
void PlayLooping(std::string_view name, int32_t pan);
void StopLooping();

// Opens the sound device; the start-up stores the result in sound available.
bool SetupSound();
void ReleaseSound();
// Effects pause while the window is inactive; music keeps playing.
void SetEffectsPaused(bool paused);

// The pan for a horizontal screen position: 0 in the middle, 31 per pixel off it at 640 wide,
// clamped to the full left and right.
int32_t PanFromX(int32_t x);

} // namespace tarvek
