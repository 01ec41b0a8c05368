/*
 * Produces the screens' scripts, a level table and their framed pictures in memory; nothing here
 * touches the disk. The save and load scripts are each joined from Common's opening part and an
 * ending of their own, while the finish script is one constant. Scripts refer to pictures by name,
 * and those starting with HELP are not among the ones SaveSprites returns, so they have to be in
 * Art16 as well.
 */
#include "FixtureSaves.h"

#include <cstdio>
#include <string>

namespace tarvek {

namespace {

// What both screens share: the panel, the file list with its arrows and the message line.
// The list starts focused; the arrows show while more names lie above or below.
std::string Common(const char* section)
{
    // The section name goes into both the leading remark and the header. The section is left open:
    // whoever calls this must add the rest of its entries, DEFAULTACTIVE and the closing [END].
    // The leading std::string makes the + join text, since two plain literals or pointers cannot
    // be added.
    return std::string("; the fixture's ") + section + R"( screen
[)" + section + R"(]
gamefont=MAKEFONTVSP("ART16\GAMEFONT.VSP",0,256)
CURSORVSP="ART16\HELPCURSOR.VSP"
CURSORTRANSPARENCY=TRUE
EXITKEY=27
CONSTANTSTATE=TRUE
MASK="*.SAV"
[TEXTBOX]
NAME=PANEL
FRAMEVSP="ART16\SAVEPANEL.VSP"
TOP=40
LEFT=60
ENABLED=TRUE
[END]
[TEXTLIST]
NAME=MAINLIST
TOP=60
LEFT=80
ENABLED=TRUE
ONSTART=OS_BLIT
FONT=GAMEFONT
HANDVSP="ART16\HELPHAND.VSP"
UNACTIVEHANDVSP="ART16\HELPHAND.VSP"
REGFRAMEVSP="ART16\SAVESLOT.VSP"
MAXONSCREEN=4
MAXTEXTLENGTH=15
DHEIGHT=24
DWIDTH=16
UPKEY=38
DOWNKEY=40
SELECTKEY=13
CLICKBUTTON=1
MOREDOWNTRIGGER="DOWNARROW"
MOREUPTRIGGER="UPARROW"
[END]
[BUTTON]
NAME=UPARROW
BEFORECLICKVSP="ART16\SAVEARROW.VSP"
SLIDEVSP="ART16\SAVEARROWOVER.VSP"
CLICKVSP="ART16\SAVEARROWOVER.VSP"
TOP=60
LEFT=420
ENABLED=FALSE
[END]
[BUTTON]
NAME=DOWNARROW
BEFORECLICKVSP="ART16\SAVEARROW.VSP"
SLIDEVSP="ART16\SAVEARROWOVER.VSP"
CLICKVSP="ART16\SAVEARROWOVER.VSP"
TOP=130
LEFT=420
ENABLED=FALSE
[END]
[TEXTBOX]
NAME=MESSAGE
FRAMEVSP="ART16\SAVELINE.VSP"
FONT=GAMEFONT
TEXTON=TRUE
TEXT=" "
NCHARS=34
XOFFSET=6
YOFFSET=4
TOP=300
LEFT=70
ENABLED=TRUE
[END]
)";
}

std::string SaveScript()
{
    // Common ends with a line break, so EMPTYTEXT starts a line of its own and still belongs to
    // the open [SAVE] section. The last [END] closes that section, not the button list.
    return Common("SAVE") + R"(EMPTYTEXT="< EMPTY >"
[INPUTBOX]
NAME=MAININPUT
FONT=GAMEFONT
MAXCHAR=15
MAXSHOW=16
CANCELKEY=27
FRAMEVSP="ART16\HELPINPUT.VSP"
CURSORVSP="ART16\HELPCURSOR.VSP"
UNACTIVECURSORVSP="ART16\HELPCURSOR.VSP"
TOP=170
LEFT=80
ONSTART=OS_BLIT
ENABLED=TRUE
[END]
[TEXTBOX]
NAME=OVERWRITE
FRAMEVSP="ART16\SAVELINE.VSP"
FONT=GAMEFONT
TEXTON=TRUE
TEXT="FILE EXISTS. OVERWRITE?"
NCHARS=34
XOFFSET=6
YOFFSET=4
TOP=210
LEFT=70
ONSTART=OS_SCROLLBOTTOM
DELTA=40
ENABLED=FALSE
[END]
[BUTTONLIST]
NAME=YESNO
NCOLUMN=2
TOP=250
LEFT=160
ONSTART=OS_BLIT
ENABLED=FALSE
LEFTKEY=37
RIGHTKEY=39
SELECTKEY=13
[BUTTON]
NAME=YES
BEFORECLICKVSP="ART16\HELPPAGE.VSP"
SLIDEVSP="ART16\HELPPAGEOVER.VSP"
CLICKVSP="ART16\HELPPAGEDOWN.VSP"
ENABLED=TRUE
[END]
[BUTTON]
NAME=NO
BEFORECLICKVSP="ART16\HELPPAGE.VSP"
SLIDEVSP="ART16\HELPPAGEOVER.VSP"
CLICKVSP="ART16\HELPPAGEDOWN.VSP"
ENABLED=TRUE
[END]
[END]
DEFAULTACTIVE="MAINLIST"
[END]
)";
}

std::string LoadScript()
{
    // Loading has no input box or overwrite question; its one addition is a button list that
    // starts disabled, so the focus begins on MAINLIST.
    return Common("LOAD") + R"([BUTTONLIST]
NAME=NOSAVELIST
NCOLUMN=1
TOP=170
LEFT=80
ONSTART=OS_BLIT
ENABLED=FALSE
SELECTKEY=13
[BUTTON]
NAME=NOSAVE
BEFORECLICKVSP="ART16\HELPCLOSE.VSP"
SLIDEVSP="ART16\HELPCLOSEOVER.VSP"
CLICKVSP="ART16\HELPCLOSEDOWN.VSP"
ENABLED=TRUE
[END]
[END]
DEFAULTACTIVE="MAINLIST"
[END]
)";
}

// EXIT and CREDITS side by side, the list focused.
const char kFinishScript[] = R"(; the fixture's finish screen
[FINISH]
CURSORVSP="ART16\HELPCURSOR.VSP"
EXITKEY=27
CONSTANTSTATE=TRUE
[BUTTONLIST]
NAME=CHOICES
NCOLUMN=2
TOP=400
LEFT=200
ONSTART=OS_BLIT
ENABLED=TRUE
LEFTKEY=37
RIGHTKEY=39
SELECTKEY=13
[BUTTON]
NAME=EXIT
BEFORECLICKVSP="ART16\HELPCLOSE.VSP"
SLIDEVSP="ART16\HELPCLOSEOVER.VSP"
CLICKVSP="ART16\HELPCLOSEDOWN.VSP"
ENABLED=TRUE
[END]
[BUTTON]
NAME=CREDITS
BEFORECLICKVSP="ART16\HELPPAGE.VSP"
SLIDEVSP="ART16\HELPPAGEOVER.VSP"
CLICKVSP="ART16\HELPPAGEDOWN.VSP"
ENABLED=TRUE
[END]
[END]
DEFAULTACTIVE="CHOICES"
[END]
)";

// Copies the characters without a terminating zero and without changing line ends: the raw scripts
// keep their bare line feeds, the level table its own \r\n.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

Vsp16Frame Framed(int width, int height, uint16_t fill, uint16_t border)
{
    // Border colour over everything, then the fill two pixels in: a 24 x 24 arrow is filled from 2
    // to 22. A side of 4 or less would leave no room for the fill.
    Vsp16Frame f = SolidFrame(width, height, border);
    FillRect(f, 2, 2, width - 2, height - 2, fill);
    return f;
}

} // namespace

// Appends without looking for members of the same name, so call it once for each archive.
void AddSaveScreens(std::vector<StuffEntry>& gui)
{
    gui.push_back({"Save.txt", Bytes(SaveScript())});
    gui.push_back({"Load.txt", Bytes(LoadScript())});
    gui.push_back({"finish.txt", Bytes(kFinishScript)});
}

// Other numbers than "playerinfo.txt" (one more defence and ten more hit points a level), so a
// test can tell which table a loaded hero's statistics came from.
void AddSaveLevelTable(std::vector<StuffEntry>& levels)
{
    std::string text;
    for (int level = 1; level <= 3; ++level) {
        char block[160];
        // Level 2 gives def 3, att 4, hp 50, mp 20, str 2 and next 200. The longest block is 59
        // characters, well within the buffer; snprintf would silently cut one that outgrew it.
        std::snprintf(block, sizeof block, "lvl: %d\r\ndef: %d\r\natt: %d\r\nhp: %d\r\nmp: %d\r\nstr: %d\r\nnext: %d\r\n",
                      level, level + 1, 2 * level, 30 + 10 * level, 10 * level, level, 100 * level);
        text += block;
    }
    levels.push_back({"playerinfo2.txt", Bytes(text)});
}

// The sizes go with the positions in the scripts: the panel at (60, 40) reaches to (500, 340),
// which holds the message line (70 to 440 across, 300 to 324 down) and the arrows at 420. Both
// arrows share one picture, and "savearrowover" serves as their over and their pressed state.
std::vector<SpriteFile> SaveSprites()
{
    const uint16_t white = Pack565(250, 250, 250);
    return {
        {"savepanel", {Framed(440, 300, Pack565(40, 30, 70), white)}},
        {"saveslot", {Framed(200, 20, Pack565(20, 50, 60), white)}},
        {"saveline", {Framed(370, 24, Pack565(60, 30, 30), white)}},
        {"savearrow", {Framed(24, 24, Pack565(60, 60, 140), white)}},
        {"savearrowover", {Framed(24, 24, Pack565(120, 120, 220), white)}},
    };
}

} // namespace tarvek
