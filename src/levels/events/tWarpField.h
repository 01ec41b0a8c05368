#pragma once
// An invisible event field: a rectangle of the level that the hero's contacts react to by its
// kind code (warps, triggers, signs, doors, beds, damaging fields, the end of the game). What
// the fields hold depends on the kind.

#include "world/tobj.h"

#include <cstdint>
#include <string>

namespace tarvek {

class TMapp;

// The box of a rectangle given by two corners in any order: its size is the absolute
// difference, its centre half-way from the smaller corner.
void SetFieldBox(tobj& obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

class tWarpField : public tobj {
public:
    tWarpField(uint16_t eventKind, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    std::string Target;  // level name, script name or message text
    std::string Message; // second text: a script name for triggers and beds
    int32_t PointX = 0;  // arrival point, damage or item numbers
    int32_t PointY = 0;
    int16_t Counter = 0; // use counter or third item number
    // Set while the hero stands in the field, so triggers fire once on entry.
    bool HeroInside = false;
};

// Opens the door under the field's centre: that cell becomes the first replacement of its tile
// and the cell above the first replacement of its own. Nothing when the tile under the centre
// has no replacement; cells off the map are left alone, and so is an upper cell whose tile has
// no replacement list (a wall above a door stays a wall). True when the door opened.
bool OpenDoorAt(TMapp& map, int32_t x, int32_t y);

} // namespace tarvek
