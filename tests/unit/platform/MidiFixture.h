#pragma once
// A standard MIDI file of one quarter-second note, then all sound off.

#include <cstdint>
#include <vector>

namespace tarvek {

inline std::vector<uint8_t> ShortMidi(uint8_t note = 0x3C)
{
    const std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 0x00, 0x00, 0x90, note,
        0x64, 0x30, 0x80, note, 0x40, 0x00, 0xB0, 0x78, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0,
        static_cast<uint8_t>(track.size())};
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace tarvek
