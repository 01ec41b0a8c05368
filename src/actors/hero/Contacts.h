#pragma once
// The hero's contacts: once per step, after the move, every object that touches the hero is
// handled by its kind code (attacks hurt, pick-ups are taken, warps change the level, fields
// show text, open doors or run scripts, blocking objects stop or get pushed). Also the damage
// rule and the one function every contact shows its messages through.
//
// A contact may load a level or remove objects (a warp, a bed's script, a trigger, the end of
// the game). The walk holds every object until it ends, and stops at the first contact that
// leaves a level pending, so nothing of the old level is handled after it.

#include "world/tobj.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

class tPlayer;

// What objects of later modules show the contacts besides the base object: attack missiles
// (damage, spent), healing objects and money (amount, taken), locks (condition, talk line,
// script) and monsters (held still while they talk or die). Such classes derive from it too.
struct ContactFields {
    virtual ~ContactFields() = default;
    int32_t Damage = 0;
    int32_t Amount = 0;
    bool Active = true; // cleared when taken or spent
    std::string Condition;
    std::string TalkFile;
    int32_t TalkLine = 0;
    std::string Script; // ".iteminfo" name of a lock
    bool Monster = false;
    bool FleeingDone = false; // a talking or dying monster: the hero cannot walk into it
    int32_t OldX = 0;
    int32_t OldY = 0;
};

// Damage after the defence in percent, rounded to the nearest integer with halves to the even
// neighbour; never below 0 (a defence of 100 or more must not heal).
int32_t DamageThroughDefence(int32_t damage, int32_t defence);

enum class MessageRoute : uint8_t {
    Status,   // the hero's message line in the status bar
    Dialogue, // the dialogue display at the bottom of the screen
};
// Line n of a talk file; nothing for no file or "default", or an empty line.
void ShowTalkLine(tPlayer& hero, std::string_view talkFile, int32_t line, MessageRoute route);
void ShowMessage(tPlayer& hero, std::string_view text, MessageRoute route);

// The whole walk (what gHeroHooks().checkHits runs) and the reaction to one object.
void CheckContacts(tPlayer& hero);
void HitObject(tPlayer& hero, tobj& obj);

} // namespace tarvek
