#pragma once
// The header values of a level script. The world keeps the current one and every loaded level map
// keeps its own copy, taken when the map was loaded.

#include <string>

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
    bool AllResources = false;
};
