/*
 * Runs a standing person: each step advances its counters, tests whether the hero touches the
 * whole picture with the talk key down, and if so holds the talk within that same step. The talk
 * runs the statement, draws a line number from the range, then reads and shows that line. People
 * built on this one run the same step first and pick their own picture for DrawFrame.
 */
#include "actors/people/tPerson.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "levels/text/TalkBox.h"
#include "levels/text/TalkFile.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "platform/KeyCodes.h"
#include "platform/Random.h"
#include "world/Kinds.h"
#include "world/View.h"
#include "world/tobjlist.h"

#include <algorithm>

namespace tarvek {

namespace {

// Text of nothing but blanks becomes empty, which Talk takes as no line to show.
std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool TalkKeyHeld()
{
    if (HeroKeyHeld(vk::Space))
        return true;
    const Tjoy* joy = gRes.joystick && gRes.joystick->present ? gRes.joystick.get() : nullptr;
    return joy && joy->JoyButton(2);
}

// Gives the person its resting size back however the talk ends (a quit leaves by an exception).
class WholePicture {
public:
    // A 40 by 60 first picture rests at 20 by 30 and counts as 40 by 60 while this object lives.
    // The size put back is worked out from the picture again, so any other size set on the person
    // is lost.
    explicit WholePicture(tPerson& p) : p_(p)
    {
        p_.width = p_.Images.Frame(0).width;
        p_.height = p_.Images.Frame(0).height;
    }
    ~WholePicture()
    {
        p_.width = p_.RestWidth();
        p_.height = p_.RestHeight();
    }
    WholePicture(const WholePicture&) = delete;
    WholePicture& operator=(const WholePicture&) = delete;

private:
    tPerson& p_;
};

} // namespace

PeopleHooks& gPeopleHooks()
{
    static PeopleHooks hooks;
    return hooks;
}

int32_t PersonLine(int32_t firstLine, int32_t lastLine, int32_t roll)
{
    const int64_t line = int64_t{firstLine} + roll;
    if (line < 1 || line > lastLine)
        return 1;
    return static_cast<int32_t>(line);
}

tPerson::tPerson(std::string_view spriteName, int32_t px, int32_t py, std::string_view statement,
                 std::string_view talkFile, int32_t firstLine, int32_t lastLine)
    : Statement(statement), SpriteName(spriteName), TalkFile(talkFile), Images(spriteName, kMaxImages),
      FirstLine(firstLine), LastLine(lastLine)
{
    kind = kind::Blocker;
    x = px;
    y = py;
    ImageCount = Images.Count();
    width = RestWidth();
    height = RestHeight();
}

int32_t tPerson::RestWidth() const { return Images.Frame(0).width / 2; }
int32_t tPerson::RestHeight() const { return Images.Frame(0).height / 2; }

bool tPerson::HeroWantsToTalk()
{
    tobjlist* objects = WorldObjects();
    if (!objects || !TalkKeyHeld())
        return false;
    for (const tobj* o : objects->Snapshot())
        if (o->kind == kind::Hero && o != this && o->Alive() && o->overlaps(*this))
            return true;
    return false;
}

// The hero's block timer, the statement and the draw take effect even when the line turns out
// empty.
void tPerson::Talk()
{
    if (tPlayer* hero = FindHero())
        hero->AttackBlockTimer = 3;
    if (!Statement.empty())
        if (tworld* world = ActiveWorld())
            world->Vars.Assign(Statement);
    const int64_t span = int64_t{LastLine} - FirstLine + 1;
    const int32_t roll = Random(static_cast<int32_t>(std::clamp<int64_t>(span, 0, INT32_MAX)));
    CurrentLine = PersonLine(FirstLine, LastLine, roll);
    const PeopleHooks& hooks = gPeopleHooks();
    const std::string line =
        Trimmed(hooks.readTalkLine ? hooks.readTalkLine(TalkFile, CurrentLine) : ReadTalkLine(TalkFile, CurrentLine));
    // Counted from now even if the box is left by a quit.
    TalkCount = 0;
    if (line.empty())
        return;
    if (hooks.showTalk)
        hooks.showTalk(line);
    else
        ShowTalk(line);
}

void tPerson::calc()
{
    // Held at the top, so a person left standing for ever never counts into negative numbers.
    TalkCount = std::min(TalkCount, INT32_MAX - 1) + 1;
    AnimCounter = AnimCounter == INT32_MAX ? 0 : AnimCounter + 1;
    // Talk leaves the count at 0, so the next step makes it 1 and stops here; the key is tested
    // again on the step after.
    if (TalkCount <= 1)
        return;
    bool talk = false;
    {
        // The inner scope ends before Talk, so the statement and the talk box run with the resting
        // size in place.
        const WholePicture whole(*this);
        talk = HeroWantsToTalk();
    }
    if (talk)
        Talk();
}

void tPerson::DrawFrame(int32_t i) const
{
    const Image& frame = Images.Frame(i);
    if (frame.empty())
        return;
    Blit(ScreenImage(), x - gView.x, y - gView.y, frame, true, BlitKeyed);
}

void tPerson::draw() { DrawFrame(0); }

} // namespace tarvek
