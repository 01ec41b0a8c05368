#pragma once
// The header values a level script sets (map, music, tile set, lists, the four exits) and the
// name of the script now running. The world keeps one; each loaded map keeps its own copy.

#include <cstdint>
#include <string>

namespace tarvek {

// The four edges of a map, each with the level beyond it.
enum class MapEdge : uint8_t { Left, Right, Up, Down };

struct TLevelInfo {
    std::string Map;
    std::string Music;
    std::string Tileset;
    std::string MonsterList;
    std::string ItemList;
    std::string LeftLevel;
    std::string RightLevel;
    std::string UpLevel;
    std::string DownLevel;
    std::string LevelFile;
    // Set while a level loads with every item known (special rooms, loading a game).
    bool AllResources = false;
};

} // namespace tarvek
