/*
 * Turns the text of a menu script into a TGUI: ListGuiScreens finds where screens start, then a
 * Reader walks the chosen one. The Reader moves a single cursor forward; ReadBody hands statements
 * and nested sections to callbacks, and the section readers call ReadBody again from the same
 * cursor. Objects, variables and fonts join the screen as they are read, so an expression or a
 * FONT line finds just what stands above it. Problems are gathered as messages while reading goes
 * on; one error withholds the screen, warnings let it through.
 */
#include "gui/GuiScript.h"

#include "gui/GuiAssets.h"
#include "gui/GuiText.h"
#include "gui/TBar.h"
#include "gui/TButton.h"
#include "gui/TButtonList.h"
#include "gui/TInputBox.h"
#include "gui/TListBox.h"
#include "gui/TTextBox.h"
#include "gui/TTextList.h"
#include "media/Stuff.h"
#include "media/TextLines.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"

#include <algorithm>
#include <map>

namespace tarvek {

namespace {

// Screen has no entry in SectionOf's table, since a screen's header carries the screen's own name.
enum class Section { Screen, Button, ButtonList, TextBox, Bar, TextList, InputBox, ListBox, UpButton, DownButton };

// The lookup is exact, so a header must have been through CleanStatement first. No result means a
// screen's name, a marker such as [END], or an unknown section; the callers tell these apart.
std::optional<Section> SectionOf(std::string_view header)
{
    static const std::map<std::string_view, Section> kSections = {
        {"[BUTTON]", Section::Button},     {"[BUTTONLIST]", Section::ButtonList}, {"[TEXTBOX]", Section::TextBox},
        {"[BAR]", Section::Bar},           {"[TEXTLIST]", Section::TextList},     {"[INPUTBOX]", Section::InputBox},
        {"[LISTBOX]", Section::ListBox},   {"[UPBUTTON]", Section::UpButton},     {"[DOWNBUTTON]", Section::DownButton},
    };
    auto it = kSections.find(header);
    if (it == kSections.end())
        return std::nullopt;
    return it->second;
}

// Also true for [], [END] and [COMMENT], so code that looks for sections or screens has to deal
// with those markers as well.
bool IsHeader(std::string_view s) { return s.size() >= 2 && s.front() == '[' && s.back() == ']'; }

// Takes the name with or without brackets: INVENTORY and [INVENTORY] both give [INVENTORY], the
// form ReadGuiScreen compares with.
std::string ScreenHeader(std::string_view name)
{
    std::string upper = CleanStatement(name);
    if (!IsHeader(upper))
        upper = "[" + upper + "]";
    return upper;
}

// Made for one screen: the names seen and the DEFAULTACTIVE entry are not reset between reads. It
// keeps references to the options, screen and messages and a view of the lines, so all four must
// outlive it.
class Reader {
public:
    Reader(std::span<const std::string> lines, const GuiReadOptions& options, TGUI& screen,
           std::vector<GuiMessage>& messages)
        : lines_(lines), options_(options), screen_(screen), messages_(messages)
    {
    }

    void ReadScreen(size_t headerIndex);

private:
    // Statements ------------------------------------------------------------------------------
    bool Next(std::string& statement)
    {
        while (index_ < lines_.size()) {
            line_ = static_cast<int>(index_) + 1;
            statement = CleanStatement(lines_[index_++]);
            if (!statement.empty())
                return true;
        }
        line_ = static_cast<int>(lines_.size());
        return false;
    }

    // A line below 0 stands for the line read last; readers pass the header's line for problems
    // that show only once the section is complete. The error flag decides the screen's fate,
    // because a single true makes ReadGuiScreen hand none back.
    void Say(GuiProblem problem, bool error, std::string text, int line = -1)
    {
        messages_.push_back({line < 0 ? line_ : line, error, problem, std::move(text)});
    }

    // Reads statements up to the section's own [END]. Nested sections go to nested (false: not
    // allowed here); everything else to statement.
    template <class OnStatement, class OnNested>
    void ReadBody(std::string_view what, int headerLine, OnStatement&& statement, OnNested&& nested)
    {
        std::string s;
        // The order of the tests matters: [END], [] and [COMMENT] all satisfy IsHeader and would
        // be reported as unknown sections if that test came first.
        while (Next(s)) {
            if (s == "[END]")
                return;
            if (s == "[]") {
                SkipUntil("[]", "block comment \"[]\"");
                continue;
            }
            if (s == "[COMMENT]") {
                SkipUntil("[ENDCOMMENT]", "[COMMENT]");
                continue;
            }
            if (IsHeader(s)) {
                const auto section = SectionOf(s);
                const int line = line_;
                // A callback that accepts the section has consumed it up to its own [END]. One
                // that refuses must do so before reading anything, because SkipSection starts
                // counting right behind the header.
                if (section && nested(*section, line))
                    continue;
                Say(GuiProblem::Syntax, true,
                    section ? s + " cannot stand inside " + std::string(what) : "unknown section " + s);
                SkipSection(line);
                continue;
            }
            statement(s);
        }
        // A section without its own [END] takes the screen's: the screen then lacks one.
        Say(GuiProblem::Syntax, true, std::string(what) + " has no [END] (or a section inside it lacks its own)",
            headerLine);
    }

    // Nothing between the markers is interpreted, so an [END] inside a comment closes no section.
    // If the end marker does not come, the message points at the opening line, and the enclosing
    // ReadBody then reports its missing [END] too.
    void SkipUntil(std::string_view end, std::string_view what)
    {
        const int start = line_;
        std::string s;
        while (Next(s))
            if (s == end)
                return;
        Say(GuiProblem::Syntax, true, std::string(what) + " is not closed", start);
    }

    // Skips a section that cannot be read, nested ones included.
    void SkipSection(int headerLine)
    {
        int depth = 1;
        std::string s;
        while (Next(s)) {
            // The count drops only on [END]. For [FOO], [BUTTON], [END], [END] it goes 1, 2, 1, 0,
            // so skipping stops at the end that belongs to the unknown section.
            if (s == "[END]" && --depth == 0)
                return;
            if (SectionOf(s))
                ++depth;
        }
        Say(GuiProblem::Syntax, true, "section has no [END]", headerLine);
    }

    // Values ----------------------------------------------------------------------------------
    ExprNames Names() const
    {
        // Names are looked up in the screen as built so far, so a variable has to be defined above
        // the line that uses it. The functions hold this Reader and must not be kept beyond it.
        ExprNames names;
        names.integer = [this](std::string_view name) -> std::optional<int32_t> {
            if (auto* var = dynamic_cast<TInteger*>(screen_.Find(name)))
                return var->Value;
            return std::nullopt;
        };
        names.isString = [this](std::string_view name) { return dynamic_cast<TString*>(screen_.Find(name)) != nullptr; };
        names.sizeOf = [this](std::string_view name, bool width) {
            return width ? screen_.WidthOf(name) : screen_.HeightOf(name);
        };
        return names;
    }

    // An expression that cannot be evaluated is an error and so costs the whole screen, unlike a
    // number that is merely out of range.
    std::optional<int32_t> Int(std::string_view value)
    {
        ExprResult result = EvalExpression(value, Names());
        if (!result.value)
            Say(GuiProblem::Value, true, result.error);
        return result.value;
    }

    void SetInt(int32_t& field, std::string_view value)
    {
        if (auto v = Int(value))
            field = *v;
    }

    // A readable value outside low to high is a warning, and the field keeps what it had:
    // ONSTART=7 is outside 0 to 4, so OnStart does not change.
    void SetRanged(int32_t& field, std::string_view value, int32_t low, int32_t high, std::string_view key)
    {
        auto v = Int(value);
        if (!v)
            return;
        if (*v < low || *v > high) {
            Say(GuiProblem::Value, false,
                std::string(key) + "=" + std::to_string(*v) + " is outside " + std::to_string(low) + " to " +
                    std::to_string(high) + "; the value is ignored");
            return;
        }
        field = *v;
    }

    // A key code: a number 0 to 255, or one character in double quotes.
    void SetKey(int32_t& field, std::string_view value, std::string_view key)
    {
        // Quotes make the difference for digits: "5" gives the character code 53, while a bare 5
        // is the key code 5. The size of 3 counts both quotes. The cast keeps characters above 127
        // from turning negative.
        if (IsQuoted(value) && value.size() == 3) {
            field = static_cast<unsigned char>(value[1]);
            return;
        }
        SetRanged(field, value, 0, 255, key);
    }

    void SetFlag(bool& field, std::string_view value)
    {
        if (auto v = Int(value))
            field = *v != 0;
    }

    // Takes exactly 1 as on, where SetFlag takes anything but 0: SCROLLSOUNDON=2 leaves the sound
    // off, while ENABLED=2 enables the object.
    void SetFlag1(bool& field, std::string_view value)
    {
        if (auto v = Int(value))
            field = *v == 1;
    }

    // An unreadable picture does not fail the screen: it is a warning, given only when
    // reportMissingFiles asks for it, and the widget goes on without the frames.
    std::optional<TImageList> LoadFile(std::string_view value)
    {
        const std::string path = QuotedValue(value);
        auto frames = LoadGuiFrames(path);
        if (!frames && options_.reportMissingFiles)
            Say(GuiProblem::Missing, false, "picture file \"" + path + "\" is missing or not a VSP16 file");
        return frames;
    }

    // Adds behind what the list already holds, so repeating a picture key joins the files in
    // script order. A file that fails leaves the list unchanged.
    void AppendFrames(TImageList& list, std::string_view value)
    {
        auto frames = LoadFile(value);
        if (!frames)
            return;
        for (int32_t i = 0; i < frames->Count(); ++i)
            list.AddEnd(*frames->Frame(i));
    }

    // Hands back its own Image, because the list it comes from ends with this call. A missing file
    // and a file without frames give the same empty answer.
    std::optional<Image> FirstFrame(std::string_view value)
    {
        auto frames = LoadFile(value);
        if (!frames || frames->Count() == 0)
            return std::nullopt;
        return *frames->Frame(0);
    }

    // The pointer is borrowed from screen_.Fonts and may be null; a widget that keeps it depends
    // on that font staying in the list. A font without characters is still returned.
    const TFont* FontNamed(std::string_view value)
    {
        const std::string name = RawValue(value);
        const TFont* font = screen_.Fonts.FindFont(name);
        if (!font)
            Say(GuiProblem::Missing, false, "font \"" + name + "\" is not made by a MAKEFONTVSP line above");
        else if (!UsableFont(font) && options_.reportMissingFiles)
            Say(GuiProblem::Missing, false, "font \"" + name + "\" has no characters");
        return font;
    }

    // Keys every visible object takes.
    bool Common(TGUIVisObject& object, const std::string& key, const std::string& value)
    {
        // Tried after the section's own keys. False means that no one knows the key, and the
        // caller then reports it.
        if (key == "TOP") SetInt(object.Top, value);
        else if (key == "LEFT") SetInt(object.Left, value);
        else if (key == "NAME") object.Name = RawValue(value);
        else if (key == "ENABLED") SetFlag(object.Enabled, value);
        else if (key == "ONSTART") SetRanged(object.OnStart, value, OS_SCROLLLEFT, OS_BLIT, key);
        else if (key == "DELTA") SetInt(object.Delta, value);
        else if (key == "STARTPOSITION") SetInt(object.StartPosition, value);
        else if (key == "STARTUPACTIVE") SetFlag(object.StartupActive, value);
        else if (key == "SCROLLSOUNDON") SetFlag1(object.ScrollSoundOn, value);
        else if (key == "UNSCROLLSOUNDON") SetFlag1(object.UnscrollSoundOn, value);
        else if (key == "SCROLLSOUND") object.ScrollSound = QuotedValue(value);
        else if (key == "UNSCROLLSOUND") object.UnscrollSound = QuotedValue(value);
        else return false;
        return true;
    }

    void Unknown(const std::string& key, std::string_view section)
    {
        Say(GuiProblem::Unknown, false, "unknown key \"" + key + "\" in " + std::string(section));
    }

    // A statement: key and value, with "KEY(ARGS)" and "KEY=(ARGS)" both read as call forms.
    struct Parsed {
        std::string key;
        std::string value;
        std::optional<CallForm> call;
    };
    Parsed Parse(const std::string& statement)
    {
        Statement split = SplitStatement(statement);
        Parsed parsed{split.key, split.value, std::nullopt};
        // KEY(1,2) has no equals sign and sits wholly in split.key, while KEY=(1,2) is split at
        // the sign and joined again to the same text. If ParseCall finds no call in it, key and
        // value stay as they were split.
        if (!split.hasEquals || (split.value.size() > 1 && split.value.front() == '(')) {
            const std::string text = split.hasEquals ? split.key + split.value : split.key;
            parsed.call = ParseCall(text);
            if (parsed.call)
                parsed.key = parsed.call->name;
        }
        return parsed;
    }

    // Must come before the caller touches args[0] to args[count - 1]. Too few arguments are an
    // error, extra ones pass without a message.
    bool NeedArgs(const CallForm& call, size_t count)
    {
        if (call.args.size() >= count)
            return true;
        Say(GuiProblem::Value, true, call.name + " needs " + std::to_string(count) + " arguments");
        return false;
    }

    // Object checks after a section -------------------------------------------------------
    void Finish(TGUIVisObject& object, int headerLine, std::string_view section)
    {
        // The mode is mended before CaptureScriptState, because ArmFromScript later restores
        // OnStart from the captured copy. For the same reason a section reader must have made its
        // own changes to position and enabled state before it calls Finish.
        if (object.OnStart != OS_BLIT && object.Delta < 1) {
            Say(GuiProblem::Layout, false,
                std::string(section) + " \"" + object.Name + "\" slides with DELTA " + std::to_string(object.Delta) +
                    " and would never arrive; it is shown at once (OS_BLIT)",
                headerLine);
            object.OnStart = OS_BLIT;
        }
        object.CaptureScriptState();
        NoteName(object.Name, headerLine);
    }

    void NoteName(const std::string& name, int line)
    {
        if (name.empty())
            return;
        // ASCII case does not count, and fonts, variables and widgets share this one table, nested
        // buttons and text boxes included. A repeat is a warning and both objects stay. emplace
        // keeps the first line, so a third use is reported against the first as well.
        const std::string key = LowerAscii(name);
        auto [it, added] = names_.emplace(key, line);
        if (!added)
            Say(GuiProblem::Duplicate, false,
                "the name \"" + name + "\" is used already at line " + std::to_string(it->second), line);
    }

    // Sections --------------------------------------------------------------------------------
    std::unique_ptr<TButton> ReadButton(int headerLine, std::string_view section);
    std::unique_ptr<TButtonList> ReadButtonList(int headerLine);
    std::unique_ptr<TTextBox> ReadTextBox(int headerLine, bool inList);
    std::unique_ptr<TBar> ReadBar(int headerLine);
    std::unique_ptr<TTextList> ReadTextList(int headerLine);
    std::unique_ptr<TInputBox> ReadInputBox(int headerLine);
    std::unique_ptr<TListBox> ReadListBox(int headerLine);
    void ScreenKey(const std::string& statement);
    bool ScreenSection(Section section, int line);

    std::span<const std::string> lines_;
    const GuiReadOptions& options_;
    TGUI& screen_;
    std::vector<GuiMessage>& messages_;
    size_t index_ = 0;
    int line_ = 0;
    std::map<std::string, int> names_;
    // Kept as text until ReadScreen has read everything; defaultActiveLine_ lets the late message
    // point at the line that set it.
    std::string defaultActive_;
    int defaultActiveLine_ = 0;
};

std::unique_ptr<TButton> Reader::ReadButton(int headerLine, std::string_view section)
{
    auto button = std::make_unique<TButton>();
    ReadBody(
        section, headerLine,
        [&](const std::string& s) {
            const Parsed p = Parse(s);
            const std::string& key = p.key;
            if (p.call && key == "MAKEBUTTONIMAGES") {
                if (!NeedArgs(*p.call, 4))
                    return;
                auto frames = LoadFile(p.call->args[0]);
                // All three numbers are evaluated before any is tested, so each bad one gets its
                // own message.
                auto a = Int(p.call->args[1]), b = Int(p.call->args[2]), c = Int(p.call->args[3]);
                if (!frames || !a || !b || !c)
                    return;
                // The first two numbers may come in either order and are held at 0 or above. With
                // 2, 5 and 6, frames 0 and 1 go to BeforeClick, 2 to 4 to Slide and 5 to Click.
                // With 2, 5 and 3, end is raised to 5 and Click gets nothing. A file with fewer
                // frames ends the loop early.
                const int32_t low = std::max(std::min(*a, *b), 0);
                const int32_t high = std::max(std::max(*a, *b), low);
                const int32_t end = std::max(*c, high);
                for (int32_t i = 0; i < frames->Count() && i < end; ++i) {
                    TImageList& look = i < low ? button->BeforeClick : i < high ? button->Slide : button->Click;
                    look.AddEnd(*frames->Frame(i));
                }
                return;
            }
            if (p.call) {
                Unknown(key, section);
                return;
            }
            if (key == "BEFORECLICKVSP") AppendFrames(button->BeforeClick, p.value);
            else if (key == "CLICKVSP") AppendFrames(button->Click, p.value);
            else if (key == "SLIDEVSP") AppendFrames(button->Slide, p.value);
            else if (key == "TRANSPARENCY") SetFlag(button->Transparency, p.value);
            else if (key == "JOYB") SetInt(button->ClickJoyButton, p.value);
            else if (key == "FREEZETYPE") SetInt(button->FreezeType, p.value);
            else if (key == "SELECTTYPE") SetInt(button->SelectType, p.value);
            else if (key == "SELECTKEY") SetKey(button->SelectKey, p.value, key);
            else if (key == "SLIDESOUND") button->SlideSound = QuotedValue(p.value);
            else if (key == "LEFTCLICKSOUND") button->LeftClickSound = QuotedValue(p.value);
            else if (key == "RIGHTCLICKSOUND") button->RightClickSound = QuotedValue(p.value);
            else if (key == "RIGHTCLICKSOUNDON") SetFlag(button->RightClickSoundOn, p.value);
            else if (key == "LEFTCLICKSOUNDON") SetFlag(button->LeftClickSoundOn, p.value);
            else if (key == "SLIDESOUNDON") SetFlag(button->SlideSoundOn, p.value);
            else if (!Common(*button, key, p.value)) Unknown(key, section);
        },
        [](Section, int) { return false; });
    // The size is that of the largest frame over all three looks, so it can be taken only after
    // the last picture key; no key sets it directly.
    button->Width = std::max({button->BeforeClick.MaxWidth(), button->Slide.MaxWidth(), button->Click.MaxWidth()});
    button->Height = std::max({button->BeforeClick.MaxHeight(), button->Slide.MaxHeight(), button->Click.MaxHeight()});
    Finish(*button, headerLine, section);
    return button;
}

std::unique_ptr<TButtonList> Reader::ReadButtonList(int headerLine)
{
    auto list = std::make_unique<TButtonList>();
    // Zero stands for a list without an NCOLUMN line. The check behind the body turns it into 1
    // and warns at the line that gave the value, or at the header when there was none.
    list->NColumn = 0;
    int ncolumnLine = headerLine;
    std::vector<std::unique_ptr<TButton>> buttons;
    ReadBody(
        "[BUTTONLIST]", headerLine,
        [&](const std::string& s) {
            const Parsed p = Parse(s);
            const std::string& key = p.key;
            if (p.call && key == "ADDJOYEVENT") {
                if (!NeedArgs(*p.call, 3))
                    return;
                // The script gives the quoted text first, then value and type, while AddJoyEvent
                // takes the text last. A type outside 0 to 2 is dropped with a warning.
                auto value = Int(p.call->args[1]);
                auto type = Int(p.call->args[2]);
                if (!value || !type)
                    return;
                if (*type < 0 || *type > 2)
                    Say(GuiProblem::Value, false, "ADDJOYEVENT type " + std::to_string(*type) + " is not 0, 1 or 2");
                else if (!list->AddJoyEvent(*value, *type, QuotedValue(p.call->args[0])))
                    Say(GuiProblem::Value, false, "a list takes at most 10 ADDJOYEVENT lines; this one is ignored");
                return;
            }
            if (p.call && key == "ADDFLOWEVENT") {
                if (!NeedArgs(*p.call, 2))
                    return;
                auto index = Int(p.call->args[0]);
                // An index that could not be evaluated has been reported by Int already, so this
                // warning is for a number that SetFlowEvent refuses.
                if (index && !list->SetFlowEvent(*index, QuotedValue(p.call->args[1])))
                    Say(GuiProblem::Value, false,
                        "ADDFLOWEVENT index " + std::to_string(*index) + " is not 1 to 4; the line is ignored");
                return;
            }
            if (p.call) {
                Unknown(key, "[BUTTONLIST]");
                return;
            }
            if (key == "SELECTON") SetFlag(list->SelectOn, p.value);
            else if (key == "DISABLE") SetFlag(list->Disable, p.value);
            else if (key == "NCOLUMN") {
                SetInt(list->NColumn, p.value);
                ncolumnLine = line_;
            } else if (key == "DIMAUTOCHECK") SetFlag(list->DimAutoCheck, p.value);
            else if (key == "DX") SetInt(list->DX, p.value);
            else if (key == "DY") SetInt(list->DY, p.value);
            else if (key == "LEFTKEY") SetKey(list->LeftKey, p.value, key);
            else if (key == "RIGHTKEY") SetKey(list->RightKey, p.value, key);
            else if (key == "UPKEY") SetKey(list->UpKey, p.value, key);
            else if (key == "DOWNKEY") SetKey(list->DownKey, p.value, key);
            else if (key == "ENDKEY") SetKey(list->EndKey, p.value, key);
            else if (key == "SELECTKEY") SetKey(list->SelectKey, p.value, key);
            else if (key == "ACTIVE") SetFlag(list->Active, p.value);
            else if (key == "HIGHLIGHT") list->Highlight = FirstFrame(p.value);
            else if (key == "SPECIALIMAGE") list->SpecialImage = FirstFrame(p.value);
            else if (key == "JOYCLICKBUTTON") SetInt(list->JoyClickButton, p.value);
            else if (key == "JOYENDITEM") SetInt(list->JoyEndItem, p.value);
            else if (key == "CURRENTACTIVEON") SetFlag(list->CurrentActiveOn, p.value);
            else if (!Common(*list, key, p.value)) Unknown(key, "[BUTTONLIST]");
        },
        [&](Section section, int line) {
            if (section != Section::Button)
                return false;
            // The name can be checked now because the button's section has been read to its end.
            // The warning does not drop the button; it joins the list like the others.
            auto button = ReadButton(line, "[BUTTON]");
            if (button->Name.find("ID") != std::string::npos)
                Say(GuiProblem::Value, false,
                    "grid button \"" + button->Name + "\" has \"ID\" in its name, which marks icon buttons", line);
            buttons.push_back(std::move(button));
            return true;
        });
    // Mended ahead of the AddButton calls, so the layout does not meet a column count below 1.
    if (list->NColumn < 1) {
        Say(GuiProblem::Layout, false,
            "NCOLUMN " + std::to_string(list->NColumn) + " is below 1; the list gets 1 column", ncolumnLine);
        list->NColumn = 1;
    }
    Finish(*list, headerLine, "[BUTTONLIST]");
    // The buttons are laid out once the whole section is read, so NCOLUMN, DX, DY, TOP and
    // LEFT may come anywhere in it.
    for (auto& button : buttons)
        list->AddButton(std::move(button));
    return list;
}

std::unique_ptr<TTextBox> Reader::ReadTextBox(int headerLine, bool inList)
{
    auto box = std::make_unique<TTextBox>();
    TImageList frame;
    ReadBody(
        "[TEXTBOX]", headerLine,
        [&](const std::string& s) {
            const Parsed p = Parse(s);
            const std::string& key = p.key;
            if (p.call) {
                Unknown(key, "[TEXTBOX]");
                return;
            }
            if (key == "FRAMEVSP") AppendFrames(frame, p.value);
            else if (key == "TRANSPARENCY") SetFlag(box->FrameTransparency, p.value);
            else if (key == "XOFFSET") SetInt(box->XOffset, p.value);
            else if (key == "YOFFSET") SetInt(box->YOffset, p.value);
            else if (key == "PARAMETER") box->Parameter = QuotedValue(p.value);
            else if (key == "FITTEXT") SetFlag(box->FitText, p.value);
            else if (key == "TEXTON") SetFlag(box->TextOn, p.value);
            else if (key == "FONT") box->Font = FontNamed(p.value);
            else if (key == "TEXT") box->Text = QuotedValue(p.value);
            else if (key == "NCHARS") SetInt(box->NChars, p.value);
            else if (!Common(*box, key, p.value)) Unknown(key, "[TEXTBOX]");
        },
        [](Section, int) { return false; });
    // The frames are gathered locally and handed over once, even when there are none. No key sets
    // Width, so SetFrame goes ahead of the check that compares Width with the font.
    box->SetFrame(std::make_shared<TImageList>(std::move(frame)));
    if (box->TextOn && !box->FitText && box->NChars < 1 && !box->Text.empty())
        Say(GuiProblem::Layout, false,
            "text box \"" + box->Name + "\" has no NCHARS above 0; its text takes one line", headerLine);
    // UsableFont is asked before Widest, because FontNamed can leave Font null.
    if (box->FitText && UsableFont(box->Font) && box->Width < box->Font->Widest())
        Say(GuiProblem::Layout, false,
            "text box \"" + box->Name + "\" fits its text to a frame narrower than one character", headerLine);
    // Waits until text, font, frame and NCHARS are all in, since the script may give them in any
    // order.
    if (box->TextOn)
        box->UpdateText();
    // Items of a text list are switched on whatever their ENABLED line says, and before Finish, so
    // that the captured start state agrees.
    if (inList)
        box->Enabled = true;
    Finish(*box, headerLine, "[TEXTBOX]");
    return box;
}

std::unique_ptr<TBar> Reader::ReadBar(int headerLine)
{
    auto bar = std::make_unique<TBar>();
    TImageList frame, pattern;
    ReadBody(
        "[BAR]", headerLine,
        [&](const std::string& s) {
            const Parsed p = Parse(s);
            const std::string& key = p.key;
            if (p.call) {
                Unknown(key, "[BAR]");
                return;
            }
            // Both keys go through the same VSP16 reader; FRAMEPCX8 does not select another file
            // format.
            if (key == "FRAMEPCX8" || key == "FRAMEVSP") AppendFrames(frame, p.value);
            else if (key == "PATTERNVSP") AppendFrames(pattern, p.value);
            else if (key == "PATTERNOFFSET") SetInt(bar->PatternOffset, p.value);
            else if (key == "TRANSPARENCY") SetFlag(bar->FrameTransparency, p.value);
            else if (key == "PATTERNTRANSPARENCY") SetFlag(bar->PatternTransparency, p.value);
            else if (key == "MAXUNITS") SetInt(bar->MaxUnits, p.value);
            else if (key == "CURRENTUNIT") SetInt(bar->CurrentUnit, p.value);
            else if (!Common(*bar, key, p.value)) Unknown(key, "[BAR]");
        },
        [](Section, int) { return false; });
    bar->SetFrame(std::move(frame));
    bar->SetPattern(std::move(pattern));
    Finish(*bar, headerLine, "[BAR]");
    return bar;
}

std::unique_ptr<TTextList> Reader::ReadTextList(int headerLine)
{
    auto list = std::make_unique<TTextList>();
    // The screen takes the list only when ScreenSection adds it, so the pointer is set here to be
    // in place when AddTextBox runs.
    list->Screen = &screen_;
    // Zero stands for a missing MAXONSCREEN line, in the same way as NColumn in a button list.
    list->MaxOnScreen = 0;
    int maxLine = headerLine;
    TImageList regFrame;
    std::vector<std::unique_ptr<TTextBox>> boxes;
    ReadBody(
        "[TEXTLIST]", headerLine,
        [&](const std::string& s) {
            const Parsed p = Parse(s);
            const std::string& key = p.key;
            if (p.call) {
                Unknown(key, "[TEXTLIST]");
                return;
            }
            if (key == "MAXTEXTLENGTH") SetRanged(list->MaxTextLength, p.value, 0, 255, key);
            else if (key == "DWIDTH") SetInt(list->DWidth, p.value);
            else if (key == "DHEIGHT") SetInt(list->DHeight, p.value);
            else if (key == "DTEXT") SetInt(list->DText, p.value);
            else if (key == "MOREDOWNTRIGGER") list->MoreDownTrigger = QuotedValue(p.value);
            else if (key == "MOREUPTRIGGER") list->MoreUpTrigger = QuotedValue(p.value);
            else if (key == "JOYCLICKBUTTON") SetInt(list->JoyClickButton, p.value);
            else if (key == "CLICKBUTTON") SetInt(list->ClickButton, p.value);
            else if (key == "FONT") {
                // The list keeps the font's name instead of a pointer. FontNamed is called for its
                // warnings alone and its result is dropped.
                list->FontName = RawValue(p.value);
                FontNamed(p.value);
            } else if (key == "CHOPEXTENSION") SetFlag(list->ChopExtension, p.value);
            else if (key == "UPKEY") SetKey(list->UpKey, p.value, key);
            else if (key == "DOWNKEY") SetKey(list->DownKey, p.value, key);
            else if (key == "SELECTKEY") SetKey(list->SelectKey, p.value, key);
            else if (key == "ACTIVE") SetFlag(list->Focused, p.value);
            else if (key == "BASEONBUTTON") SetInt(list->BaseOnButton, p.value);
            else if (key == "BASEOFFBUTTON") SetInt(list->BaseOffButton, p.value);
            else if (key == "MAXONSCREEN") {
                SetInt(list->MaxOnScreen, p.value);
                maxLine = line_;
            } else if (key == "RADIUS") SetInt(list->Radius, p.value);
            else if (key == "UPCURSORVSP") AppendFrames(list->UpCursor, p.value);
            else if (key == "UNACTIVEHANDVSP") AppendFrames(list->UnactiveHand, p.value);
            else if (key == "MIDDLECURSORVSP") AppendFrames(list->MiddleCursor, p.value);
            else if (key == "DOWNCURSORVSP") AppendFrames(list->DownCursor, p.value);
            else if (key == "FRAMEVSP") AppendFrames(list->Frame, p.value);
            else if (key == "REGFRAMEVSP") AppendFrames(regFrame, p.value);
            else if (key == "BASEIMAGEVSP") AppendFrames(list->BaseImage, p.value);
            else if (key == "HANDVSP") AppendFrames(list->Hand, p.value);
            else if (!Common(*list, key, p.value)) Unknown(key, "[TEXTLIST]");
        },
        [&](Section section, int line) {
            if (section != Section::TextBox)
                return false;
            // The boxes wait until the section is complete, so MAXONSCREEN, REGFRAMEVSP and the
            // other keys may stand below them.
            boxes.push_back(ReadTextBox(line, true));
            return true;
        });
    if (list->MaxOnScreen < 1) {
        Say(GuiProblem::Layout, false,
            "MAXONSCREEN " + std::to_string(list->MaxOnScreen) + " is below 1; the list shows 1 item", maxLine);
        list->MaxOnScreen = 1;
    }
    list->RegFrame = std::make_shared<TImageList>(std::move(regFrame));
    for (auto& box : boxes) {
        // The text is copied out before the box is moved away, and goes in a second time as the
        // item's data.
        std::string data = box->Text;
        list->AddTextBox(std::move(box), std::move(data));
    }
    Finish(*list, headerLine, "[TEXTLIST]");
    return list;
}

std::unique_ptr<TInputBox> Reader::ReadInputBox(int headerLine)
{
    auto box = std::make_unique<TInputBox>();
    ReadBody(
        "[INPUTBOX]", headerLine,
        [&](const std::string& s) {
            const Parsed p = Parse(s);
            const std::string& key = p.key;
            if (p.call) {
                Unknown(key, "[INPUTBOX]");
                return;
            }
            if (key == "ACTIVE") SetFlag(box->Focused, p.value);
            else if (key == "MAXCHAR") SetRanged(box->MaxChar, p.value, 0, 255, key);
            else if (key == "MAXSHOW") SetRanged(box->MaxShow, p.value, 0, 255, key);
            else if (key == "STARTMARK") SetRanged(box->StartMark, p.value, 0, 255, key);
            else if (key == "OFFSETX") SetInt(box->OffsetX, p.value);
            else if (key == "OFFSETY") SetInt(box->OffsetY, p.value);
            else if (key == "CANCELBUTTON") SetInt(box->CancelButton, p.value);
            else if (key == "CANCELKEY") SetKey(box->CancelKey, p.value, key);
            else if (key == "FONT") box->Font = FontNamed(p.value);
            else if (key == "ICONVSP") AppendFrames(box->Icon, p.value);
            else if (key == "FRAMEVSP") AppendFrames(box->Frame, p.value);
            else if (key == "CURSORVSP") AppendFrames(box->Cursor, p.value);
            else if (key == "UNACTIVECURSORVSP") AppendFrames(box->UnactiveCursor, p.value);
            else if (!Common(*box, key, p.value)) Unknown(key, "[INPUTBOX]");
        },
        [](Section, int) { return false; });
    if (!box->Font)
        Say(GuiProblem::Missing, false, "input box \"" + box->Name + "\" has no FONT; typed text is not shown",
            headerLine);
    if (box->MaxChar < 1)
        Say(GuiProblem::Layout, false, "input box \"" + box->Name + "\" takes no characters (MAXCHAR 0)", headerLine);
    // An input box starts with its mark at 0 whatever STARTMARK gave, and this is set before Init
    // runs on the finished settings.
    box->StartMark = 0;
    box->Init();
    Finish(*box, headerLine, "[INPUTBOX]");
    return box;
}

std::unique_ptr<TListBox> Reader::ReadListBox(int headerLine)
{
    auto box = std::make_unique<TListBox>();
    ReadBody(
        "[LISTBOX]", headerLine,
        [&](const std::string& s) {
            const Parsed p = Parse(s);
            const std::string& key = p.key;
            if (p.call) {
                Unknown(key, "[LISTBOX]");
                return;
            }
            // FRAMTRANSPARENCY and TEXTRANSPARENCY are taken beside the full spellings, so scripts
            // with either form set the flag.
            if (key == "FRAMEVSP") AppendFrames(box->OuterFrame, p.value);
            else if (key == "FRAMTRANSPARENCY" || key == "FRAMETRANSPARENCY") SetFlag(box->FrameTransparency, p.value);
            else if (key == "TEXTRANSPARENCY" || key == "TEXTTRANSPARENCY") SetFlag(box->TextTransparency, p.value);
            else if (key == "MAXVISIBLE") SetInt(box->MaxVisible, p.value);
            else if (key == "FONT") box->Font = FontNamed(p.value);
            else if (key == "OFFSETX") SetInt(box->OffsetX, p.value);
            else if (key == "OFFSETY") SetInt(box->OffsetY, p.value);
            else if (key == "DY") SetInt(box->DY, p.value);
            else if (key == "DX") SetInt(box->DX, p.value);
            else if (!Common(*box, key, p.value)) Unknown(key, "[LISTBOX]");
        },
        [&](Section section, int line) {
            // A second [UPBUTTON] replaces the first, and likewise for [DOWNBUTTON]. Other
            // sections are refused, a plain [BUTTON] among them.
            if (section == Section::UpButton)
                box->UpButton = ReadButton(line, "[UPBUTTON]");
            else if (section == Section::DownButton)
                box->DownButton = ReadButton(line, "[DOWNBUTTON]");
            else
                return false;
            return true;
        });
    box->Width = box->OuterFrame.MaxWidth();
    box->Height = box->OuterFrame.MaxHeight();
    Finish(*box, headerLine, "[LISTBOX]");
    return box;
}

void Reader::ScreenKey(const std::string& statement)
{
    Statement split = SplitStatement(statement);
    const std::string& key = split.key;
    const std::string& value = split.value;
    if (!split.hasEquals) {
        Say(GuiProblem::Unknown, false, "\"" + statement + "\" is neither a section nor KEY=VALUE; it is ignored");
        return;
    }
    // Here the call stands on the value side: NAME=MAKEFONTVSP("file", 32, 96) makes a font called
    // NAME with 96 characters starting at code 32. The test comes before the known keys, so a font
    // definition wins whatever its key is.
    if (auto call = ParseCall(value); call && call->name == "MAKEFONTVSP") {
        if (!NeedArgs(*call, 3))
            return;
        auto first = Int(call->args[1]);
        auto count = Int(call->args[2]);
        if (!first || !count)
            return;
        // These limits keep the cast to uint8_t below exact and the character count between 1 and
        // 256.
        if (*first < 0 || *first > 255 || *count < 1 || *count > 256) {
            Say(GuiProblem::Value, true, "MAKEFONTVSP takes a first character 0 to 255 and a count 1 to 256");
            return;
        }
        auto font = std::make_shared<TFont>(*count);
        font->SetName(key);
        font->SetFirstChar(static_cast<uint8_t>(*first));
        const std::string path = QuotedValue(call->args[0]);
        // The font joins the list even when its file fails to load, so FONT lines further down
        // still find the name and FontNamed can tell an empty font from an undeclared one.
        if (!LoadGuiFont(*font, path) && options_.reportMissingFiles)
            Say(GuiProblem::Missing, false, "font file \"" + path + "\" is missing or not a VSP16 file");
        NoteName(key, line_);
        screen_.Fonts.AddEnd(std::move(font));
        return;
    }
    // What is neither a known key nor a malformed name becomes a variable, so a misspelt key gets
    // no unknown-key warning: EXITKYE=27 makes an integer named EXITKYE.
    if (key == "CURSORVSP") AppendFrames(screen_.Cursor, value);
    else if (key == "CLICKEDCURSORVSP" || key == "CLICKEDCURSORPCX8") AppendFrames(screen_.ClickCursor, value);
    else if (key == "CURSORTRANSPARENCY") SetFlag(screen_.CursorTransparency, value);
    else if (key == "EXITKEY") SetKey(screen_.ExitKey, value, key);
    else if (key == "EXITJOYBUTTON") SetInt(screen_.ExitJoyButton, value);
    else if (key == "CONSTANTSTATE") SetFlag(screen_.ConstantState, value);
    else if (key == "DEFAULTACTIVE") {
        defaultActive_ = QuotedValue(value);
        defaultActiveLine_ = line_;
    } else if (key == "BACKGROUNDVSP") AppendFrames(screen_.BackGroundImages, value);
    else if (key == "SAVEBACKGROUND") SetFlag(screen_.SaveBackground, value);
    else if (key.empty() || key.find(' ') != std::string::npos || key.find('(') != std::string::npos) {
        Say(GuiProblem::Value, true, "\"" + key + "\" cannot name a variable");
    } else if (key.front() >= '0' && key.front() <= '9') {
        Say(GuiProblem::Value, true, "a variable cannot be named \"" + key + "\": names start with a letter");
    } else if (IsQuoted(value)) {
        // A quoted value makes a string; anything else must evaluate to an integer. With GAP=12
        // above, a later DY=GAP reads 12 through Names. A value that fails has been reported by
        // Int and makes no variable.
        auto var = std::make_unique<TString>();
        var->Name = key;
        var->Value = QuotedValue(value);
        NoteName(key, line_);
        screen_.AddEnd(std::move(var));
    } else if (auto v = Int(value)) {
        auto var = std::make_unique<TInteger>();
        var->Name = key;
        var->Value = *v;
        NoteName(key, line_);
        screen_.AddEnd(std::move(var));
    }
}

// An object joins the screen after its whole section is read, so its own values cannot refer to it
// by name. [UPBUTTON] and [DOWNBUTTON] return false with nothing consumed, as they belong inside a
// [LISTBOX].
bool Reader::ScreenSection(Section section, int line)
{
    std::unique_ptr<TGUIObject> object;
    switch (section) {
    case Section::Button: object = ReadButton(line, "[BUTTON]"); break;
    case Section::ButtonList: object = ReadButtonList(line); break;
    case Section::TextBox: object = ReadTextBox(line, false); break;
    case Section::Bar: object = ReadBar(line); break;
    case Section::TextList: object = ReadTextList(line); break;
    case Section::InputBox: object = ReadInputBox(line); break;
    case Section::ListBox: object = ReadListBox(line); break;
    default: return false;
    }
    screen_.AddEnd(std::move(object));
    return true;
}

void Reader::ReadScreen(size_t headerIndex)
{
    index_ = headerIndex + 1;
    const int headerLine = static_cast<int>(headerIndex) + 1;
    ReadBody(
        "[" + screen_.ScreenName + "]", headerLine, [&](const std::string& s) { ScreenKey(s); },
        [&](Section section, int line) { return ScreenSection(section, line); });
    if (!defaultActive_.empty()) {
        // Looked up once the screen is read, so the object may be defined anywhere in it.
        TGUIObject* object = screen_.Find(defaultActive_);
        // The name may also belong to a variable, whose AsVisible gives null. That is treated like
        // an unknown name: a warning, with ActiveObject left as it was.
        if (object && object->AsVisible())
            screen_.ActiveObject = object->AsVisible();
        else
            Say(GuiProblem::Missing, false,
                "DEFAULTACTIVE names \"" + defaultActive_ + "\", which is no widget of this screen",
                defaultActiveLine_);
    }
}

} // namespace

// Builds nothing and just counts section depth. [INVENTORY], [BUTTONLIST] and [BUTTON] give 1, 2
// and 3, and three [END] lines lead back to 0, where the next bracketed name starts a new screen.
// A screen that lacks an [END] keeps the depth above 0, so the one after it is not listed.
std::vector<GuiScreenHeader> ListGuiScreens(std::span<const std::string> lines)
{
    std::vector<GuiScreenHeader> screens;
    int depth = 0; // 0 outside screens
    bool inBlock = false, inComment = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string s = CleanStatement(lines[i]);
        if (s.empty())
            continue;
        // While a comment is open nothing but its end marker counts, or the headers and [END]
        // lines inside it would change the depth.
        if (inBlock) {
            inBlock = s != "[]";
            continue;
        }
        if (inComment) {
            inComment = s != "[ENDCOMMENT]";
            continue;
        }
        if (s == "[]") {
            // Outside a screen a [] line opens nothing, so a stray one between screens cannot
            // swallow the header behind it.
            inBlock = depth > 0;
            continue;
        }
        if (s == "[COMMENT]" && depth > 0) {
            inComment = true;
            continue;
        }
        if (s == "[END]") {
            // Held at 0, because a surplus [END] would otherwise push the depth below the 0 at
            // which a screen header is accepted.
            depth = std::max(depth - 1, 0);
        } else if (SectionOf(s)) {
            if (depth > 0)
                ++depth;
        } else if (IsHeader(s) && depth == 0 && s != "[ENDCOMMENT]" && s != "[COMMENT]") {
            // The brackets come off: [INVENTORY] has 11 characters, of which substr(1, 9) keeps
            // INVENTORY.
            screens.push_back({s.substr(1, s.size() - 2), static_cast<int>(i) + 1});
            depth = 1;
        }
    }
    return screens;
}

// Reads the first screen that has the wanted name. The messages come back in every case, the
// screen only when none of them is an error.
GuiReadResult ReadGuiScreen(std::span<const std::string> lines, std::string_view screenName,
                            const GuiReadOptions& options)
{
    GuiReadResult result;
    const std::string header = ScreenHeader(screenName);
    auto screen = std::make_unique<TGUI>();
    screen->ScreenName = header.substr(1, header.size() - 2);
    for (const GuiScreenHeader& entry : ListGuiScreens(lines)) {
        if ("[" + entry.name + "]" != header)
            continue;
        result.found = true;
        Reader reader(lines, options, *screen, result.messages);
        reader.ReadScreen(static_cast<size_t>(entry.line - 1));
        break;
    }
    // This is a warning, so the caller still gets a screen that has its name and nothing read into
    // it; found tells the difference.
    if (!result.found)
        result.messages.push_back({0, false, GuiProblem::Missing, "the file has no screen " + header});
    // Reading does not stop at an error, so the test runs over the complete list of messages.
    const bool failed =
        std::any_of(result.messages.begin(), result.messages.end(), [](const GuiMessage& m) { return m.error; });
    if (!failed)
        result.screen = std::move(screen);
    return result;
}

// Null means that the archive has no such member or that the script has an error; the log tells
// which. Warnings are logged even when the screen is delivered.
std::unique_ptr<TGUI> LoadGuiScreen(tStuff& archive, std::string_view fileName, std::string_view screenName)
{
    auto lines = archive.ReadMemberLines(fileName);
    if (!lines) {
        // A string_view need not end in a null character, so its length goes along with %.*s,
        // which expects an int.
        LogLine("%.*s: no such member in %s", static_cast<int>(fileName.size()), fileName.data(),
                archive.ArchiveName().c_str());
        return nullptr;
    }
    GuiReadResult result = ReadGuiScreen(*lines, screenName);
    for (const GuiMessage& message : result.messages)
        LogLine("%.*s:%s", static_cast<int>(fileName.size()), fileName.data(), FormatGuiMessage(message).c_str());
    return std::move(result.screen);
}

std::string FormatGuiMessage(const GuiMessage& message)
{
    return std::to_string(message.line) + ": " + (message.error ? "error: " : "warning: ") + message.text;
}

} // namespace tarvek
