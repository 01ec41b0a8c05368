#pragma once
// What the save and load screens share: the save folder's files by the screen's mask, the names
// a player may give a save, the file list and the message line.
//
// A typed name is a file name in the save folder, never a path: letters, digits, spaces, '_'
// and '-', at most as many as the input box takes. The mask only picks files of the save folder
// (any folder part of it is dropped), and its extension is the one every save gets.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class TGUI;
class TTextList;

inline constexpr std::string_view kDefaultSaveExtension = ".sav";

struct SaveMask {
    std::string mask;      // e.g. "*.SAV"
    std::string extension; // e.g. ".SAV"
};

// From the screen's MASK text: its file-name part when it ends in a plain extension ("*.SAV"),
// otherwise "*.sav".
SaveMask SaveMaskOf(const TGUI& screen);
SaveMask MakeSaveMask(std::string_view text);

// The saves in the folder, by name without the extension, sorted ignoring case.
std::vector<std::string> SaveNames(const std::filesystem::path& folder, const SaveMask& mask);

// Empty when the name may be a save's name; otherwise the message the screen shows.
std::string CheckSaveName(std::string_view name, size_t maxChars);

// The file the name stands for in the save folder: the one there whose name matches ignoring
// letter case, else a new one.
std::filesystem::path SaveFilePath(const std::filesystem::path& folder, std::string_view name, const SaveMask& mask);

// The line that tells the player what went wrong: the screen's "MESSAGE" text box, when it has
// one. Empty text clears it.
void ShowSaveMessage(TGUI& screen, const std::string& text);

// Fills the list with the names (the choice reports the name itself).
void FillSaveList(TTextList& list, const std::vector<std::string>& names);

} // namespace tarvek
