#include "actors/saves/SavedGame.h"

#include "levels/ScriptStatements.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace tarvek {

namespace {

constexpr size_t kNumberLines = 18;
// Lines 3 to 7 hold these in every save; a file without them is not one.
constexpr std::array<std::string_view, 5> kConstants{"0", "1", "0", "1", "1"};
// Far above the level tables of any game: a bigger number is damage.
constexpr int32_t kMaxLevel = 10000;
// Map pixels: 16-bit tile counts of 32 pixels, with room to spare.
constexpr int32_t kMaxCoordinate = 1 << 21;

// Decimal only, as the writer writes: an optional '-', then digits, within 32 bits.
std::optional<int32_t> Decimal(std::string_view text)
{
    if (text.empty() || (text[0] == '-' && text.size() == 1))
        return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text[0] == '+')
        return std::nullopt;
    return value;
}

// "word(a,b)": the two arguments, the first up to the last comma.
bool Call(std::string_view line, std::string_view word, std::string_view& first, std::string_view& second)
{
    if (!line.starts_with(word) || line.size() < word.size() + 1 || line[word.size()] != '(' || !line.ends_with(")"))
        return false;
    std::string_view args = line.substr(word.size() + 1, line.size() - word.size() - 2);
    const size_t comma = args.rfind(',');
    if (comma == std::string_view::npos)
        return false;
    first = args.substr(0, comma);
    second = args.substr(comma + 1);
    return !first.empty();
}

// The value of a save's assignment is a literal: a truth value, an integer or a quoted text,
// never the name of another variable.
bool LiteralValue(std::string_view line)
{
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    const std::string_view value = TrimBlanks(line.substr(eq + 1));
    if (value.empty())
        return false;
    if (value.front() == '"' || value.front() == '\'')
        return value.size() >= 2 && value.back() == value.front();
    if (EqualsIgnoreCase(value, "true") || EqualsIgnoreCase(value, "false"))
        return true;
    return ParseScriptInt(value).has_value();
}

// The equip lines name the numbered slots in their order; a line no numbered slot takes is the
// ready item, which has no number line of its own.
void NameSlot(SavedEquipment& eq, std::string name, int32_t id)
{
    for (EquippedItem* slot : {&eq.sword, &eq.armour, &eq.shield, &eq.helmet, &eq.tool})
        if (slot->id == id && slot->name.empty()) {
            slot->name = std::move(name);
            return;
        }
    if (eq.item.id == 0)
        eq.item = {std::move(name), id};
}

bool Refuse(std::string& error, size_t lineNo, std::string_view reason)
{
    LogLine("save line %zu: %.*s", lineNo, static_cast<int>(reason.size()), reason.data());
    error = "THE FILE IS DAMAGED OR NO SAVE";
    return false;
}

} // namespace

std::vector<std::string> SaveLines(const SavedGame& game)
{
    const SavedEquipment& eq = game.equipment;
    std::vector<std::string> lines{std::to_string(game.x), std::to_string(game.y)};
    for (std::string_view c : kConstants)
        lines.emplace_back(c);
    for (int32_t n : {eq.armour.id, eq.sword.id, eq.shield.id, eq.helmet.id, eq.tool.id,
                      eq.tool.id != 0 && eq.toolAmmo > 0 ? eq.toolAmmo : 0, game.experience, game.gold,
                      game.hitPoints, game.magicPoints, game.level})
        lines.push_back(std::to_string(n));
    for (std::string& line : game.vars.WriteAll())
        lines.push_back(std::move(line));
    for (const SavedItem& item : game.items)
        lines.push_back("giveitem(" + item.key + "," + std::to_string(item.count) + ")");
    for (const EquippedItem* slot : {&eq.sword, &eq.armour, &eq.shield, &eq.helmet, &eq.tool, &eq.item})
        // A piece without a name (a save whose equip lines left it out) has its number line.
        if (slot->id != 0 && !slot->name.empty())
            lines.push_back("equipitem(" + slot->name + "," + std::to_string(slot->id) + ")");
    return lines;
}

bool ParseSaveLines(std::span<const std::string> lines, SavedGame& out, std::string& error)
{
    if (lines.size() < kNumberLines)
        return Refuse(error, lines.size(), "the numbers are cut short");
    std::array<int32_t, kNumberLines> n{};
    for (size_t i = 0; i < kNumberLines; ++i) {
        const auto value = Decimal(lines[i]);
        if (!value)
            return Refuse(error, i + 1, "not a number");
        n[i] = *value;
        if (i >= 2 && i < 7 && lines[i] != kConstants[i - 2])
            return Refuse(error, i + 1, "not the constant of a save");
    }
    SavedGame game;
    game.x = n[0];
    game.y = n[1];
    game.equipment.armour.id = n[7];
    game.equipment.sword.id = n[8];
    game.equipment.shield.id = n[9];
    game.equipment.helmet.id = n[10];
    game.equipment.tool.id = n[11];
    game.equipment.toolAmmo = n[12];
    game.experience = n[13];
    game.gold = n[14];
    game.hitPoints = n[15];
    game.magicPoints = n[16];
    game.level = n[17];
    if (game.x < 0 || game.y < 0 || game.x > kMaxCoordinate || game.y > kMaxCoordinate)
        return Refuse(error, 1, "a place outside any map");
    for (size_t i = 7; i <= 12; ++i)
        if (n[i] < 0)
            return Refuse(error, i + 1, "a negative item number or charge");
    if (game.gold < 0 || game.gold > 65535 || game.magicPoints < 0 || game.magicPoints > 65535 || game.hitPoints < 0)
        return Refuse(error, 15, "gold or points out of range");
    if (game.level < 1 || game.level > kMaxLevel)
        return Refuse(error, 18, "level out of range");
    // Assignments, then items, then equip lines: a section never comes back.
    int section = 0;
    for (size_t i = kNumberLines; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        std::string_view first, second;
        if (section <= 1 && Call(line, "giveitem", first, second)) {
            const auto count = Decimal(second);
            if (!count || *count < 1)
                return Refuse(error, i + 1, "an item count that is no count");
            game.items.push_back({std::string(first), *count});
            section = 1;
        } else if (Call(line, "equipitem", first, second)) {
            const auto id = Decimal(second);
            if (!id || *id < 1)
                return Refuse(error, i + 1, "an equip line without an item number");
            NameSlot(game.equipment, std::string(first), *id);
            section = 2;
        } else if (section == 0 && LiteralValue(line)) {
            if (!game.vars.Assign(line))
                return Refuse(error, i + 1, "not an assignment a save writes");
        } else {
            return Refuse(error, i + 1, "a statement no save writes");
        }
    }
    const tvariable* level = game.vars.Find("level");
    if (!level || level->ValueKind != VarKind::Text || !IsSafeMemberName(level->Text + ".lvl"))
        return Refuse(error, lines.size(), "no level to go back to");
    out = std::move(game);
    return true;
}

} // namespace tarvek
