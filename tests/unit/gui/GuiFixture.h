/*
 * Lets GUI tests run a scripted screen and see what it did. Files builds the pictures, Source
 * serves them by name, and GuiTest holds that source while Load parses a script and Wire connects
 * the screen to the target image and the recorder. A test then drives the screen and looks at the
 * pixels of target and the entries in calls. The handlers capture the fixture, so a screen must
 * not be used after its test has ended.
 */
#pragma once
// A fixture screen with one of every widget, its picture and font files in memory, a small
// target image and a recorder of the handler calls.

#include "gui/GuiAssets.h"
#include "gui/GuiScript.h"
#include "gui/TGUI.h"
#include "media/Input.h"
#include "media/MediaFixtures.h"
#include "media/TextLines.h"
#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvek {

namespace guifixture {

// All values differ, so one pixel of the target tells which kind of picture was drawn there.
constexpr uint16_t kLook1 = 0x1111, kLook2 = 0x2222, kLook3 = 0x3333, kGrid = 0x4444, kFrame = 0x0841,
                   kGlyph = 0xFFFF, kCursor = 0x7777, kHand = 0x5555;

// Brings a name to the form used as key in Files: "ART16\Apple.VSP" becomes "art16/apple.vsp".
inline std::string Key(std::string_view name)
{
    std::string key = LowerAscii(name);
    for (char& c : key)
        if (c == '\\')
            c = '/';
    return key;
}

// The files the fixture names.
inline std::map<std::string, std::vector<uint8_t>> Files()
{
    using fixtures::Solid;
    using fixtures::Vsp;
    // As many glyphs as the script's MAKEFONTVSP line asks for. They are all the same solid block,
    // so pixels show where text stands but not which letters.
    std::vector<fixtures::VspFrame> glyphs;
    for (int i = 0; i < 59; ++i)
        glyphs.push_back(Solid(4, 6, kGlyph));
    // The keys must be lower case with forward slashes, because only the requested name goes
    // through Key.
    return {
        {"btn.vsp", Vsp({Solid(20, 10, kLook1), Solid(20, 10, kLook2), Solid(20, 10, kLook3)})},
        {"b.vsp", Vsp({Solid(20, 10, kGrid)})},
        {"frame.vsp", Vsp({Solid(40, 12, kFrame)})},
        {"cursor.vsp", Vsp({Solid(3, 3, kCursor)})},
        {"hand.vsp", Vsp({Solid(5, 5, kHand)})},
        {"font.vsp", Vsp(glyphs)},
        {"art16/apple.vsp", Vsp({Solid(16, 16, kGrid)})},
    };
}

inline tarvek::GuiFileSource Source()
{
    // Shared ownership keeps the map alive after Source returns, and copies of the function use
    // the same map.
    auto files = std::make_shared<std::map<std::string, std::vector<uint8_t>>>(Files());
    return [files](std::string_view name) -> std::optional<std::vector<uint8_t>> {
        auto it = files->find(Key(name));
        if (it == files->end())
            return std::nullopt;
        return it->second;
    };
}

// Tests depend on these numbers: GAP*2 puts OK at top 20, and GRID's left 10 plus a 20 pixel
// picture puts G2 at 30. PANEL has no ENABLED line and is expected to start hidden. A closing
// parenthesis directly followed by a double quote would end the raw string early.
inline const char* kScript = R"(; the fixture: one of every widget
[OTHER]
EXITKEY=8
[END]
[FIXTURE]
gamefont=MAKEFONTVSP("font.vsp",32,59)
CURSORVSP="cursor.vsp"
EXITKEY=27
CONSTANTSTATE=TRUE
SAVEBACKGROUND=FALSE
GAP = 10 ; spaces around "=" and before the comment
TITLE="PRESS (I); NOW"
[BUTTON]
NAME=OK
MAKEBUTTONIMAGES("btn.vsp",1,2,3)
TOP=GAP*2
LEFT=GAP
ENABLED=TRUE
SELECTKEY="Y"
[END]
[BUTTONLIST]
[BUTTON]
NAME=G1
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
ENABLED=TRUE
[END]
[BUTTON]
NAME=G2
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
ENABLED=TRUE
[END]
[BUTTON]
NAME=G3
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
ENABLED=TRUE
[END]
NAME="GRID"
NCOLUMN=2
TOP=60
LEFT=10
ONSTART=OS_BLIT
ENABLED=TRUE
LEFTKEY=37
RIGHTKEY=39
UPKEY=38
DOWNKEY=40
SELECTKEY=13
ENDKEY=8
ADDFLOWEVENT(2,"ICONS")
ADDJOYEVENT=("INFO",3,1)
[END]
[BUTTONLIST]
NAME=ICONS
NCOLUMN=1
TOP=60
LEFT=100
ONSTART=OS_BLIT
ENABLED=TRUE
HIGHLIGHT="hand.vsp"
SELECTKEY=13
ENDKEY=8
JOYCLICKBUTTON=2
[END]
[TEXTBOX]
NAME=INFO
FRAMEVSP="frame.vsp"
FONT=GAMEFONT
TEXTON=TRUE
TEXT="HELLO"
NCHARS=10
TOP=0
LEFT=100
XOFFSET=2
YOFFSET=3
PARAMETER="GOLD "
ENABLED=TRUE
[END]
[TEXTLIST]
NAME=FILES
TOP=90
LEFT=100
ENABLED=TRUE
ONSTART=OS_BLIT
FONT=GAMEFONT
HANDVSP="hand.vsp"
UNACTIVEHANDVSP="hand.vsp"
REGFRAMEVSP="frame.vsp"
MAXONSCREEN=2
DHEIGHT=8
DWIDTH=2
MAXTEXTLENGTH=8
CHOPEXTENSION=TRUE
UPKEY=38
DOWNKEY=40
SELECTKEY=13
CLICKBUTTON=1
MOREDOWNTRIGGER="MORE"
[TEXTBOX]
NAME=T1
TEXT="ALPHA"
FONT=GAMEFONT
TEXTON=TRUE
NCHARS=8
[END]
[END]
[BUTTON]
NAME=MORE
BEFORECLICKVSP="hand.vsp"
TOP=90
LEFT=180
[END]
[INPUTBOX]
NAME=ENTRY
FONT=GAMEFONT
MAXCHAR=8
TOP=130
LEFT=10
ENABLED=TRUE
ONSTART=OS_BLIT
CANCELKEY=9
FRAMEVSP="frame.vsp"
CURSORVSP="cursor.vsp"
[END]
[LISTBOX]
NAME=LB
FRAMEVSP="frame.vsp"
FONT="GAMEFONT"
ONSTART=OS_BLIT
[END]
[BAR]
NAME=HP
FRAMEPCX8="frame.vsp"
PATTERNVSP="hand.vsp"
CURRENTUNIT=3
MAXUNITS=5
TOP=140
LEFT=150
ENABLED=TRUE
[END]
[BUTTON]
NAME=PANEL
BEFORECLICKVSP="b.vsp"
TOP=30
LEFT=50
ONSTART=OS_SCROLLLEFT
DELTA=50
[END]
[BUTTON]
NAME=PANELB
BEFORECLICKVSP="b.vsp"
TOP=30
LEFT=80
[END]
DEFAULTACTIVE="GRID"
[END]
)";

// One record shape for all four handlers; fields that a handler does not supply stay 0 or empty.
struct Call {
    std::string what; // "click", "key", "scroll", "exit"
    std::string name;
    // The click event, the key code or the arrived flag, depending on what.
    int32_t event = 0;
    int32_t kind = 0;
    std::string param;
};

// Loads the fixture, draws on a 200 x 150 image and records every handler call.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The input buffers are global, so keys or pad buttons left by an earlier test would reach
        // this one.
        gKeyBuff.ClearKey();
        gJoyButtons.ClearJoy();
        gJoyDirections.ClearJoy();
        CreateImage(target, 200, 150);
    }

    std::unique_ptr<tarvek::TGUI> Load(std::string_view text = kScript, std::string_view name = "FIXTURE")
    {
        const auto lines = SplitLines(text);
        tarvek::GuiReadResult result = tarvek::ReadGuiScreen(lines, name);
        // Kept before the null check, so a test can read the messages of a script that gave no
        // screen.
        messages = result.messages;
        if (!result.screen)
            return nullptr;
        Wire(*result.screen);
        // The move must be written out: screen is a member of result, not a local of its own, and
        // a unique_ptr cannot be copied.
        return std::move(result.screen);
    }

    // Load calls this itself; a test that builds its TGUI by hand has to call it before starting
    // the screen.
    void Wire(tarvek::TGUI& screen)
    {
        screen.SetTarget(target);
        screen.ClickHandler = [this](const std::string& n, int32_t e, int32_t k, const std::string& p) {
            // Recorded before the hook runs, so the click is on the list even if the hook stops
            // the screen, and calls made from inside the hook come after it.
            calls.push_back({"click", n, e, k, p});
            if (onClick)
                onClick(n, e);
        };
        // The handler gets the kind before the key, while Call stores the event first, hence the
        // swapped order.
        screen.KeyHandler = [this](const std::string& n, int32_t k, int32_t key) { calls.push_back({"key", n, key, k, {}}); };
        screen.ScrollHandler = [this](const std::string& n, int32_t k, int32_t arrived) {
            calls.push_back({"scroll", n, arrived, k, {}});
            if (onScroll)
                onScroll(n, arrived);
        };
        screen.ExitHandler = [this](tarvek::TGUI&) { calls.push_back({"exit", {}, 0, 0, {}}); };
    }

    // Returns copies in call order; clicks that happen later do not show up in a list already
    // taken.
    std::vector<Call> Clicks() const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == "click")
                out.push_back(c);
        return out;
    }

    Image target;
    std::vector<tarvek::GuiMessage> messages;
    std::vector<Call> calls;
    // Optional hooks a test sets to act from inside a handler; left empty, calls are only
    // recorded.
    std::function<void(const std::string&, int32_t)> onClick;
    std::function<void(const std::string&, int32_t)> onScroll;
    // Built with the fixture object, so the files can be found before SetUp and the test body run.
    tarvek::ScopedGuiFileSource files{Source()};
};

} // namespace guifixture

} // namespace tarvek
