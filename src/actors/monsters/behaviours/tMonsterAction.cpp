/*
 * Loads a block's frames and gives the behaviours their shared means: Tick thins out the calls,
 * ShowPicture points the owner at a frame held here, and PlayOneSound picks a sound.
 */
#include "actors/monsters/behaviours/tMonsterAction.h"

#include "actors/monsters/tMonster.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tarvek {

tMonsterAction::tMonsterAction(tMonster& monster, const MonsterBlock& block, int32_t maxFrames, std::string_view what)
    : owner(monster), spriteName(block.sprite), sounds(block.sounds), offsets(block.offsets),
      frames(block.sprite, maxFrames), delay(block.delay > 0 ? block.delay : 1), what_(what)
{
    perFacing = frames.PerFacing();
    if (frames.Count() == 0)
        LogLine("monster %s: %s sprite set \"%s\" missing, nothing drawn", owner.name.c_str(), what_.c_str(),
                spriteName.c_str());
    else if (frames.Count() % 4 != 0)
        LogLine("monster %s: %s sprite set \"%s\" holds %d frames, not four equal facings; %d per facing used",
                owner.name.c_str(), what_.c_str(), spriteName.c_str(), frames.Count(), perFacing);
}

bool tMonsterAction::Tick()
{
    // After Restart the counter runs 0, 1, 2, 3, so with delay 3 calls 1 and 4 are true. The
    // constructor keeps delay at 1 or more, so the modulo never divides by zero.
    ++stepCounter;
    return stepCounter % delay == 0;
}

void tMonsterAction::ShowPicture(int32_t p)
{
    if (perFacing <= 0) {
        owner.frame = nullptr;
        return;
    }
    const int32_t facing = owner.facing & 3;
    // Frames lie in one block per facing: with 4 per facing, picture 5 at facing 2 is frame 1 + 8
    // = 9. Adding perFacing wraps a negative p upward, -1 to 3.
    const int32_t inBlock = ((p % perFacing) + perFacing) % perFacing;
    owner.frame = &frames.Frame(inBlock + perFacing * facing);
    owner.frameOffsetX = offsets[static_cast<size_t>(facing)].x;
    owner.frameOffsetY = offsets[static_cast<size_t>(facing)].y;
}

void tMonsterAction::PlayOneSound()
{
    if (sounds.empty())
        return;
    owner.PlayPanned(sounds[static_cast<size_t>(Random(static_cast<int32_t>(sounds.size())))]);
}

} // namespace tarvek
