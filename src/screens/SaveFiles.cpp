/*
 * Turns a screen's mask and a typed name into files of one save folder. MakeSaveMask settles the
 * mask and the extension first; SaveNames cuts that extension off for the list, and SaveFilePath
 * puts it back for the file itself. SaveFilePath joins whatever name it is given, so a caller
 * passes typed text through CheckSaveName before.
 */
#include "screens/SaveFiles.h"

#include "gui/TGUI.h"
#include "gui/TTextBox.h"
#include "gui/TTextList.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tarvek {

namespace {
bool NameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-';
}

bool PlainExtension(std::string_view ext)
{
    // The size counts the dot, so one to seven letters or digits may follow it: ".SAV" passes, "."
    // alone does not.
    if (ext.size() < 2 || ext.size() > 8 || ext[0] != '.')
        return false;
    for (char c : ext.substr(1))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}
} // namespace

SaveMask MakeSaveMask(std::string_view text)
{
    if (const size_t sep = text.find_last_of("/\\"); sep != std::string_view::npos)
        text = text.substr(sep + 1);
    const size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || !PlainExtension(text.substr(dot)) || text.find('\0') != std::string_view::npos) {
        // An empty text is what a screen without a MASK gives, so it takes the default without a
        // log line.
        if (!text.empty())
            LogLine("save mask %.*s has no plain extension: *.sav is used", static_cast<int>(text.size()), text.data());
        return {"*" + std::string(kDefaultSaveExtension), std::string(kDefaultSaveExtension)};
    }
    return {std::string(text), std::string(text.substr(dot))};
}

SaveMask SaveMaskOf(const TGUI& screen)
{
    const auto* mask = screen.FindAs<TString>("MASK");
    return MakeSaveMask(mask ? std::string_view(mask->Value) : std::string_view());
}

std::vector<std::string> SaveNames(const std::filesystem::path& folder, const SaveMask& mask)
{
    std::vector<std::string> names;
    for (std::string& file : ListFiles(folder, mask.mask)) {
        // Only names a player could have typed: anything else was not made here.
        if (file.size() <= mask.extension.size())
            continue;
        std::string name = file.substr(0, file.size() - mask.extension.size());
        // Saves are files the game wrote there, never links to elsewhere.
        std::error_code ec;
        // symlink_status looks at the entry itself, where status would follow a link to its
        // target. A failed query is no regular file either, so the entry is skipped.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / file, ec)))
            continue;
        if (CheckSaveName(name, 255).empty())
            names.push_back(std::move(name));
    }
    return names;
}

std::string CheckSaveName(std::string_view name, size_t maxChars)
{
    // An empty name gives npos here too, so it gets the same message as one of spaces.
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return "TYPE A NAME FIRST";
    if (name.size() > maxChars)
        return "THE NAME IS TOO LONG";
    for (char c : name)
        if (!NameChar(c))
            return "LETTERS, DIGITS, SPACES ONLY";
    return {};
}

std::filesystem::path SaveFilePath(const std::filesystem::path& folder, std::string_view name, const SaveMask& mask)
{
    const std::string file = std::string(name) + mask.extension;
    // The list matches names ignoring case: the save listed is the file written or read.
    if (auto found = ResolveIn(folder, file))
        return *found;
    return folder / file;
}

void ShowSaveMessage(TGUI& screen, const std::string& text)
{
    if (!text.empty())
        LogLine("%s: %s", screen.ScreenName.c_str(), text.c_str());
    if (auto* box = screen.FindAs<TTextBox>("MESSAGE")) {
        box->SetText(text);
        box->UpdateText();
        box->Enabled = true;
    }
}

void FillSaveList(TTextList& list, const std::vector<std::string>& names)
{
    // For the names A, B, C the boxes become C = BOX#0, B = BOX#1, A = BOX#2.
    list.ClearAll();
    // Each item goes in front: from the last name, so the list reads in order.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        list.CreateTextBox("BOX#" + std::to_string(it - names.rbegin()), list.LabelFor(*it), *it);
}

} // namespace tarvek
