#pragma once
// What the puzzle objects share: the story statements they issue and test, sounds panned by
// their place on the screen, centred colour-keyed drawing that skips what is off the screen, the
// action key the levers read, and the strike test of the bell and the boulder.

#include "media/Image.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

class tobj;
class tworld;
class SpriteSet;

// The world the puzzles play in; nullptr while there is none.
tworld* SceneryWorld();

// The statements of the story variables on the current world; without one, nothing holds.
bool SceneryTest(std::string_view statement);
void SceneryAssign(std::string_view statement);
std::string SceneryValueText(std::string_view name);

// Plays an effect once, panned by the map x's place on the screen.
void PlayAt(std::string_view sound, int32_t mapX);

// Whether a width x height rectangle centred on the map point lies at least partly on screen.
bool CentredOnScreen(int32_t mapX, int32_t mapY, int32_t width, int32_t height);
// Draws a picture centred and colour-keyed at the map point when it shows on the screen; an
// empty picture (a frame that was never loaded) draws nothing.
void DrawCentred(const Image& picture, int32_t mapX, int32_t mapY);

// Space, Ctrl or the joystick's button 3, as the hero reads them.
bool SceneryActionKeyHeld();

// The other object touches `self` as the bell and the boulder feel strikes: its rectangle meets
// self's rectangle stretched `up` pixels upwards and `down` pixels downwards, and its own contact
// test agrees.
bool Strikes(const tobj& self, const tobj& other, int32_t up, int32_t down);

// Logs (--log) a sprite set that came with fewer frames than its user reads.
void LogShortSet(std::string_view user, const SpriteSet& set, int32_t wanted);

} // namespace tarvek
