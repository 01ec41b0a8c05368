#include "platform/Audio.h"

#include "platform/Log.h"
#include "platform/MidiSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

namespace tarvek {

namespace fs = std::filesystem;

StereoGains GainsFromPan(int32_t pan)
{
    pan = std::clamp(pan, kPanLeft, kPanRight);
    // Hundredths of a decibel: the far side's amplitude is 10^(-|pan| / 2000).
    const double far = 255.0 * std::pow(10.0, -std::abs(pan) / 2000.0);
    const auto farGain = static_cast<uint8_t>(std::lround(far));
    StereoGains gains;
    if (pan > 0)
        gains.left = farGain;
    else if (pan < 0)
        gains.right = farGain;
    return gains;
}

fs::path FindSoundFont()
{
    if (const char* env = std::getenv("SDL_SOUNDFONTS"); env && *env)
        return fs::path(env);
    static const char* const kPlaces[] = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",
    };
    for (const char* place : kPlaces) {
        std::error_code ec;
        if (fs::is_regular_file(place, ec))
            return fs::path(place);
    }
    return {};
}

namespace {

std::atomic<int32_t> gDeviceChannels{2};
// The music's level in 1/256, read by the mixer's thread.
std::atomic<int32_t> gMusicLevel{256};

// The game asks the device for this rate; it nearly always gets it.
constexpr int kDeviceRate = 44100;

// Loading for kDeviceRate, not yet taken by a device.
std::unique_ptr<MidiSynth> gPreparedSynth;

std::unique_ptr<MidiSynth> SynthFor(const fs::path& font, int32_t rate)
{
    if (gPreparedSynth && gPreparedSynth->Rate() == rate && gPreparedSynth->SoundFont() == font)
        return std::move(gPreparedSynth);
    gPreparedSynth.reset();
    return std::make_unique<MidiSynth>(font, rate);
}

// The mixer's music hook: the synthesiser's samples stand in for a loaded Mix_Music.
void SDLCALL MixMusic(void* user, Uint8* stream, int length)
{
    auto* synth = static_cast<MidiSynth*>(user);
    const auto samples = static_cast<size_t>(length) / sizeof(int16_t);
    const std::span<int16_t> out(reinterpret_cast<int16_t*>(stream), samples);
    synth->Render(out, gDeviceChannels.load());
    if (const int32_t level = gMusicLevel.load(); level < 256)
        for (int16_t& sample : out)
            sample = static_cast<int16_t>(sample * level / 256);
}

SDL_AudioFormat SourceFormat(int32_t bytesPerSample)
{
    switch (bytesPerSample) {
    case 1: return AUDIO_U8;
    case 2: return AUDIO_S16LSB;
    case 4: return AUDIO_S32LSB;
    default: return 0;
    }
}

int32_t DeviceBytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

class SdlAudio final : public AudioBackend {
public:
    ~SdlAudio() override { Close(); }

    bool Open() override
    {
        if (open_)
            return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogLine("no sound: %s", SDL_GetError());
            return false;
        }
        // SDL lets the device drain for two buffers' time when it closes. Nobody hears the dummy
        // device of a headless run, so its buffers are short and a run does not end waiting 46 ms.
        const char* driver = SDL_GetCurrentAudioDriver();
        const int chunk = driver && std::strcmp(driver, "dummy") == 0 ? kHeadlessChunk : kChunk;
        if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, chunk) != 0) {
            LogLine("no sound device: %s", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        deviceRate_ = rate;
        deviceFormat_ = format;
        deviceChannels_ = channels;
        // Up to nine list entries, the looping sound and overlaps of each: the default 8 is too few.
        Mix_AllocateChannels(kChannels);
        // The synthesiser writes 16-bit samples; the mixer was asked for them and keeps the format.
        if (const fs::path font = FindSoundFont(); !font.empty() && format == AUDIO_S16SYS) {
            gDeviceChannels.store(channels);
            synth_ = SynthFor(font, rate);
            Mix_HookMusic(&MixMusic, synth_.get());
        }
        open_ = true;
        return true;
    }

    void Close() override
    {
        if (!open_)
            return;
        MusicClose();
        // Once unhooked the audio thread no longer reaches the synthesiser.
        Mix_HookMusic(nullptr, nullptr);
        synth_.reset();
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool IsOpen() const override { return open_; }

    int32_t CreateChunk(std::span<const uint8_t> pcm, const PcmFormat& format) override
    {
        if (!open_)
            return 0;
        const SDL_AudioFormat source = SourceFormat(format.bytesPerSample);
        // Wave buffers took 100 Hz and up; lower rates would also blow the samples up hundreds
        // of times over in the conversion.
        if (source == 0 || format.channels < 1 || format.channels > 8 || format.rate < kMinRate)
            return 0;
        const size_t frame = static_cast<size_t>(format.channels) * static_cast<size_t>(format.bytesPerSample);
        const size_t length = pcm.size() / frame * frame;
        if (length == 0)
            return 0;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(format.channels), format.rate,
                deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_) < 0)
            return 0;
        const size_t multiple = static_cast<size_t>(std::max(cvt.len_mult, 1));
        if (length > kMaxWorkBytes / multiple)
            return 0;
        auto samples = std::make_shared<std::vector<uint8_t>>(length * multiple, 0);
        std::copy(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(length), samples->begin());
        size_t converted = length;
        if (cvt.needed) {
            cvt.buf = samples->data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) != 0)
                return 0;
            converted = static_cast<size_t>(cvt.len_cvt);
        }
        const size_t deviceFrame =
            static_cast<size_t>(deviceChannels_) * static_cast<size_t>(DeviceBytesPerSample(deviceFormat_));
        converted = converted / deviceFrame * deviceFrame;
        if (converted == 0)
            return 0;
        samples->resize(converted);
        // Kept for the run by the sound list's cache: the conversion's headroom goes.
        samples->shrink_to_fit();
        return Keep(std::move(samples));
    }

    int32_t ShareChunk(int32_t chunk) override
    {
        const auto it = chunks_.find(chunk);
        return it == chunks_.end() ? 0 : Keep(it->second->samples);
    }

    void FreeChunk(int32_t chunk) override { chunks_.erase(chunk); }

    int32_t PlayChunk(int32_t chunk, int32_t pan, bool looping) override
    {
        Mix_Chunk* mixChunk = Find(chunk);
        if (!mixChunk)
            return -1;
        const int channel = FreeChannel();
        if (channel < 0)
            return -1;
        // The pan and level go on the idle channel first, so no sample plays with stale ones;
        // channels the mixer adds later start at full level, hence each play sets it.
        SetChannelPan(channel, pan);
        Mix_Volume(channel, effectsVolume_);
        return Mix_PlayChannel(channel, mixChunk, looping ? -1 : 0);
    }

    void SetChannelPan(int32_t channel, int32_t pan) override
    {
        if (!open_ || channel < 0 || channel >= Mix_AllocateChannels(-1))
            return;
        const StereoGains gains = GainsFromPan(pan);
        Mix_SetPanning(channel, gains.left, gains.right);
    }

    bool ChannelPlaying(int32_t channel, int32_t chunk) const override
    {
        if (!open_ || channel < 0 || channel >= Mix_AllocateChannels(-1))
            return false;
        Mix_Chunk* mixChunk = Find(chunk);
        return mixChunk && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == mixChunk;
    }

    void StopChannel(int32_t channel) override
    {
        if (open_ && channel >= 0 && channel < Mix_AllocateChannels(-1))
            Mix_HaltChannel(channel);
    }

    void PauseEffects(bool paused) override
    {
        if (!open_)
            return;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    bool MidiAvailable() const override { return open_ && synth_ != nullptr; }

    void SetVolumes(int32_t musicPercent, int32_t effectsPercent) override
    {
        gMusicLevel = std::clamp(musicPercent, 0, 100) * 256 / 100;
        effectsVolume_ = std::clamp(effectsPercent, 0, 100) * MIX_MAX_VOLUME / 100;
        if (open_)
            Mix_Volume(-1, effectsVolume_);
    }

    bool MusicOpen(const fs::path& file) override
    {
        MusicClose();
        if (!open_ || !synth_)
            return false;
        // Anything named .mid would play silence: a file that is no standard MIDI file (plain or
        // in a RIFF wrapper) is an open error, as on a real sequencer.
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> tune;
        if (in) {
            in.seekg(0, std::ios::end);
            const std::streamoff size = in.tellg();
            in.seekg(0, std::ios::beg);
            if (size >= 4 && size <= kMaxTuneBytes) {
                tune.resize(static_cast<size_t>(size));
                if (!in.read(reinterpret_cast<char*>(tune.data()), size))
                    tune.clear();
            }
        }
        if (tune.size() < 4 || (std::memcmp(tune.data(), "MThd", 4) != 0 && std::memcmp(tune.data(), "RIFF", 4) != 0)) {
            LogLine("music %s: not a MIDI file", file.c_str());
            return false;
        }
        if (!synth_->Load(std::move(tune))) {
            LogLine("music %s: no synthesiser", file.c_str());
            return false;
        }
        return true;
    }

    bool MusicPlay() override
    {
        if (!synth_ || !synth_->Play()) {
            LogLine("music: cannot play");
            return false;
        }
        return true;
    }

    // Stopping is no end of the music: the synthesiser drops any end it saw.
    void MusicClose() override
    {
        if (synth_)
            synth_->Stop();
    }

    bool MusicPlaying() const override { return synth_ && synth_->Playing(); }

    bool MusicTakeFinished() override { return synth_ && synth_->TakeFinished(); }

private:
    static constexpr int kChannels = 32;
    // Frames per device buffer: about 23 ms at 44.1 kHz; 256 frames drain in 10 ms.
    static constexpr int kChunk = 1024;
    static constexpr int kHeadlessChunk = 256;
    static constexpr int kMaxChannels = 256;
    static constexpr int32_t kMinRate = 100;
    // Far above any tune; a bigger file is no music.
    static constexpr std::streamoff kMaxTuneBytes = std::streamoff{16} << 20;
    // The conversion's working buffer; far above any effect (a minute of 44.1 kHz stereo is 10 MB).
    static constexpr size_t kMaxWorkBytes = size_t{1} << 28;

    // The mixer does not own sample memory it was given raw: the chunk goes first (halting its
    // channels), then this chunk's share of the samples.
    struct Loaded {
        ~Loaded()
        {
            if (chunk)
                Mix_FreeChunk(chunk);
        }
        std::shared_ptr<const std::vector<uint8_t>> samples;
        Mix_Chunk* chunk = nullptr;
    };

    // A chunk of its own over converted samples, which stay as long as any chunk uses them.
    int32_t Keep(std::shared_ptr<const std::vector<uint8_t>> samples)
    {
        auto data = std::make_unique<Loaded>();
        // The mixer only reads the samples.
        auto* bytes = const_cast<Uint8*>(samples->data());
        data->chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples->size()));
        if (!data->chunk)
            return 0;
        data->samples = std::move(samples);
        const int32_t id = nextChunk_++;
        chunks_.emplace(id, std::move(data));
        return id;
    }

    Mix_Chunk* Find(int32_t chunk) const
    {
        const auto it = chunks_.find(chunk);
        return it == chunks_.end() ? nullptr : it->second->chunk;
    }

    int FreeChannel()
    {
        if (!open_)
            return -1;
        int count = Mix_AllocateChannels(-1);
        for (int channel = 0; channel < count; ++channel)
            if (Mix_Playing(channel) == 0)
                return channel;
        if (count >= kMaxChannels)
            return -1;
        Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
        return count;
    }

    bool open_ = false;
    int deviceRate_ = 44100;
    Uint16 deviceFormat_ = AUDIO_S16SYS;
    int deviceChannels_ = 2;
    int32_t nextChunk_ = 1;
    std::map<int32_t, std::unique_ptr<Loaded>> chunks_;
    std::unique_ptr<MidiSynth> synth_;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

// Never destroyed: sound buffers held by other long-lived objects may still free their chunks
// while the program's statics go away. ReleaseSound closes the device at the end.
SdlAudio& SdlBackend()
{
    static SdlAudio* const backend = std::make_unique<SdlAudio>().release();
    return *backend;
}

AudioBackend* gInstalled = nullptr;

}

AudioBackend& Audio() { return gInstalled ? *gInstalled : SdlBackend(); }

void SetAudioBackend(AudioBackend* backend) { gInstalled = backend; }

void PrepareSynth()
{
    if (gPreparedSynth)
        return;
    if (const fs::path font = FindSoundFont(); !font.empty())
        gPreparedSynth = std::make_unique<MidiSynth>(font, kDeviceRate);
}

void DropPreparedSynth() { gPreparedSynth.reset(); }

} // namespace tarvek
