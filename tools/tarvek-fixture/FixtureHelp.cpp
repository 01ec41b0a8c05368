/*
 * Supplies the help screen's script as the single member of one archive and draws the pictures the
 * script names. The program's main function packs GuiMembers() into invstuff.stuff and writes each
 * HelpSprites() entry into Art16 as its name plus ".vsp". The two functions share no state and are
 * joined by file name alone: HELPPANEL.VSP in the script is the entry "helppanel" below, so a
 * rename has to touch both. GAMEFONT.VSP is the exception, as main writes it from its own block
 * font.
 */
#include "FixtureHelp.h"

#include <string>

namespace tarvek {

namespace {

// Every widget kind once: a backdrop and two text boxes (the title slides down from above, the
// text in from the left), a two-button grid, a text list, an input box, a bar, a list box and
// the close button sliding in from the right. F1 opens it; a click, a key or Escape closes it.
const char kHelpScript[] = R"(; the fixture's help screen
[HELPSCREEN]
gamefont=MAKEFONTVSP("ART16\GAMEFONT.VSP",0,256)
CURSORVSP="ART16\HELPCURSOR.VSP"
CURSORTRANSPARENCY=TRUE
EXITKEY=27
CONSTANTSTATE=TRUE
[TEXTBOX]
NAME=PANEL
FRAMEVSP="ART16\HELPPANEL.VSP"
TOP=90
LEFT=120
ENABLED=TRUE
[END]
[TEXTBOX]
NAME=TITLE
FRAMEVSP="ART16\HELPTITLE.VSP"
FONT=GAMEFONT
TEXTON=TRUE
TEXT="HELP"
NCHARS=10
XOFFSET=6
YOFFSET=4
TOP=100
LEFT=170
ONSTART=OS_SCROLLBOTTOM
DELTA=12
ENABLED=TRUE
[END]
[TEXTBOX]
NAME=HELPTEXT
FRAMEVSP="ART16\HELPLINE.VSP"
FONT=GAMEFONT
TEXTON=TRUE
TEXT="ARROWS WALK, CTRL STRIKES"
NCHARS=34
XOFFSET=10
YOFFSET=12
TOP=140
LEFT=140
ONSTART=OS_SCROLLRIGHT
DELTA=20
ENABLED=TRUE
[END]
[BUTTONLIST]
NAME=PAGES
NCOLUMN=2
TOP=200
LEFT=140
ONSTART=OS_BLIT
ENABLED=TRUE
LEFTKEY=37
RIGHTKEY=39
SELECTKEY=13
ENDKEY=8
[BUTTON]
NAME=MOVING
BEFORECLICKVSP="ART16\HELPPAGE.VSP"
SLIDEVSP="ART16\HELPPAGEOVER.VSP"
CLICKVSP="ART16\HELPPAGEDOWN.VSP"
ENABLED=TRUE
[END]
[BUTTON]
NAME=FIGHTING
BEFORECLICKVSP="ART16\HELPPAGE.VSP"
SLIDEVSP="ART16\HELPPAGEOVER.VSP"
CLICKVSP="ART16\HELPPAGEDOWN.VSP"
ENABLED=TRUE
[END]
[END]
[TEXTLIST]
NAME=TOPICS
TOP=200
LEFT=260
ENABLED=TRUE
ONSTART=OS_BLIT
FONT=GAMEFONT
HANDVSP="ART16\HELPHAND.VSP"
UNACTIVEHANDVSP="ART16\HELPHAND.VSP"
MAXONSCREEN=2
DHEIGHT=20
DWIDTH=4
UPKEY=38
DOWNKEY=40
[TEXTBOX]
NAME=KEYS
TEXT="KEYS"
FONT=GAMEFONT
TEXTON=TRUE
NCHARS=8
[END]
[TEXTBOX]
NAME=MOUSE
TEXT="MOUSE"
FONT=GAMEFONT
TEXTON=TRUE
NCHARS=8
[END]
[END]
[INPUTBOX]
NAME=NOTE
FONT=GAMEFONT
MAXCHAR=11
MAXSHOW=12
TOP=260
LEFT=140
ONSTART=OS_BLIT
ENABLED=TRUE
FRAMEVSP="ART16\HELPINPUT.VSP"
CURSORVSP="ART16\HELPCURSOR.VSP"
UNACTIVECURSORVSP="ART16\HELPCURSOR.VSP"
[END]
[BAR]
NAME=BAR
FRAMEPCX8="ART16\HELPBAR.VSP"
TOP=300
LEFT=140
ENABLED=TRUE
[END]
[LISTBOX]
NAME=LIST
FRAMEVSP="ART16\HELPBAR.VSP"
FONT="GAMEFONT"
TOP=320
LEFT=140
ONSTART=OS_BLIT
ENABLED=TRUE
[END]
[BUTTON]
NAME=CLOSE
BEFORECLICKVSP="ART16\HELPCLOSE.VSP"
SLIDEVSP="ART16\HELPCLOSEOVER.VSP"
CLICKVSP="ART16\HELPCLOSEDOWN.VSP"
TOP=340
LEFT=420
ONSTART=OS_SCROLLLEFT
DELTA=20
ENABLED=TRUE
[END]
DEFAULTACTIVE="PAGES"
[END]
)";

Vsp16Frame Framed(int width, int height, uint16_t fill, uint16_t border)
{
    // The border colour covers the whole frame first and the fill then goes over the inside,
    // leaving a two-pixel edge. A side of 4 or less has no inside, so the frame stays all border.
    Vsp16Frame f = SolidFrame(width, height, border);
    FillRect(f, 2, 2, width - 2, height - 2, fill);
    return f;
}

// A button look: a framed face with a mark whose place tells the look apart.
Vsp16Frame Look(int width, int height, uint16_t fill, int mark)
{
    Vsp16Frame f = Framed(width, height, fill, Pack565(250, 250, 250));
    // Marks are 4 pixels wide and 6 apart, so they never overlap: mark 0 covers columns 4 to 7,
    // mark 1 columns 10 to 13, mark 2 columns 16 to 19.
    FillRect(f, 4 + mark * 6, 6, 8 + mark * 6, height - 6, Pack565(20, 20, 20));
    return f;
}

} // namespace

std::vector<StuffEntry> GuiMembers()
{
    const std::string script = kHelpScript;
    // The range ends at the string's length, so the literal's closing zero byte stays out of the
    // archive.
    return {{"help.txt", std::vector<uint8_t>(script.begin(), script.end())}};
}

std::vector<SpriteFile> HelpSprites()
{
    const uint16_t white = Pack565(250, 250, 250);
    Vsp16Frame hand = SolidFrame(12, 12, 0);
    FillRect(hand, 0, 4, 12, 8, Pack565(250, 200, 60));
    // One picture serves the screen's pointer and both cursor states of the input box, so a change
    // here shows in all three.
    Vsp16Frame cursor = SolidFrame(8, 8, 0);
    FillRect(cursor, 0, 0, 8, 2, white);
    FillRect(cursor, 0, 0, 2, 8, white);
    // Each entry holds one frame. Sizes fit the script's positions: the panel at 120, 90 reaches
    // column 519 and row 389, and the close button at 420, 340 ends inside it at 499, 363.
    return {
        {"helppanel", {Framed(400, 300, Pack565(30, 40, 80), white)}},
        {"helptitle", {Framed(300, 24, Pack565(90, 30, 30), white)}},
        {"helpline", {Framed(360, 40, Pack565(30, 80, 40), white)}},
        {"helppage", {Look(50, 24, Pack565(60, 60, 140), 0)}},
        {"helppageover", {Look(50, 24, Pack565(90, 90, 200), 1)}},
        {"helppagedown", {Look(50, 24, Pack565(200, 200, 90), 2)}},
        {"helphand", {hand}},
        {"helpinput", {Framed(130, 20, Pack565(10, 10, 10), white)}},
        {"helpbar", {Framed(100, 10, Pack565(140, 30, 140), white)}},
        {"helpclose", {Look(80, 24, Pack565(140, 40, 40), 0)}},
        {"helpcloseover", {Look(80, 24, Pack565(200, 60, 60), 1)}},
        {"helpclosedown", {Look(80, 24, Pack565(250, 120, 120), 2)}},
        {"helpcursor", {cursor}},
    };
}

} // namespace tarvek
