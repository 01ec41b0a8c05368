#include "platform/MidiSynth.h"

#include "platform/Log.h"

#include <fluidsynth.h>

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvek {

namespace {

std::atomic<int32_t> gFontLoads{0};

void ToLog(int level, const char* message, void* /*data*/)
{
    if (level <= FLUID_WARN)
        LogLine("synthesiser: %s", message);
}

// FluidSynth reads the font's samples in an OpenMP parallel region: with the default team that
// is one thread per core, and the pool it leaves behind keeps spinning long after. One thread
// reads the font faster than a crowd that fights over it; asking costs nothing where FluidSynth
// was built without OpenMP, as the runtime is then not loaded at all.
void OneOpenMpThreadHere()
{
    using SetThreads = void (*)(int);
    if (void* symbol = dlsym(RTLD_DEFAULT, "omp_set_num_threads")) {
        SetThreads set = nullptr;
        std::memcpy(&set, &symbol, sizeof set);
        set(1);
    }
}

} // namespace

struct MidiSynth::Fluid {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
};

int32_t SoundFontLoads() { return gFontLoads.load(); }

int32_t ProcessThreadCount()
{
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return 0;
    int32_t count = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(dir);
    return count;
}

MidiSynth::MidiSynth(std::filesystem::path soundFont, int32_t rate)
    : soundFont_(soundFont), rate_(rate), fluid_(std::make_unique<Fluid>())
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, &ToLog, nullptr);
    loader_ = std::thread([this, font = std::move(soundFont), rate] { LoadFont(font, rate); });
}

MidiSynth::~MidiSynth()
{
    Ready();
    DropPlayer();
    if (fluid_->synth)
        delete_fluid_synth(fluid_->synth);
    if (fluid_->settings)
        delete_fluid_settings(fluid_->settings);
}

void MidiSynth::LoadFont(std::filesystem::path soundFont, int32_t rate)
{
    OneOpenMpThreadHere();
    fluid_->settings = new_fluid_settings();
    if (!fluid_->settings)
        return;
    fluid_settings_setnum(fluid_->settings, "synth.sample-rate", rate);
    // Rendering stays on the audio thread; the player counts time in rendered samples.
    fluid_settings_setint(fluid_->settings, "synth.cpu-cores", 1);
    fluid_settings_setstr(fluid_->settings, "player.timing-source", "sample");
    // The level SDL_mixer gave its MIDI music at full music volume.
    fluid_settings_setnum(fluid_->settings, "synth.gain", 1.2);
    fluid_->synth = new_fluid_synth(fluid_->settings);
    if (!fluid_->synth)
        return;
    ++gFontLoads;
    if (fluid_synth_sfload(fluid_->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        LogLine("sound font %s cannot be loaded", soundFont.c_str());
        return;
    }
    ready_ = true;
}

bool MidiSynth::Ready()
{
    if (!joined_) {
        loader_.join();
        joined_ = true;
    }
    return ready_;
}

bool MidiSynth::Load(std::vector<uint8_t> tune)
{
    Stop();
    if (!Ready() || tune.empty())
        return false;
    tune_ = std::move(tune);
    return true;
}

bool MidiSynth::Play()
{
    if (!Ready() || tune_.empty())
        return false;
    // A fresh player each time: it starts at the beginning whatever state the last one ended
    // in. Players hook into the synth's rendering, so they come and go only while it is idle.
    const std::lock_guard lock(mutex_);
    if (fluid_->player) {
        delete_fluid_player(fluid_->player);
        fluid_->player = nullptr;
    }
    ended_ = false;
    finished_.store(false);
    fluid_player_t* player = new_fluid_player(fluid_->synth);
    if (!player)
        return false;
    if (fluid_player_add_mem(player, tune_.data(), tune_.size()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return false;
    }
    fluid_->player = player;
    return true;
}

void MidiSynth::DropPlayer()
{
    const std::lock_guard lock(mutex_);
    if (fluid_->player) {
        delete_fluid_player(fluid_->player);
        fluid_->player = nullptr;
        fluid_synth_all_sounds_off(fluid_->synth, -1);
    }
    ended_ = false;
    finished_.store(false);
}

void MidiSynth::Stop()
{
    if (joined_)
        DropPlayer();
    tune_.clear();
}

bool MidiSynth::Playing() const
{
    const std::lock_guard lock(mutex_);
    return fluid_->player && !ended_;
}

bool MidiSynth::TakeFinished() { return finished_.exchange(false); }

void MidiSynth::Render(std::span<int16_t> out, int32_t channels)
{
    std::fill(out.begin(), out.end(), int16_t{0});
    if (channels < 1)
        return;
    const size_t frames = out.size() / static_cast<size_t>(channels);
    const std::lock_guard lock(mutex_);
    if (!fluid_->player || frames == 0)
        return;
    const int length = static_cast<int>(frames);
    if (channels == 2) {
        fluid_synth_write_s16(fluid_->synth, length, out.data(), 0, 2, out.data(), 1, 2);
    } else {
        // Only a device of other than two channels pays for the copy.
        if (stereo_.size() < frames * 2)
            stereo_.resize(frames * 2);
        fluid_synth_write_s16(fluid_->synth, length, stereo_.data(), 0, 2, stereo_.data(), 1, 2);
        for (size_t frame = 0; frame < frames; ++frame) {
            const int16_t left = stereo_[frame * 2];
            const int16_t right = stereo_[frame * 2 + 1];
            int16_t* to = out.data() + frame * static_cast<size_t>(channels);
            if (channels == 1) {
                to[0] = static_cast<int16_t>((left + right) / 2);
            } else {
                to[0] = left;
                to[1] = right;
            }
        }
    }
    // The last notes still ring out; the tune itself is over.
    if (!ended_ && fluid_player_get_status(fluid_->player) == FLUID_PLAYER_DONE) {
        ended_ = true;
        finished_.store(true);
    }
}

} // namespace tarvek
