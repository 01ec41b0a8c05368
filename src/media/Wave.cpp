#include "media/Wave.h"

#include "media/ByteReader.h"
#include "media/Stuff.h"
#include "platform/Log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tarvek {

namespace {
constexpr size_t kHeaderSize = 44;
constexpr size_t kCanonicalData = 36; // the "data" chunk of the canonical header

// Where the "data" chunk starts. A "fmt " chunk longer than 16 bytes (the extension that many
// writers add) or chunks such as "fact" or "LIST" before "data" put the samples further on: the
// chunks are followed from the format's end. A member without a readable chain keeps the fixed
// place the game always read.
size_t FindDataChunk(std::span<const uint8_t> member)
{
    ByteReader reader(member);
    std::string id;
    uint32_t size = 0;
    if (!reader.seek(12) || !reader.text(4, id) || id != "fmt " || !reader.u32(size) || size < 16)
        return kCanonicalData;
    uint64_t at = 20 + uint64_t{size} + (size & 1);
    while (at + 8 <= member.size()) {
        if (!reader.seek(static_cast<size_t>(at)) || !reader.text(4, id) || !reader.u32(size))
            break;
        if (id == "data")
            return static_cast<size_t>(at);
        at += 8 + uint64_t{size} + (size & 1);
    }
    return kCanonicalData;
}
} // namespace

std::optional<WaveInfo> ParseWave(std::span<const uint8_t> member)
{
    ByteReader reader(member);
    std::string magic;
    uint16_t tag = 0, channels = 0, rate = 0, rateHigh = 0;
    uint32_t average = 0, dataSize = 0;
    if (member.size() < kHeaderSize || !reader.seek(8) || !reader.text(4, magic) || magic != "WAVE")
        return std::nullopt;
    if (!reader.seek(20) || !reader.u16(tag) || !reader.u16(channels) || !reader.u16(rate)
        || !reader.u16(rateHigh) || !reader.u32(average))
        return std::nullopt;
    const size_t data = FindDataChunk(member);
    const size_t start = data + 8;
    if (!reader.seek(data + 4) || !reader.u32(dataSize))
        return std::nullopt;
    // A rate or channel count of 0 would divide by zero; more than two channels, or a sample
    // size the mixer cannot take, gives no usable buffer.
    if (rate == 0 || channels == 0 || channels > 2)
        return std::nullopt;
    const uint32_t bytesPerSample = average / rate / channels;
    if (bytesPerSample != 1 && bytesPerSample != 2 && bytesPerSample != 4)
        return std::nullopt;
    if (rateHigh != 0)
        LogLine("wave rate %u read as %u", static_cast<unsigned>(rateHigh) << 16 | rate, static_cast<unsigned>(rate));
    if (tag != 1)
        LogLine("wave format tag %u played as PCM", static_cast<unsigned>(tag));

    WaveInfo info;
    info.formatTag = tag;
    info.format.channels = channels;
    info.format.rate = rate;
    info.format.bytesPerSample = static_cast<int32_t>(bytesPerSample);
    info.blockAlign = static_cast<int32_t>(channels * bytesPerSample);
    info.bitsPerSample = static_cast<int32_t>(8 * bytesPerSample);
    // A data size past the member would read the next member's bytes.
    size_t length = std::min<size_t>(dataSize, member.size() - start);
    length = length / static_cast<size_t>(info.blockAlign) * static_cast<size_t>(info.blockAlign);
    if (length == 0 || !reader.seek(start) || !reader.bytes(length, info.samples))
        return std::nullopt;
    return info;
}

SoundBuffer::~SoundBuffer() { Release(); }

// Emptying other keeps its destructor from freeing the chunk that this buffer now owns.
SoundBuffer::SoundBuffer(SoundBuffer&& other) noexcept
    : backend_(std::exchange(other.backend_, nullptr))
    , chunk_(std::exchange(other.chunk_, 0))
    , channel_(std::exchange(other.channel_, -1))
    , pan_(other.pan_)
{
}

SoundBuffer& SoundBuffer::operator=(SoundBuffer&& other) noexcept
{
    if (this != &other) {
        // The old chunk has to go first, since its number is overwritten below.
        Release();
        backend_ = std::exchange(other.backend_, nullptr);
        chunk_ = std::exchange(other.chunk_, 0);
        channel_ = std::exchange(other.channel_, -1);
        pan_ = other.pan_;
    }
    return *this;
}

bool SoundBuffer::Create(std::span<const uint8_t> pcm, const PcmFormat& format)
{
    Release();
    backend_ = &Audio();
    chunk_ = backend_->CreateChunk(pcm, format);
    if (chunk_ == 0)
        backend_ = nullptr;
    return chunk_ != 0;
}

// The copy starts with no channel, so it counts as not playing even while this buffer sounds.
SoundBuffer SoundBuffer::Share() const
{
    SoundBuffer copy;
    if (chunk_ != 0) {
        copy.chunk_ = backend_->ShareChunk(chunk_);
        if (copy.chunk_ != 0)
            copy.backend_ = backend_;
    }
    copy.pan_ = pan_;
    return copy;
}

// The pan survives a release, so one set before Create still applies to the first play.
void SoundBuffer::Release()
{
    if (chunk_ != 0)
        backend_->FreeChunk(chunk_);
    backend_ = nullptr;
    chunk_ = 0;
    channel_ = -1;
}

void SoundBuffer::SetPan(int32_t pan)
{
    pan_ = std::clamp(pan, kPanLeft, kPanRight);
    if (Playing())
        backend_->SetChannelPan(channel_, pan_);
}

void SoundBuffer::Play(bool looping)
{
    if (chunk_ == 0 || Playing())
        return;
    // A result of -1 means nothing started, and Playing then reports false.
    channel_ = backend_->PlayChunk(chunk_, pan_, looping);
}

void SoundBuffer::Stop()
{
    // The channel may by now carry another effect; Playing confirms it still holds this chunk, so
    // the other sound is not cut off.
    if (Playing())
        backend_->StopChannel(channel_);
    channel_ = -1;
}

bool SoundBuffer::Playing() const
{
    return chunk_ != 0 && channel_ >= 0 && backend_->ChannelPlaying(channel_, chunk_);
}

bool LoadWaveBytes(std::span<const uint8_t> member, SoundBuffer& buffer)
{
    const std::optional<WaveInfo> info = ParseWave(member);
    if (!info) {
        // A failed parse also drops the effect loaded before, so the buffer never keeps an old
        // sound after a failure.
        buffer.Release();
        return false;
    }
    return buffer.Create(info->samples, info->format);
}

bool tStuff::LoadWaveMember(std::string_view name, SoundBuffer& buffer)
{
    // A loose file of the member's name in the data folder stands in for the member.
    const std::optional<std::vector<uint8_t>> member = ReadMember(name);
    if (!member) {
        buffer.Release();
        return false;
    }
    return LoadWaveBytes(*member, buffer);
}

} // namespace tarvek
