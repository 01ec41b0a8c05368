/*
 * Checks item files and item lists and returns what it finds as messages. LintItemFile decodes the
 * bytes, gathers what the decoder and the item rules say of the record, then looks up the pictures
 * and sounds it names, with ItemChecker collecting the messages in that order. LintItemList works
 * line by line and needs no checker. A lookup whose data folder or sound list is not set in the
 * options is passed over without a message.
 */
#include "ItemLint.h"

#include "items/ItemDatabase.h"
#include "items/ItemFile.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"

namespace tarvek {

namespace {

bool EndsWith(const std::string& name, std::string_view suffix)
{
    // The size test must come first, as the subtraction would wrap for a name shorter than the
    // suffix. "Sword.ITM" has 9 characters, so the last 4 are compared and match ".itm".
    return name.size() >= suffix.size() && EqualsIgnoreCase(std::string_view(name).substr(name.size() - suffix.size()), suffix);
}

class ItemChecker {
public:
    explicit ItemChecker(const LintOptions& options) : options_(options) {}

    void Sprite(const char* field, const std::string& name)
    {
        if (name.empty() || !options_.dataDir)
            return;
        const std::string path = "Art16/" + name + ".vsp";
        if (!ResolveIn(*options_.dataDir, path))
            Error(std::string(field) + ": file not found: " + path);
    }
    void Sound(const char* field, const std::string& name)
    {
        if (!name.empty() && options_.sounds && !options_.sounds->Has(name))
            Error(std::string(field) + ": sound not found: " + name);
    }
    void Error(std::string text) { messages.push_back({0, true, std::move(text)}); }
    void Warn(std::string text) { messages.push_back({0, false, std::move(text)}); }

    std::vector<LintMessage> messages;

private:
    const LintOptions& options_;
};

} // namespace

bool IsItemFileName(const std::string& name) { return EndsWith(name, ".itm"); }
bool IsItemListName(const std::string& name) { return EndsWith(name, ".res"); }

std::vector<LintMessage> LintItemFile(std::span<const uint8_t> bytes, const LintOptions& options)
{
    ItemChecker check(options);
    TItemRecord record;
    ItemFileReport report;
    if (!DecodeItemFile(bytes, record, report)) {
        check.Error("not an item file: it must start with \"itemfile\" and the byte 16");
        return check.messages;
    }
    for (const std::string& note : report.notes)
        check.Error(note);
    // Damage does not end the check: the fields that were read are still judged below.
    if (report.damaged)
        check.Error("damaged after field " + std::to_string(report.fieldsRead));
    // Asked before MendItemRecord, so a refusal is judged on the record as decoded, while the name
    // checks further down see it after mending.
    if (const std::string refusal = ItemRefusal(record); !refusal.empty())
        check.Error("the game refuses it: " + refusal);
    for (const std::string& note : MendItemRecord(record))
        check.Warn("the game changes it: " + note);
    // The inventory, the shop and a lying item without a world picture show the icon.
    if (record.Icon.empty())
        check.Warn("no Icon");
    check.Sprite("Icon", record.Icon);
    check.Sprite("WorldSprite", record.WorldSprite);
    check.Sprite("ProjectileSprite", record.ProjectileSprite);
    check.Sprite("Book", record.Book);
    check.Sound("UseSound", record.UseSound);
    check.Sound("FailSound", record.FailSound);
    return check.messages;
}

std::vector<LintMessage> LintItemList(std::span<const std::string> lines, const LintOptions& options)
{
    std::vector<LintMessage> messages;
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        // Each line is parsed on its own, so that a message can carry its number.
        const std::vector<std::string> names = ParseItemList(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()), "");
        if (names.empty() && line.find_first_not_of(" \t\r") != std::string::npos)
            messages.push_back({number, true, "not a name inside Items: " + line});
        for (const std::string& name : names)
            if (options.dataDir && !ResolveIn(*options.dataDir, "Items/" + name))
                messages.push_back({number, true, "file not found: Items/" + name});
    }
    return messages;
}

} // namespace tarvek
