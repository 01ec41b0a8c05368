#pragma once
// The object factory behind the creating statements (createobj, createitem, createmonster,
// createperson, createwarp, itempopup, monsterpopup). Event fields are made here; everything
// whose class lives in a later module (items, monsters, people, scenery, set pieces) is made
// through a slot of gFactorySlots(), which the composition root fills. A word whose slot is
// empty is logged (--log) and makes nothing.
//
// Objects made while a level loads (and by init.lvl) are queued and join the world at the
// switch; objects made by event scripts during play join the level on screen at once.

#include "levels/ScriptHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tarvek {

class tobj;
class tworld;

// The start values of a monster made by name.
struct MonsterStart {
    std::string name; // without ".monster"
    int32_t x = 0;
    int32_t y = 0;
    std::string itemScript;
    std::string talkFile;
    bool canTalk = false;
    int32_t talkLine = 0;
    int32_t firstTalkLine = 0;
    int32_t lastTalkLine = 0;
    bool loopTalk = false;
    bool reactsToHits = true;
    std::string deathStatement; // the fifth argument as text: run when it dies
    bool person = false;        // made by createperson
    bool popup = false;         // made by monsterpopup: its start behaviour is forced every step
};

using Args = std::span<const std::string>;
using ObjectMaker = std::function<std::unique_ptr<tobj>(Args args)>;

struct FactorySlots {
    // createobj type words; each gets the whole argument list (args[0] is the word).
    ObjectMaker magicPuzzle;
    ObjectMaker bell;
    ObjectMaker bridge;
    ObjectMaker bellInv;
    ObjectMaker switchLever; // "switch"
    ObjectMaker machine;
    ObjectMaker bigRock;
    ObjectMaker person;
    ObjectMaker dancer;
    ObjectMaker scriptedPerson; // "scriptedperson": a person walking a path of points
    // "loopingsound": no object; starts the looping sound a1.
    std::function<void(std::string_view sound)> loopingSound;
    // An item of the level's item list lying at (x, y), or nothing when the list lacks the name.
    // The script is the pick-up script's name without ".iteminfo" (empty for none).
    std::function<std::unique_ptr<tobj>(std::string_view item, int32_t x, int32_t y, std::string_view script,
                                        std::string talkFile, int32_t talkLine)>
        resource;
    // A monster of the current monster list, or nothing when the list lacks name + ".monster".
    std::function<std::unique_ptr<tobj>(const MonsterStart& start)> monster;
    // createboss.
    ObjectMaker boss;
};

FactorySlots& gFactorySlots();

// The number in an argument: 0 when it is missing, empty or not a number; a decimal number
// beyond 32 bits saturates.
int32_t ArgNumber(Args args, size_t i);
std::string_view ArgText(Args args, size_t i);

// The event field of a createwarp argument list, or nothing for an unknown word.
std::unique_ptr<tobj> MakeEvent(Args args);
// The object of a createobj type word; `matched` tells whether the word is one of them (a word
// whose slot is empty matches and makes nothing).
std::unique_ptr<tobj> MakeByTypeWord(Args args, bool& matched);
MonsterStart MonsterStartOf(Args args, bool person);

class FactoryScriptPart : public ScriptPart {
public:
    explicit FactoryScriptPart(tworld& world) : world_(world) {}

    bool CreateObject(CreateHow how, Args args, ScriptKind kind) override;

    bool CreateByType(Args args, bool person, ScriptKind kind);
    bool CreateEvent(Args args, ScriptKind kind);
    bool CreateResource(Args args, bool atOnce, ScriptKind kind);
    bool CreateMonster(Args args, bool person, ScriptKind kind, bool popup = false);

private:
    // Queues the object while a level loads, else puts it at the front of the level on screen.
    bool Place(std::unique_ptr<tobj> obj, ScriptKind kind);

    tworld& world_;
};

} // namespace tarvek
