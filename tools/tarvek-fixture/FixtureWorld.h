#pragma once
// The playable part of the fixture data set: a start level with a neighbour on each side, a
// level past the east one that wins the game and one past the west one that kills the hero;
// their tile set, the hero's level table, the hero's sprite sets and the sounds his actions play.

#include "StuffWriter.h"
#include "Vsp16Writer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Map cells of the start level the scenario scripts walk to.

namespace tarvek {

namespace fixture {
constexpr int kCols = 20, kRows = 15;
constexpr int kRockCol = 14, kRockRow = 10;
constexpr int kLedgeRow = 10, kGrassLedgeFirst = 2, kGrassLedgeLast = 4, kWaterLedgeFirst = 5, kWaterLedgeLast = 7;
constexpr int kWallRow = 3, kWallFirst = 13, kDoorCol = 16; // a door two tiles wide
} // namespace fixture

// The members of the level archive: "game.cfg", "init.lvl", "playerinfo.txt", the level
// scripts, maps and the tile set.
std::vector<StuffEntry> WorldMembers();

// The effects the hero's actions play.
std::vector<StuffEntry> ActionSounds(const std::vector<uint8_t>& blip);

// A frame of one colour, and a rectangle painted on it (clipped to the frame).
Vsp16Frame SolidFrame(int width, int height, uint16_t fill);
void FillRect(Vsp16Frame& frame, int x0, int y0, int x1, int y1, uint16_t colour);

// The bytes of a text member.
std::vector<uint8_t> Text(std::string_view text);
// A fixture-sized map (kCols x kRows) of one ground tile and empty upper layers.
std::vector<uint8_t> GrassMap(uint16_t tile = 1);
// The file of a map of that size with this ground layer (row by row) and empty upper layers;
// `what` names it when it cannot be written.
std::vector<uint8_t> GroundMap(int cols, int rows, std::vector<uint16_t> ground, std::string_view what);
// Writes a whole file; false with the reason when it could not be written.
bool WriteFixtureFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error);

struct SpriteFile {
    std::string name;
    std::vector<Vsp16Frame> frames;
};

// The hero's sets ("tarvek", "t-run", ...), his status-bar pictures and the game-over picture.
std::vector<SpriteFile> HeroSprites();

// The pictures of the library's book page and animation.
std::vector<SpriteFile> TextDisplaySprites();

} // namespace tarvek
