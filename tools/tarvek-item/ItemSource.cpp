/*
 * Turns the text source of an item into a TItemRecord and a record back into such text. Both
 * directions walk the same tables of field names, limits and accessors, so a table row is enough
 * to have a field read and written; the few fields outside the tables are handled by hand in
 * ApplyLine and again in FormatItemSource, and those two must agree. Parsing splits each line into
 * words, lets the first word choose the field and keeps a set of the fields seen to refuse
 * repeats. It stops at the first fault, while the check of a finished record collects all it
 * finds.
 */
#include "ItemSource.h"

#include "TextParse.h"
#include "items/ItemFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace tarvek {

namespace {

// How a name field is checked: the game cuts sprite names to a base name and sound names to a
// file name, so a source that holds more would not come back as written.
enum class NameRule { Key, Sprite, Sound, Free };

// One row per text field. The pointer to member lets the same row read from one record and write
// to another.
struct TextField {
    const char* name;
    std::string TItemRecord::*member;
    NameRule rule;
};

// One row per whole-number field. Values travel as int64_t whatever the member's type, so a number
// too large for the member can still be compared with low and high. The setter casts without
// checking, so the range must be tested before it is called.
struct NumberField {
    const char* name;
    int64_t low;
    int64_t high;
    int64_t fallback; // what an absent line means
    int64_t (*get)(const TItemRecord&);
    void (*set)(TItemRecord&, int64_t);
};

// The member's name is also the field's name in the text, so renaming a member changes the source
// format. The lambdas capture nothing, which is what lets them become plain function pointers.
#define INT_FIELD(NAME, LOW, HIGH, FALLBACK)                                                                  \
    NumberField                                                                                                \
    {                                                                                                          \
        #NAME, LOW, HIGH, FALLBACK, [](const TItemRecord& r) -> int64_t { return r.NAME; },                   \
            [](TItemRecord& r, int64_t v) { r.NAME = static_cast<decltype(r.NAME)>(v); }                      \
    }

constexpr int64_t kIntLow = INT32_MIN;
constexpr int64_t kIntHigh = INT32_MAX;
constexpr int64_t kLastSourceId = 32767;

// The order of the rows is the order of the lines FormatItemSource writes. Key comes first because
// Category and Id are written right after it.
const TextField kTexts[] = {
    {"Key", &TItemRecord::Key, NameRule::Key},
    {"Name", &TItemRecord::Name, NameRule::Free},
    {"ExtraString2", &TItemRecord::ExtraString2, NameRule::Free},
    {"Icon", &TItemRecord::Icon, NameRule::Sprite},
    {"ActionSprite", &TItemRecord::ActionSprite, NameRule::Sprite},
    {"ExtraString1", &TItemRecord::ExtraString1, NameRule::Sprite},
    {"ProjectileSprite", &TItemRecord::ProjectileSprite, NameRule::Sprite},
    {"WorldSprite", &TItemRecord::WorldSprite, NameRule::Sprite},
    {"Book", &TItemRecord::Book, NameRule::Sprite},
    {"UseSound", &TItemRecord::UseSound, NameRule::Sound},
    {"FailSound", &TItemRecord::FailSound, NameRule::Sound},
    {"Text", &TItemRecord::Text, NameRule::Free},
    {"ExtraString3", &TItemRecord::ExtraString3, NameRule::Free},
};

// Rows are written in this order too, except Category and Id. A fallback other than 0, as
// FrameMultiplier has, must also be set by ParseItemSource before it reads the lines.
const NumberField kNumbers[] = {
    INT_FIELD(Category, kFirstItemKind, kLastItemKind, 0),
    INT_FIELD(Id, 1, kLastSourceId, 0),
    INT_FIELD(BuyPrice, 0, 65535, 0),
    INT_FIELD(SellPrice, 0, 65535, 0),
    INT_FIELD(FrameMultiplier, 1, kIntHigh, 1),
    INT_FIELD(Power, kIntLow, kIntHigh, 0),
    INT_FIELD(ExtraInt2, kIntLow, kIntHigh, 0),
    INT_FIELD(Ammo, kIntLow, kIntHigh, 0),
    INT_FIELD(ExtraInt1, kIntLow, kIntHigh, 0),
    INT_FIELD(ExtraByte, 0, 255, 0),
    INT_FIELD(DamageRange, kIntLow, kIntHigh, 0),
    INT_FIELD(HitLifetime, kIntLow, kIntHigh, 0),
    INT_FIELD(Cutting, 0, 255, 0),
    INT_FIELD(ProjectileKind, 0, 255, 0),
    INT_FIELD(NotForSale, 0, 1, 0),
    INT_FIELD(Defence, kIntLow, kIntHigh, 0),
    INT_FIELD(WorldFrames, kIntLow, kIntHigh, 0),
};

// Kind names a source may give instead of the number.
const std::array<const char*, kLastItemKind - kFirstItemKind + 1> kKindNames = {
    "armour", "text", "healing", "magicpotion", "shield", "quest", "tool",
    "magic",  "sword", "book",   "ammunition", "toolslot", "blocker", "helmet"};
// The position in this list is the index into the facing arrays, for reading and for writing.
const char* const kFacingNames[] = {"down", "right", "up", "left"};

// An indexed pair of numbers: "HeldOffset 3 -4 12".
struct PairList {
    const char* name;
    size_t count;
    // When set, the index may be given as a facing name as well as a number, and it is written as
    // a name.
    bool byFacing;
    int64_t low, high;
    // Returns a pointer into the record, so the same function serves for storing and for reading a
    // pair.
    TItemPoint* (*at)(TItemRecord&, size_t);
};
const PairList kPairs[] = {
    {"HeldOffset", kHeldFrames, false, kIntLow, kIntHigh, [](TItemRecord& r, size_t i) { return &r.HeldOffset[i]; }},
    {"HitOffset", kFacings, true, kIntLow, kIntHigh, [](TItemRecord& r, size_t i) { return &r.HitOffset[i]; }},
    {"HitSize", kFacings, true, kIntLow, kIntHigh, [](TItemRecord& r, size_t i) { return &r.HitSize[i]; }},
};

bool IsKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// Returns an empty string for a good value, else the rest of a sentence that callers put after the
// field name, as in "Icon is a sprite set name: no folder and no extension". An empty value passes
// every rule except Key.
std::string NameFault(std::string_view value, NameRule rule)
{
    if (value.size() > 255)
        return "is longer than 255 characters";
    switch (rule) {
    case NameRule::Key:
        if (value.empty() || value.size() > 32 || !std::all_of(value.begin(), value.end(), IsKeyChar))
            return "must be 1 to 32 of a-z, 0-9 and _ (it is written into saved games)";
        break;
    case NameRule::Sprite:
        // The dot is refused here but not for sounds: "hit.wav" passes as a Sound and fails as a
        // Sprite.
        if (value.find_first_of("\\/:.") != std::string_view::npos)
            return "is a sprite set name: no folder and no extension";
        break;
    case NameRule::Sound:
        if (value.find_first_of("\\/:") != std::string_view::npos)
            return "is a sound file name: no folder";
        break;
    case NameRule::Free:
        break;
    }
    return {};
}

// Changes A to Z only and does not depend on the locale; other bytes, such as accented
// Windows-1252 letters, stay as they are.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Words of a line: bare words, or texts in double quotes with \" \\ and \xHH. A ';' outside
// quotes ends the line.
bool Tokenise(std::string_view line, std::vector<std::string>& words, std::string& fault)
{
    // For example, the line Text "a \"b\" \x41" ; note gives the two words Text and a "b" A. A
    // blank line or a pure comment gives no words and is not a fault.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Skipping the carriage return lets sources with Windows line ends work, since the caller
        // splits at the newline only.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == ';') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    word += d;
                    continue;
                }
                // A backslash as the last character leaves closed false, so the line is reported
                // as lacking its closing quote.
                if (i >= line.size())
                    break;
                const char e = line[i++];
                if (e == '"' || e == '\\') {
                    word += e;
                } else if (e == 'x' && i + 2 <= line.size()) {
                    unsigned value = 0;
                    if (std::sscanf(std::string(line.substr(i, 2)).c_str(), "%2x", &value) != 1) {
                        fault = "bad \\x escape";
                        return false;
                    }
                    word += static_cast<char>(value);
                    i += 2;
                } else {
                    fault = "unknown escape \\" + std::string(1, e);
                    return false;
                }
            }
            if (!closed) {
                fault = "text without its closing quote";
                return false;
            }
            // Pushed even when empty: "" counts as a value, which is the only way to give a field
            // an empty text.
            words.push_back(word);
        } else {
            // A bare word also ends at a quote or a semicolon, so in Id 12;old the second word is
            // 12.
            const size_t end = line.find_first_of(" \t\r;\"", i);
            words.emplace_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return true;
}

// Reads a whole number and checks it against both limits, which are themselves allowed. After
// false, out may hold the refused number, so it is only to be used after true.
bool Number(const std::string& word, int64_t low, int64_t high, int64_t& out, std::string& fault)
{
    if (!ParseInt(word, out)) {
        fault = "'" + word + "' is not a whole number";
        return false;
    }
    if (out < low || out > high) {
        fault = word + " is outside " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    return true;
}

// Finds the slot of a pair list that a word means. In HitOffset both left and 3 give 3; HeldOffset
// takes numbers only, from 0 to count - 1.
bool Index(const std::string& word, const PairList& list, size_t& out, std::string& fault)
{
    if (list.byFacing)
        for (size_t f = 0; f < kFacings; ++f)
            if (Lower(word) == kFacingNames[f]) {
                out = f;
                return true;
            }
    int64_t value = 0;
    if (!Number(word, 0, static_cast<int64_t>(list.count) - 1, value, fault)) {
        // For facings the message from Number is replaced, since it would name only the numeric
        // range and not the names.
        fault = list.byFacing ? "'" + word + "' is not a facing (down, right, up, left or 0 to 3)" : fault;
        return false;
    }
    out = static_cast<size_t>(value);
    return true;
}

// The reverse of Tokenise: what it returns is read back as exactly one word with the same bytes.
// Plain words stay bare; an empty text must be quoted or it would vanish from the line.
std::string Quoted(std::string_view text)
{
    // Bytes from 0x80 up fail this test whether char is signed or not: they are either negative or
    // above 126.
    const bool bare = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c > ' ' && c < 127 && c != ';' && c != '"' && c != '\\';
    });
    if (bare)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // Without the unsigned value a byte such as 0xE9 could be sign-extended and print as more
        // than two hex digits. A newline becomes \x0A, which matters because the source is cut
        // into lines before quotes are looked at.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7F) {
            // Room for the backslash, the x, two digits and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// One line's field into the record; false with the fault.
bool ApplyLine(const std::vector<std::string>& words, TItemRecord& r, std::set<std::string>& seen, std::string& fault)
{
    // Needs at least one word; the caller skips lines without any. Lowering both sides makes field
    // names case-blind.
    const std::string field = Lower(words[0]);
    // Notes a field as given and refuses it the second time. Table fields are noted in the table's
    // spelling, so icon and Icon collide and ParseItemSource can ask for "Key" however it was
    // typed.
    auto once = [&](const std::string& what) {
        if (seen.insert(what).second)
            return true;
        fault = what + " is given twice";
        return false;
    };
    // Counts the values only; words also holds the field name, hence n + 1.
    auto arity = [&](size_t n) {
        if (words.size() == n + 1)
            return true;
        fault = words[0] + " takes " + std::to_string(n) + (n == 1 ? " value" : " values");
        return false;
    };
    for (const TextField& t : kTexts)
        if (field == Lower(t.name)) {
            if (!arity(1) || !once(t.name))
                return false;
            if (std::string f = NameFault(words[1], t.rule); !f.empty()) {
                fault = std::string(t.name) + " " + f;
                return false;
            }
            r.*t.member = words[1];
            return true;
        }
    for (const NumberField& n : kNumbers)
        if (field == Lower(n.name)) {
            if (!arity(1) || !once(n.name))
                return false;
            int64_t value = 0;
            // A kind name is tried before a number. Its place in kKindNames is added to the first
            // kind, so sword, at position 8, becomes kFirstItemKind + 8.
            if (field == "category") {
                auto named = std::find(kKindNames.begin(), kKindNames.end(), Lower(words[1]));
                if (named != kKindNames.end()) {
                    n.set(r, kFirstItemKind + (named - kKindNames.begin()));
                    return true;
                }
            }
            if (!Number(words[1], n.low, n.high, value, fault)) {
                // Number does not know the field, so its name is put in front: "BuyPrice: 70000 is
                // outside 0 to 65535".
                fault = std::string(n.name) + ": " + fault;
                return false;
            }
            n.set(r, value);
            return true;
        }
    for (const PairList& p : kPairs)
        if (field == Lower(p.name)) {
            size_t index = 0;
            int64_t a = 0, b = 0;
            if (!arity(3) || !Index(words[1], p, index, fault))
                return false;
            // Each slot may be given once, so the index is part of the noted name. It is the
            // resolved number, so HitSize left and HitSize 3 count as the same slot.
            if (!once(std::string(p.name) + " " + std::to_string(index)))
                return false;
            if (!Number(words[2], p.low, p.high, a, fault) || !Number(words[3], p.low, p.high, b, fault))
                return false;
            *p.at(r, index) = {static_cast<int32_t>(a), static_cast<int32_t>(b)};
            return true;
        }
    // Handled apart from kPairs because it has no index, and each side is held to the signed
    // 16-bit range.
    if (field == "projectilesize") {
        int64_t w = 0, h = 0;
        if (!arity(2) || !once("ProjectileSize") || !Number(words[1], INT16_MIN, INT16_MAX, w, fault) ||
            !Number(words[2], INT16_MIN, INT16_MAX, h, fault))
            return false;
        r.ProjectileSize = {static_cast<int32_t>(w), static_cast<int32_t>(h)};
        return true;
    }
    if (field == "extraflag1" || field == "extraflag2" || field == "extraflag3") {
        int64_t v = 0;
        if (!arity(1) || !once(field) || !Number(words[1], 0, 255, v, fault))
            return false;
        // The last character of the name gives the slot: extraflag3 is '3' - '1' = 2.
        r.ExtraFlags[static_cast<size_t>(field.back() - '1')] = static_cast<uint8_t>(v);
        return true;
    }
    if (field == "extrabytes") {
        int64_t i = 0, v = 0;
        if (!arity(2) || !Number(words[1], 0, static_cast<int64_t>(kExtraBytes) - 1, i, fault) || !once("ExtraBytes " + words[1]) ||
            !Number(words[2], 0, 255, v, fault))
            return false;
        r.ExtraBytes[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
        return true;
    }
    // An unknown field stops the parse, so a misspelt name is not silently dropped.
    fault = "unknown field '" + words[0] + "'";
    return false;
}

} // namespace

// Checks a record that did not come from a source against the rules of the text and number tables,
// and lists every breach instead of stopping at the first. It uses the same NameFault and limits
// as ApplyLine, so both judge a value alike.
std::vector<std::string> SourceProblems(const TItemRecord& record)
{
    std::vector<std::string> problems;
    for (const TextField& t : kTexts)
        if (std::string f = NameFault(record.*t.member, t.rule); !f.empty())
            problems.push_back(std::string(t.name) + " " + f);
    if (record.Name != record.Key)
        problems.push_back("Name differs from Key: the shop finds items by Name");
    for (const NumberField& n : kNumbers) {
        const int64_t v = n.get(record);
        if (v < n.low || v > n.high)
            problems.push_back(std::string(n.name) + " " + std::to_string(v) + " is outside " + std::to_string(n.low) +
                               " to " + std::to_string(n.high));
    }
    return problems;
}

// Fills a local record and copies it to out only at the end, so out is unchanged after a failure.
// The error carries the line number counted from 1, or 0 when the fault concerns the item as a
// whole.
bool ParseItemSource(std::string_view text, const std::string& file, TItemRecord& out, SourceError& error)
{
    TItemRecord r;
    // Must match the fallback in kNumbers: FormatItemSource leaves the line out when the value is
    // 1.
    r.FrameMultiplier = 1;
    std::set<std::string> seen;
    int lineNo = 0;
    size_t start = 0;
    // The end value size + 1 stops the loop after the last line, which needs no newline. For
    // "a\nb", of size 3, start goes 0, 2, 4; an empty text is one blank line and then fails for
    // its missing fields.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        std::vector<std::string> words;
        std::string fault;
        if (!Tokenise(line, words, fault) || (!words.empty() && !ApplyLine(words, r, seen, fault))) {
            error = {file, lineNo, fault};
            return false;
        }
    }
    // Asks whether the lines were given; their values have already been checked by ApplyLine.
    if (!seen.count("Key") || !seen.count("Category") || !seen.count("Id")) {
        error = {file, 0, "an item needs Key, Category and Id"};
        return false;
    }
    // Name may be left out and then takes the key; if it is given, it must be the same.
    if (!seen.count("Name"))
        r.Name = r.Key;
    if (r.Name != r.Key) {
        error = {file, 0, "Name must equal Key: the shop finds items by Name"};
        return false;
    }
    // Not a field of the source: it follows from whether a projectile sprite is named.
    r.Casting = !r.ProjectileSprite.empty();
    out = r;
    return true;
}

// Writes the fields in table order and leaves out those at their fallback. It does not check
// anything, so values the parser would refuse are written as they stand; SourceProblems reports
// those in the text and number tables.
std::string FormatItemSource(const TItemRecord& r)
{
    std::string out;
    auto line = [&](const std::string& name, const std::string& values) { out += name + " " + values + "\n"; };
    for (const TextField& t : kTexts) {
        const std::string& value = r.*t.member;
        // Key is always written, Name only when it differs from Key, and the other texts only when
        // not empty.
        const bool shown = t.rule == NameRule::Key || (t.member == &TItemRecord::Name ? value != r.Key : !value.empty());
        if (shown)
            line(t.name, Quoted(value));
        if (t.member == &TItemRecord::Key) {
            // The numbers that say what the item is come right after its key.
            const bool named = IsItemKind(r.Category);
            // A category outside the known kinds is written as a number, which also keeps the
            // lookup inside kKindNames.
            line("Category", named ? kKindNames[static_cast<size_t>(r.Category - kFirstItemKind)] : std::to_string(r.Category));
            line("Id", std::to_string(r.Id));
        }
    }
    for (const NumberField& n : kNumbers) {
        const std::string name = n.name;
        // Category and Id were already written after Key; a second line would be refused on
        // reading as given twice.
        if (name == "Category" || name == "Id" || n.get(r) == n.fallback)
            continue;
        line(name, std::to_string(n.get(r)));
    }
    // The names count from 1 and the array from 0, the reverse of the step in ApplyLine.
    for (size_t i = 0; i < r.ExtraFlags.size(); ++i)
        if (r.ExtraFlags[i] != 0)
            line("ExtraFlag" + std::to_string(i + 1), std::to_string(r.ExtraFlags[i]));
    if (r.ProjectileSize.x != 0 || r.ProjectileSize.y != 0)
        line("ProjectileSize", std::to_string(r.ProjectileSize.x) + " " + std::to_string(r.ProjectileSize.y));
    // The accessors in kPairs take a record they may change, and r is const, so they read from a
    // copy.
    TItemRecord copy = r;
    for (const PairList& p : kPairs)
        for (size_t i = 0; i < p.count; ++i) {
            // Only pairs that are not 0 0 get a line, such as HitSize left 10 12 for slot 3.
            const TItemPoint v = *p.at(copy, i);
            if (v.x != 0 || v.y != 0)
                line(p.name, (p.byFacing ? std::string(kFacingNames[i]) : std::to_string(i)) + " " + std::to_string(v.x) +
                                 " " + std::to_string(v.y));
        }
    for (size_t i = 0; i < r.ExtraBytes.size(); ++i)
        if (r.ExtraBytes[i] != 0)
            line("ExtraBytes", std::to_string(i) + " " + std::to_string(r.ExtraBytes[i]));
    return out;
}

} // namespace tarvek
