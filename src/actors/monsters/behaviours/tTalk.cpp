/*
 * Holds a monster in place for a count of steps, then fetches one line, shows it, runs the item
 * script and asks for the previous behaviour, all in the step that completes the count. setup
 * picks the line and makes the monster unhittable. The guardTimer of 1 lets tMonster::calc make it
 * hittable again in the next step.
 */
#include "actors/monsters/behaviours/tTalk.h"

#include "actors/hero/Player.h"
#include "actors/monsters/MonsterHooks.h"
#include "actors/monsters/tMonster.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Resources.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {

namespace monsters {

namespace {

// Takes over the sprite set alone, so the wander block's sounds, offsets and delay do not apply to
// talking.
MonsterBlock TalkBlock(const MonsterBlock& wander)
{
    MonsterBlock b;
    b.sprite = wander.sprite;
    return b;
}

std::string Trimmed(std::string text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

constexpr int32_t kTalkPictureSteps = 6;

} // namespace

tTalk::tTalk(tMonster& m, const MonsterBlock& wander, std::string_view talkFile)
    : tMonsterAction(m, TalkBlock(wander), 26, "talk"), talkFileName(talkFile)
{
}

void tTalk::setup()
{
    if (owner.currentTalkLine > owner.lastTalkLine)
        owner.currentTalkLine = owner.loopTalk ? owner.firstTalkLine : owner.lastTalkLine;
    // Lets AfterTalk open its prompt once for this talk.
    owner.oneShot = true;
    owner.fleeingDone = true;
    counter_ = 0;
    owner.canBeHit = false;
    owner.aggressive = false;
}

void tTalk::call()
{
    if (tPlayer* hero = FindHero())
        hero->AttackBlockTimer = 3;
    if (perFacing > 0) {
        owner.frame = &frames.Frame(owner.talkFacing * perFacing);
        owner.frameOffsetX = owner.frameOffsetY = 0;
    }
    owner.facing = owner.talkFacing;
    // With 4 frames per facing the talk lasts 4 * 6 = 24 calls.
    ++counter_;
    // A set too short to show waits one step, never for ever.
    if (counter_ < std::max(perFacing * kTalkPictureSteps, 1))
        return;
    std::string line;
    if (gMonsterHooks().talkLine) {
        if (auto got = gMonsterHooks().talkLine(talkFileName, owner.currentTalkLine))
            line = Trimmed(std::move(*got));
    } else {
        LogLine("monster %s: no talk files to read line %d of %s from", owner.name.c_str(), owner.currentTalkLine,
                talkFileName.c_str());
    }
    ++owner.currentTalkLine;
    // The screen as it was, for the prompt that may follow.
    gRes.spare1 = Image{};
    CreateImage(gRes.spare1, ScreenImage().width, ScreenImage().height);
    Blit(gRes.spare1, 0, 0, ScreenImage(), false, BlitOpaque);
    if (!line.empty()) {
        if (gHeroHooks().showDialogue)
            gHeroHooks().showDialogue(line);
        AttackAllowed = false;
    }
    if (!owner.itemScript.empty() && owner.itemScript != "default")
        if (tworld* world = ActiveWorld())
            world->RunScript(owner.itemScript + ".iteminfo");
    owner.aggressive = true;
    // LastAction is still the behaviour from before the talk here, since calc changes it only when
    // it swaps behaviours.
    owner.changeaction(owner.LastAction ? owner.LastAction : owner.DefaultAction);
    owner.guardTimer = 1;
}

void tTalk::close()
{
    // Set here too, so a talk ended by another request also leaves the monster aggressive and soon
    // hittable.
    owner.aggressive = true;
    owner.guardTimer = 1;
}

} // namespace monsters

} // namespace tarvek
