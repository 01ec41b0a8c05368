/*
 * Gives the puzzle objects free functions over the current world, the view and the input, and
 * keeps no state of its own. The statement functions look the world up on every call; without one
 * they return false, do nothing or return an empty string. Drawing and striking treat an object's
 * position as its centre, and drawing subtracts gView to get screen pixels.
 */
#include "scenery/SceneryAccess.h"

#include "actors/SpriteSet.h"
#include "actors/hero/Player.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"
#include "world/View.h"
#include "world/tobj.h"

#include <cstdlib>

namespace tarvek {

tworld* SceneryWorld() { return ActiveWorld(); }

// With no world, a statement testing for false fails just like one testing for true, so one result
// is no proof of its opposite.
bool SceneryTest(std::string_view statement)
{
    const tworld* world = SceneryWorld();
    return world && world->Vars.Test(statement);
}

void SceneryAssign(std::string_view statement)
{
    if (tworld* world = SceneryWorld())
        world->Vars.Assign(statement);
}

std::string SceneryValueText(std::string_view name)
{
    const tworld* world = SceneryWorld();
    return world ? world->Vars.ValueText(name) : std::string();
}

void PlayAt(std::string_view sound, int32_t mapX) { PlaySound(sound, PanFromX(mapX - gView.x)); }

bool CentredOnScreen(int32_t mapX, int32_t mapY, int32_t width, int32_t height)
{
    const Image& screen = ScreenImage();
    // Widened to 64 bits so that far-off coordinates cannot overflow. Edges count as visible: a
    // picture 64 wide still shows at screen x -32 but not at -33.
    const int64_t hw = std::llabs(int64_t{width}) / 2;
    const int64_t hh = std::llabs(int64_t{height}) / 2;
    const int64_t sx = int64_t{mapX} - gView.x;
    const int64_t sy = int64_t{mapY} - gView.y;
    return sx + hw >= 0 && sx - hw <= screen.width && sy + hh >= 0 && sy - hh <= screen.height;
}

void DrawCentred(const Image& picture, int32_t mapX, int32_t mapY)
{
    if (picture.empty() || !CentredOnScreen(mapX, mapY, picture.width, picture.height))
        return;
    Blit(ScreenImage(), mapX - gView.x, mapY - gView.y, picture, true, BlitKeyed);
}

bool SceneryActionKeyHeld()
{
    const bool joy = gRes.joystick && gRes.joystick->present && gRes.joystick->JoyButton(3);
    return HeroKeyHeld(vk::Space) || HeroKeyHeld(vk::Control) || joy;
}

bool Strikes(const tobj& self, const tobj& other, int32_t up, int32_t down)
{
    const int64_t hw = std::llabs(int64_t{self.width}) / 2;
    const int64_t hh = std::llabs(int64_t{self.height}) / 2;
    const int64_t ow = std::llabs(int64_t{other.width}) / 2;
    const int64_t oh = std::llabs(int64_t{other.height}) / 2;
    // For self at y 100 with height 40, up 15 and down 25, the box runs from 65 to 145. Touching
    // edges count as meeting.
    const int64_t left = int64_t{self.x} - hw, right = int64_t{self.x} + hw;
    const int64_t top = int64_t{self.y} - hh - up, bottom = int64_t{self.y} + hh + down;
    const bool meets = !(right < other.x - ow || other.x + ow < left || bottom < other.y - oh || other.y + oh < top);
    return meets && other.overlaps(self);
}

void LogShortSet(std::string_view user, const SpriteSet& set, int32_t wanted)
{
    if (set.Count() >= wanted)
        return;
    LogLine("%.*s: sprite set \"%s\" has %d of the %d frames it reads; the missing ones are not drawn",
            static_cast<int>(user.size()), user.data(), set.Name().c_str(), set.Count(), wanted);
}

} // namespace tarvek
