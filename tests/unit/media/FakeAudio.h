/*
 * Takes the place of the sound backend in tests: it makes no sound, keeps requests in public
 * vectors and counters, and has flags that make opening, conversion or music fail. PlayChunk
 * stores a chunk number in a channel, and Busy works out from that chunk's length, the start time
 * and nowMs whether the channel still sounds. Music reaches its end when the test calls EndMusic,
 * not through the clock. FakeAudioScope registers a fake with SetAudioBackend and withdraws it
 * when the scope ends.
 */
#pragma once
// A mixer that records what the game asks of it. Every chunk has a length in virtual
// milliseconds (frames / rate), so "still playing" follows a clock the test moves by hand.
// Channels are reused like the real mixer's: the lowest one that is idle. A shared chunk is kept
// apart from the converted ones, so a test can count conversions.

#include "platform/Audio.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarvek {

class FakeAudio final : public AudioBackend {
public:
    struct Chunk {
        PcmFormat format;
        size_t bytes = 0;
        int64_t lengthMs = 0;
    };
    // Chunk 0 matches nothing, since numbering starts at 1, so a default channel is idle.
    struct Channel {
        int32_t chunk = 0;
        int32_t pan = 0;
        bool looping = false;
        int64_t startMs = 0;
        bool stopped = true;
    };
    // Log entry of a successful PlayChunk. It keeps the pan asked for at the start, whatever
    // SetChannelPan does later.
    struct Play {
        int32_t chunk;
        int32_t channel;
        int32_t pan;
        bool looping;
    };

    // An assignment, not a comparison: a refused Open also leaves the backend closed.
    bool Open() override { return open = openWorks; }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }

    int32_t CreateChunk(std::span<const uint8_t> pcm, const PcmFormat& format) override
    {
        if (!open || refuseChunks)
            return 0;
        // A frame holds one sample for each channel, so channels, bytesPerSample and rate must not
        // be 0.
        const int64_t frame = format.channels * format.bytesPerSample;
        const int64_t frames = static_cast<int64_t>(pcm.size()) / frame;
        // Multiplying before dividing keeps the milliseconds: 44100 bytes of 16-bit stereo at
        // 22050 Hz are 11025 frames, and 11025 * 1000 / 22050 = 500.
        chunks[nextChunk] = Chunk{format, pcm.size(), frames * 1000 / format.rate};
        return nextChunk++;
    }
    int32_t ShareChunk(int32_t chunk) override
    {
        const Chunk* source = Find(chunk);
        if (!source)
            return 0;
        // The entry is a copy, so it stays playable after its source is freed. Both maps draw
        // numbers from nextChunk, so a number is in at most one of them.
        shared[nextChunk] = *source;
        return nextChunk++;
    }
    void FreeChunk(int32_t chunk) override
    {
        for (Channel& channel : channels)
            if (channel.chunk == chunk)
                channel.stopped = true;
        // An unknown or already freed number is not logged, so freed shows the frees that really
        // removed something.
        if (chunks.erase(chunk) || shared.erase(chunk))
            freed.push_back(chunk);
    }
    int32_t PlayChunk(int32_t chunk, int32_t pan, bool looping) override
    {
        if (!Find(chunk))
            return -1;
        // Takes the lowest idle channel and adds one when they are all busy, so playing a known
        // chunk does not fail for lack of channels.
        size_t index = 0;
        while (index < channels.size() && Busy(channels[index]))
            ++index;
        if (index == channels.size())
            channels.emplace_back();
        // Replaces the whole record, so the pan and looping of the previous sound do not carry
        // over.
        channels[index] = Channel{chunk, pan, looping, nowMs, false};
        plays.push_back(Play{chunk, static_cast<int32_t>(index), pan, looping});
        return static_cast<int32_t>(index);
    }
    void SetChannelPan(int32_t channel, int32_t pan) override
    {
        if (channel >= 0 && static_cast<size_t>(channel) < channels.size())
            channels[static_cast<size_t>(channel)].pan = pan;
    }
    bool ChannelPlaying(int32_t channel, int32_t chunk) const override
    {
        if (channel < 0 || static_cast<size_t>(channel) >= channels.size())
            return false;
        const Channel& c = channels[static_cast<size_t>(channel)];
        // The chunk is compared too, because the channel may have been reused for another sound
        // since the caller got its number.
        return c.chunk == chunk && Busy(c);
    }
    void StopChannel(int32_t channel) override
    {
        if (channel >= 0 && static_cast<size_t>(channel) < channels.size())
            channels[static_cast<size_t>(channel)].stopped = true;
        // Logged even for a number outside the list, so a test sees the request itself.
        stops.push_back(channel);
    }
    void PauseEffects(bool paused) override { pauses.push_back(paused); }

    bool MidiAvailable() const override { return open && midi; }
    bool MusicOpen(const std::filesystem::path& file) override
    {
        opened.push_back(file);
        musicLoaded = !failOpen;
        return musicLoaded;
    }
    bool MusicPlay() override
    {
        ++musicPlays;
        // musicPlays counts attempts, failed ones included; the piece runs only after a successful
        // MusicOpen.
        musicRunning = musicLoaded && !failPlay;
        return musicRunning;
    }
    void MusicClose() override
    {
        ++musicCloses;
        musicLoaded = musicRunning = false;
        // Like the real player, halting counts as no end.
        musicFinished = false;
    }
    bool MusicPlaying() const override { return musicRunning; }
    bool MusicTakeFinished() override
    {
        // Reading clears the flag, so one end is reported once.
        const bool was = musicFinished;
        musicFinished = false;
        return was;
    }
    // The piece reached its end.
    void EndMusic()
    {
        // musicLoaded stays set, so MusicPlay can start the same piece again without another
        // MusicOpen.
        musicRunning = false;
        musicFinished = true;
    }

    // How many channels play this chunk now.
    int Sounding(int32_t chunk) const
    {
        int n = 0;
        for (const Channel& c : channels)
            n += c.chunk == chunk && Busy(c);
        return n;
    }

    bool open = true;
    bool openWorks = true;
    bool refuseChunks = false;
    bool midi = true;
    bool failOpen = false;
    bool failPlay = false;
    int64_t nowMs = 0;
    // Starts at 1 because 0 is the answer for a chunk that could not be made.
    int32_t nextChunk = 1;
    std::map<int32_t, Chunk> chunks; // made by conversion
    std::map<int32_t, Chunk> shared; // made by sharing another chunk's samples
    std::vector<Channel> channels;
    std::vector<Play> plays;
    std::vector<int32_t> freed;
    std::vector<int32_t> stops;
    std::vector<bool> pauses;
    std::vector<std::filesystem::path> opened;
    int musicPlays = 0;
    int musicCloses = 0;
    bool musicLoaded = false;
    bool musicRunning = false;
    bool musicFinished = false;

private:
    const Chunk* Find(int32_t chunk) const
    {
        if (const auto it = chunks.find(chunk); it != chunks.end())
            return &it->second;
        const auto it = shared.find(chunk);
        return it == shared.end() ? nullptr : &it->second;
    }
    bool Busy(const Channel& c) const
    {
        const Chunk* chunk = Find(c.chunk);
        if (c.stopped || !chunk)
            return false;
        // The end is exclusive: a 500 ms chunk started at 100 is busy at 599 and idle at 600. A
        // looping one runs until it is stopped, replaced or its chunk is freed.
        return c.looping || nowMs < c.startMs + chunk->lengthMs;
    }
};

// Installs a fake for the lifetime of a test.
class FakeAudioScope {
public:
    FakeAudioScope() { SetAudioBackend(&fake); }
    // The body runs before the member is destroyed, so the backend is withdrawn while fake still
    // exists.
    ~FakeAudioScope() { SetAudioBackend(nullptr); }
    FakeAudio fake;
};

} // namespace tarvek
