#pragma once
// The MIDI synthesiser: one FluidSynth synth with its General MIDI sound font for the life of the
// sound device, and a player for the tune of the moment. Loading the font takes tens of
// milliseconds, so it happens once, on a thread of its own that runs beside the start-up; a
// change of tune only makes a new player over the loaded font.
//
// The audio thread pulls samples through Render; everything else is called from the game's
// thread. The synth renders on the calling thread only: no worker threads, no OpenMP pool.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace tarvek {

class MidiSynth {
public:
    // Starts loading the font for output at this sample rate.
    MidiSynth(std::filesystem::path soundFont, int32_t rate);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Waits for the font; false when it could not be loaded (then no tune ever plays).
    bool Ready();
    // What it was made for.
    const std::filesystem::path& SoundFont() const { return soundFont_; }
    int32_t Rate() const { return rate_; }

    // Takes a standard MIDI file as the tune, stopping the one before. Nothing sounds until Play.
    bool Load(std::vector<uint8_t> tune);
    // Plays the tune once from its start, over whatever of it still played.
    bool Play();
    // Stops and forgets the tune; that is no end of it.
    void Stop();
    bool Playing() const;
    // True once after the tune reached its end by itself.
    bool TakeFinished();

    // Fills interleaved 16-bit frames of that many channels (the tune goes to the first two;
    // a single channel gets both mixed). Silence while nothing plays.
    void Render(std::span<int16_t> out, int32_t channels);

private:
    void LoadFont(std::filesystem::path soundFont, int32_t rate);
    void DropPlayer();

    std::filesystem::path soundFont_;
    int32_t rate_;
    std::thread loader_;
    bool joined_ = false;
    bool ready_ = false;
    // FluidSynth's settings, synth and player, so that no other file sees its header.
    struct Fluid;
    std::unique_ptr<Fluid> fluid_;

    std::vector<uint8_t> tune_;
    // Guards the player (in fluid_) between the game's thread and the audio thread.
    mutable std::mutex mutex_;
    bool ended_ = false;
    std::atomic<bool> finished_{false};
    std::vector<int16_t> stereo_;
};

// How many times a sound font was loaded in this process; the game loads it once.
int32_t SoundFontLoads();
// The threads of this process right now (a Linux count; 0 where it cannot be told).
int32_t ProcessThreadCount();

} // namespace tarvek
