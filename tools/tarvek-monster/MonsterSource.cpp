/*
 * Turns the text form of a monster into a MonsterDef and back. The compiler goes line by line,
 * splits each into words and chooses by the first word and by whether a [block] header has been
 * seen; it stops at the first fault with its line number. The same name tables drive both
 * directions, so a changed name or order affects reading and writing together. Top-level fields
 * must come before the first header, and the writer puts them out in that order.
 */
#include "MonsterSource.h"

#include "platform/AsciiCase.h"

#include <array>
#include <charconv>
#include <sstream>
#include <vector>

namespace tarvek {

namespace {

// The position of a name is its index in MonsterDef::blocks, and the Waypoint check compares that
// index with MonsterBlockId::Pattern, so the order must match that enum.
constexpr std::array<std::string_view, kMonsterBlocks> kBlockNames{"wander", "attack", "hit", "death",
                                                                    "runaway", "pattern", "wait"};
// The position is the slot in a block's offsets: "up" is 2.
constexpr std::array<std::string_view, 4> kFacings{"down", "right", "up", "left"};
// Positions here are the stored selector values, not block indexes. There is no "death", so the
// two lists part after "hit": "runaway" is 3 here but 4 in kBlockNames.
constexpr std::array<std::string_view, 6> kBehaviours{"wander", "attack", "hit", "runaway", "pattern", "wait"};

// The member pointer lets one table row serve both to store a parsed number and to print it.
struct Number {
    std::string_view name;
    uint16_t MonsterDef::*field;
};
constexpr std::array<Number, 12> kNumbers{{{"HitPoints", &MonsterDef::hitPoints},
                                           {"AttackRate", &MonsterDef::attackRate},
                                           {"Damage", &MonsterDef::damage},
                                           {"Experience", &MonsterDef::experience},
                                           {"Speed", &MonsterDef::speed},
                                           {"JumpSpeed", &MonsterDef::jumpSpeed},
                                           {"FleeThreshold", &MonsterDef::fleeThreshold},
                                           {"SightRange", &MonsterDef::sightRange},
                                           {"AttackRange", &MonsterDef::attackRange},
                                           {"FleeDistance", &MonsterDef::fleeDistance},
                                           {"Width", &MonsterDef::width},
                                           {"Height", &MonsterDef::height}}};

// The words are views into the caller's text and must not outlive it. A carriage return counts as
// a blank, so lines ending in CR LF parse like plain ones.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Blanks at the end of a line leave start at the end with no word behind it.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Takes a word only if all of it is a decimal number in range: "12x", "+5" and a value too large
// for 64 bits are refused. On failure out keeps its value, so a caller's field is not half
// changed.
bool Int(std::string_view word, int64_t low, int64_t high, int64_t& out)
{
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc{} || end != word.data() + word.size() || v < low || v > high)
        return false;
    out = v;
    return true;
}

template <size_t N> int IndexOf(const std::array<std::string_view, N>& names, std::string_view word)
{
    for (size_t i = 0; i < N; ++i)
        if (EqualsIgnoreCase(names[i], word))
            return static_cast<int>(i);
    return -1;
}

// A behaviour selector by name, or a number as it stands in a file.
bool Selector(std::string_view word, bool start, int32_t& out)
{
    // "none" is a word for Start alone; a Default of -1 has to be written as a number.
    if (start && EqualsIgnoreCase(word, "none")) {
        out = -1;
        return true;
    }
    // Names are tried first, and any other 32-bit number passes, so values without a name survive
    // the trip through text.
    const int i = IndexOf(kBehaviours, word);
    if (i >= 0) {
        out = i;
        return true;
    }
    int64_t v = 0;
    if (!Int(word, INT32_MIN, INT32_MAX, v))
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// Must give only words that Selector reads back to the same value. For example, -1 becomes "none"
// for Start but "-1" for Default, where "none" would be refused; 7 stays "7" for both.
std::string SelectorName(int32_t v, bool start)
{
    if (v >= 0 && v < 5)
        return std::string(kBehaviours[static_cast<size_t>(v)]);
    if (start)
        return v == 5 ? "wait" : v == -1 ? "none" : std::to_string(v);
    return v == 5 ? "wait" : std::to_string(v);
}

} // namespace

std::optional<MonsterDef> CompileMonster(std::string_view text, std::string& error)
{
    MonsterDef def;
    MonsterBlock* block = nullptr;
    size_t blockIndex = 0;
    int lineNo = 0;
    // Reads lineNo by reference, so it reports the line being handled at the time of the call. The
    // nullopt it returns converts to the function's empty result.
    const auto fail = [&](const std::string& why) {
        error = std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    size_t pos = 0;
    // The test is <= so that a last line without a newline is read too. For "a\n" the second pass
    // starts at 2, finds an empty line and moves pos to 3, which ends the loop; empty text gives a
    // default record.
    while (pos <= text.size()) {
        // find gives npos, the largest size_t, when no newline is left, and min turns that into
        // the end of the text.
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A semicolon starts a comment anywhere in a line, even inside a word.
        if (const size_t semi = line.find(';'); semi != std::string_view::npos)
            line = line.substr(0, semi);
        const auto w = Words(line);
        if (w.empty())
            continue;
        const std::string_view key = w[0];
        // A header holds until the next one, and nothing leads back to the top level. Naming a
        // block again returns to the same one, so its sounds add up rather than start afresh.
        if (key.size() > 2 && key.front() == '[' && key.back() == ']') {
            const int i = IndexOf(kBlockNames, key.substr(1, key.size() - 2));
            if (i < 0 || w.size() != 1)
                return fail("unknown block " + std::string(key));
            blockIndex = static_cast<size_t>(i);
            block = &def.blocks[blockIndex];
            continue;
        }
        int64_t a = 0;
        int64_t b = 0;
        // The key itself is w[0], hence one more word than arguments.
        const auto args = [&](size_t n) { return w.size() == n + 1; };
        bool done = false;
        // Once a block is open these names match nothing here and fall through to the final
        // refusal. A wrong argument count gets the number's own message, unlike most keys below.
        for (const Number& n : kNumbers)
            if (!block && EqualsIgnoreCase(key, n.name)) {
                if (!args(1) || !Int(w[1], 0, 65535, a))
                    return fail(std::string(n.name) + ": a number from 0 to 65535");
                // The range check above makes the narrowing lossless.
                def.*n.field = static_cast<uint16_t>(a);
                done = true;
            }
        if (done)
            continue;
        if (!block && EqualsIgnoreCase(key, "Box")) {
            int64_t e[4]{};
            if (!args(4))
                return fail("Box: left lower right upper");
            for (size_t i = 0; i < 4; ++i)
                if (!Int(w[i + 1], -32768, 32767, e[i]))
                    return fail("Box: numbers from -32768 to 32767");
            def.box = TBox{static_cast<int32_t>(e[0]), static_cast<int32_t>(e[1]), static_cast<int32_t>(e[2]),
                           static_cast<int32_t>(e[3])};
        } else if (!block && EqualsIgnoreCase(key, "ExtraSound") && args(1)) {
            // Tested before the append, so a full list is accepted and only the next sound is
            // refused.
            if (def.extraSounds.size() >= kMaxMonsterSounds)
                return fail("more than 20 extra sounds");
            def.extraSounds.emplace_back(w[1]);
        } else if (!block && EqualsIgnoreCase(key, "PatternDirection") && args(1)) {
            if (EqualsIgnoreCase(w[1], "forward"))
                def.patternDirection = 0;
            else if (EqualsIgnoreCase(w[1], "backward"))
                def.patternDirection = 1;
            else
                return fail("PatternDirection: forward or backward");
        } else if (!block && (EqualsIgnoreCase(key, "Default") || EqualsIgnoreCase(key, "Start")) && args(1)) {
            const bool start = EqualsIgnoreCase(key, "Start");
            // The conditional yields a reference to one of the two fields, so Selector writes
            // straight into the record.
            if (!Selector(w[1], start, start ? def.startBehaviour : def.defaultBehaviour))
                return fail(std::string(key) + ": a behaviour name or a number");
        } else if (block && EqualsIgnoreCase(key, "Sprite") && args(1)) {
            if (w[1].size() > 255)
                return fail("Sprite: longer than 255 characters");
            block->sprite = std::string(w[1]);
        } else if (block && EqualsIgnoreCase(key, "Sound") && args(1)) {
            if (block->sounds.size() >= kMaxMonsterSounds)
                return fail("more than 20 sounds in a block");
            block->sounds.emplace_back(w[1]);
        } else if (block && EqualsIgnoreCase(key, "Delay") && args(1)) {
            if (!Int(w[1], 1, 65535, a))
                return fail("Delay: a number from 1 to 65535");
            block->delay = static_cast<uint16_t>(a);
        } else if (block && EqualsIgnoreCase(key, "Offset") && args(3)) {
            const int f = IndexOf(kFacings, w[1]);
            if (f < 0 || !Int(w[2], -32768, 32767, a) || !Int(w[3], -32768, 32767, b))
                return fail("Offset: facing (down, right, up, left), x, y");
            // "Offset up 3 -4" sets slot 2 to x 3, y -4; a later line for the same facing replaces
            // it.
            block->offsets[static_cast<size_t>(f)] = MonsterPoint{static_cast<int16_t>(a), static_cast<int16_t>(b)};
        } else if (block && EqualsIgnoreCase(key, "Waypoint") && args(2)) {
            if (blockIndex != static_cast<size_t>(MonsterBlockId::Pattern))
                return fail("Waypoint: only in [pattern]");
            if (block->waypoints.size() >= kMaxWaypoints)
                return fail("more than 20 waypoints");
            if (!Int(w[1], -32768, 32767, a) || !Int(w[2], -32768, 32767, b))
                return fail("Waypoint: dx dy from -32768 to 32767");
            block->waypoints.push_back(MonsterPoint{static_cast<int16_t>(a), static_cast<int16_t>(b)});
        } else {
            // Also reached by known keys with the wrong number of words or in the wrong place,
            // such as Delay before any header or Sprite with two names.
            return fail("unknown or misplaced line: " + std::string(key));
        }
    }
    return def;
}

// Writes fields even when they hold their defaults, apart from empty sprites and zero offsets. The
// top-level lines must stay ahead of the blocks, since the compiler refuses them after a header.
std::string DecompileMonster(const MonsterDef& def)
{
    std::ostringstream out;
    for (const Number& n : kNumbers)
        out << n.name << ' ' << def.*n.field << '\n';
    out << "Box " << def.box.left << ' ' << def.box.lower << ' ' << def.box.right << ' ' << def.box.upper << '\n';
    for (const std::string& s : def.extraSounds)
        out << "ExtraSound " << s << '\n';
    out << "PatternDirection " << (def.patternDirection ? "backward" : "forward") << '\n';
    out << "Default " << SelectorName(def.defaultBehaviour, false) << '\n';
    out << "Start " << SelectorName(def.startBehaviour, true) << '\n';
    for (size_t i = 0; i < kMonsterBlocks; ++i) {
        const MonsterBlock& b = def.blocks[i];
        out << "\n[" << kBlockNames[i] << "]\n";
        // A bare "Sprite" line has no argument and would be refused on reading, so an empty name
        // is left out.
        if (!b.sprite.empty())
            out << "Sprite " << b.sprite << '\n';
        for (const std::string& s : b.sounds)
            out << "Sound " << s << '\n';
        out << "Delay " << b.delay << '\n';
        // Left out only when both coordinates are zero; 0 and -4 is still written.
        for (size_t f = 0; f < 4; ++f)
            if (b.offsets[f].x != 0 || b.offsets[f].y != 0)
                out << "Offset " << kFacings[f] << ' ' << b.offsets[f].x << ' ' << b.offsets[f].y << '\n';
        for (const MonsterPoint& p : b.waypoints)
            out << "Waypoint " << p.x << ' ' << p.y << '\n';
    }
    return out.str();
}

} // namespace tarvek
