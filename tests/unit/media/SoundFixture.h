#pragma once
// A sound list over the fake mixer, with a table of WAV members it can load and a count of the
// loads, and the shared flags put back after each test.

#include "media/FakeAudio.h"
#include "support/GameGlobals.h"
#include "media/WaveFixture.h"

#include "media/SoundList.h"
#include "media/Display.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvek {

class SoundFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        gSound.available = true;
        gSound.on = true;
        gDisplay.screenWidth = 640;
    }
    void TearDown() override
    {
        gSoundList.reset();
        ResetGameGlobals();
    }

    // A member of the given length in milliseconds (16-bit mono at 22050 Hz).
    void AddMember(const std::string& name, uint32_t ms)
    {
        WaveSpec spec;
        spec.frames = 22050 * ms / 1000;
        members_[name] = MakeWave(spec);
    }

    tsoundlist::WaveLoader Loader()
    {
        return [this](std::string_view name, SoundBuffer& buffer) {
            ++loads_[std::string(name)];
            const auto it = members_.find(std::string(name));
            return it != members_.end() && LoadWaveBytes(it->second, buffer);
        };
    }

    FakeAudioScope audio_;
    std::map<std::string, std::vector<uint8_t>> members_;
    std::map<std::string, int> loads_;

private:
};

} // namespace tarvek
