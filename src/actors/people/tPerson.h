#pragma once
// A person of the town: a picture that stands where the level script put it and, when the hero
// touches it and presses Space (or joystick button 2), runs its statement and says one line of
// its talk file, picked at random from its range, in the talk box. It blocks the hero (kind 13).

#include "actors/SpriteSet.h"
#include "world/tobj.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvek {

// What people need from the modules above them; empty entries use the level archive's talk files
// and the talk box. Tests put fakes here.
struct PeopleHooks {
    std::function<std::string(std::string_view talkFile, int32_t entry)> readTalkLine;
    std::function<void(std::string_view text)> showTalk;
};

PeopleHooks& gPeopleHooks();

// The line a person says: first + random(last - first + 1), or 1 when that is below 1 or past
// last, so entry 0 of a talk file is never spoken. `roll` is the random draw for the range.
int32_t PersonLine(int32_t firstLine, int32_t lastLine, int32_t roll);

class tPerson : public tobj {
public:
    static constexpr int32_t kMaxImages = 64;

    tPerson(std::string_view spriteName, int32_t px, int32_t py, std::string_view statement,
            std::string_view talkFile, int32_t firstLine, int32_t lastLine);

    void calc() override;
    void draw() override;

    // Half the first picture: the size the hero bumps into; the talk test uses the whole picture.
    int32_t RestWidth() const;
    int32_t RestHeight() const;

    std::string Statement;
    std::string SpriteName;
    std::string TalkFile;
    SpriteSet Images;
    int32_t FrameDelay = 0;
    int32_t AnimCounter = 0;
    int32_t ImageCount = 0;
    int32_t TalkCount = 100;
    int32_t CurrentLine = 0;
    int32_t FirstLine = 0;
    int32_t LastLine = 0;

protected:
    // Frame i centred on the position on screen; nothing when there is no such frame.
    void DrawFrame(int32_t i) const;
    // A frame delay of 0 or less counts as 1 step a picture.
    int32_t Delay() const { return FrameDelay > 0 ? FrameDelay : 1; }

private:
    // The hero touching the whole picture with the talk key held, if any.
    bool HeroWantsToTalk();
    void Talk();
};

} // namespace tarvek
