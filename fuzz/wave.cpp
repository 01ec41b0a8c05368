// WAV members as the sound list loads them: the header read, then the samples converted for
// the mixer on SDL's dummy driver.

#include "media/Wave.h"
#include "platform/Audio.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tarvek;

namespace {
bool OpenDevice()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return Audio().Open();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool deviceOpen = OpenDevice();
    const std::span<const uint8_t> member(data, size);
    const auto info = ParseWave(member);
    if (info) {
        // The samples are whole frames inside the member, from offset 44 on (further on after a
        // longer format chunk or other chunks).
        const uint8_t* start = info->samples.data();
        if (start < data + 44 || info->samples.size() > static_cast<size_t>(data + size - start)
            || info->samples.size() % static_cast<size_t>(info->blockAlign) != 0 || info->samples.empty())
            std::abort();
        if (info->blockAlign != info->format.channels * info->format.bytesPerSample)
            std::abort();
    }
    if (deviceOpen) {
        SoundBuffer buffer;
        const bool loaded = LoadWaveBytes(member, buffer);
        if (loaded && !info)
            std::abort();
        if (loaded && size % 3 == 0) {
            buffer.SetPan(static_cast<int32_t>(size * 97) - 20000);
            buffer.Play(false);
            buffer.Stop();
        }
    }
    return 0;
}
