#pragma once
// The reader of menu-screen scripts: a file holds several screens, each from its "[NAME]" line
// to its own "[END]", with fonts, cursors, the background, objects in sections and named
// variables. Every problem is reported with its line; a script with errors gives no screen.

#include "gui/TGUI.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tStuff;

enum class GuiProblem {
    Syntax,    // sections that do not close, statements in the wrong place
    Value,     // values that are no valid expression, out of range, too few arguments
    Missing,   // picture or font files, fonts, objects named but not there
    Unknown,   // keys a section does not know (the game ignores them)
    Duplicate, // a name used twice
    Layout,    // values the reader had to mend (a zero divisor, a slide that never arrives)
};

struct GuiMessage {
    int line = 0; // 1-based; 0 for the file as a whole
    bool error = false;
    GuiProblem problem = GuiProblem::Syntax;
    std::string text;
};

struct GuiReadOptions {
    // Report picture and font files that are missing. Off when no files are at hand.
    bool reportMissingFiles = true;
};

struct GuiReadResult {
    std::unique_ptr<TGUI> screen; // nullptr when the script had errors
    bool found = false;           // the screen's "[NAME]" line was in the file
    std::vector<GuiMessage> messages;
};

struct GuiScreenHeader {
    std::string name; // without the brackets
    int line = 0;
};

// Every "[NAME]" line at the outer level that starts a screen.
std::vector<GuiScreenHeader> ListGuiScreens(std::span<const std::string> lines);

// Builds the named screen ("INVENTORY" or "[INVENTORY]", any case). A name the file does not
// hold gives an empty screen, as the game always had; found tells the two apart.
GuiReadResult ReadGuiScreen(std::span<const std::string> lines, std::string_view screenName,
                            const GuiReadOptions& options = {});

// The screen from a script member of the GUI archive; nullptr when the member is missing or
// the script has errors. Messages go to the log.
std::unique_ptr<TGUI> LoadGuiScreen(tStuff& archive, std::string_view fileName, std::string_view screenName);

// "line N: error: text".
std::string FormatGuiMessage(const GuiMessage& message);

} // namespace tarvek
