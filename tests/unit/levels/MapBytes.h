#pragma once
// The file bytes of a map, for tests that compare maps by what the game would read.

#include "MapWriter.h"

#include <gtest/gtest.h>

namespace tarvek {

inline std::vector<uint8_t> MapBytesOf(const MapData& map)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteMapFile(map, bytes, error)) << error;
    return bytes;
}

} // namespace tarvek
