/*
 * Checks names in level scripts and monster lists against the files of the data folder and turns
 * each mismatch into a LintMessage. The level check goes over the lines twice: first to settle
 * which list applies, then to look up each placed name in it. The list check follows each entry to
 * its monster file, then to sprite sets and sounds, and a bad entry doesn't stop the ones after
 * it. Both read lists through ListNames and return nothing when options.dataDir is unset.
 */
#include "MonsterCheck.h"

#include "actors/monsters/MonsterFile.h"
#include "actors/monsters/TMonstList.h"
#include "media/Image.h"
#include "media/Vsp16.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>

namespace tarvek {

namespace {

std::string Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

// The value of a header line KEY = "VALUE", or nothing.
std::optional<std::string> HeaderValue(const std::string& line, std::string_view key)
{
    // Lower-casing the line lets the key match in any case, so the key must be passed in lower
    // case. The value comes back lower-cased too: MonsterList = "Crypt" gives crypt.
    const std::string text = LowerAscii(Trim(line));
    if (!text.starts_with(key))
        return std::nullopt;
    std::string_view rest = std::string_view(text).substr(key.size());
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '=')
        return std::nullopt;
    rest.remove_prefix(1);
    std::string value = Trim(rest);
    // Two characters are the least that can hold both quotes, so a lone quote stays as the value.
    // A value of "" gives an empty string, which still counts as a key that is present.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// The monster a placing statement names (lower-cased, as the script reader gives it), or nothing.
std::optional<std::string> PlacedMonster(const std::string& line)
{
    const std::string text = LowerAscii(Trim(line));
    for (std::string_view word : {"createmonster", "createperson", "monsterpopup"}) {
        if (!text.starts_with(word))
            continue;
        std::string_view rest = std::string_view(text).substr(word.size());
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (!rest.empty() && rest.front() == '(')
            rest.remove_prefix(1);
        // find gives npos, the largest size_t, for a missing character, so min picks whichever
        // comes first, and the whole rest is taken if neither is there. createmonster(Ghoul, 3, 4)
        // gives ghoul; createmonster() gives an empty name, which the caller skips.
        const size_t end = std::min(rest.find(','), rest.find(')'));
        return Trim(rest.substr(0, end));
    }
    return std::nullopt;
}

// The most frames each block's behaviour loads, in file order (the wander block also makes the
// chase, which loads as many).
constexpr std::array<int32_t, kMonsterBlocks> kMostFrames{33, 30, 30, 30, 32, 32, 30};
// Indexed by the same block number as kMostFrames and the blocks of a monster file. All three must
// keep one order, or messages name the wrong block.
constexpr std::array<const char*, kMonsterBlocks> kBlockNames{"wander", "attack", "hit", "death",
                                                              "runaway", "pattern", "wait"};

// Counts by reading frames one after another until the end or the first that fails. A file that
// can't be read or fails MagicOk counts as 0, which CheckFrames reports as an error.
int32_t FrameCount(const std::filesystem::path& path)
{
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return 0;
    Vsp16File file(std::move(*bytes));
    int32_t count = 0;
    Image frame;
    while (file.MagicOk() && !file.AtEnd() && file.ReadFrame(frame))
        ++count;
    return count;
}

// The set's frames against what the behaviour reads: four facing blocks of equal size, no more
// than it loads.
void CheckFrames(std::vector<LintMessage>& out, int line, const std::string& file, size_t block, const std::string& set,
                 int32_t count)
{
    const std::string where = file + " [" + kBlockNames[block] + "]: Art16/" + set + ".vsp";
    if (count < 4) {
        out.push_back({line, true, where + " has " + std::to_string(count) + " frames: fewer than one a facing, nothing is drawn"});
        return;
    }
    // The limit is tested before the multiple of 4, so a set gets one message at most. Where the
    // limit is 30, 32 frames are too many, 30 leave two over after four facings of 7, and 28 pass.
    if (count > kMostFrames[block])
        out.push_back({line, false, where + " has " + std::to_string(count) + " frames; the behaviour loads " +
                                        std::to_string(kMostFrames[block]) + ", so its facing blocks come out wrong"});
    else if (count % 4 != 0)
        out.push_back({line, false, where + " has " + std::to_string(count) +
                                        " frames, not a multiple of 4: the last ones are never shown"});
}

// A missing list and one that can't be read both give nothing, so callers can't tell them apart.
// The name is joined to the folder as given, so the level check tests a name from script text with
// IsPlainFileName first.
std::optional<std::vector<std::string>> ListNames(const std::filesystem::path& dataDir, std::string_view list)
{
    const auto path = ResolveIn(dataDir, "Monsters/" + std::string(list));
    if (!path)
        return std::nullopt;
    const auto bytes = ReadWholeFile(*path);
    if (!bytes)
        return std::nullopt;
    return ParseMonsterList(*bytes, list);
}

} // namespace

std::vector<LintMessage> LintLevelMonsters(std::string_view fileName, std::span<const std::string> lines,
                                           const LintOptions& options)
{
    std::vector<LintMessage> out;
    const std::string name(fileName);
    if (!options.dataDir || LowerAscii(name).size() < 4 || !LowerAscii(name).ends_with(".lvl"))
        return out;
    std::optional<std::string> list;
    int listLine = 0;
    // There is no break, so the last monsterlist line wins, and it applies to placements above it
    // as well.
    for (size_t i = 0; i < lines.size(); ++i)
        if (auto value = HeaderValue(lines[i], "monsterlist")) {
            list = *value;
            listLine = static_cast<int>(i) + 1;
        }
    // Stays empty when the value is empty, isn't a plain name or leads to no list. The second pass
    // then skips its lookups, so a bad list gives one error and not another for each placement.
    std::optional<std::vector<std::string>> names;
    if (list && !list->empty()) {
        if (!IsPlainFileName(*list + ".mst"))
            out.push_back({listLine, true, "monster list is not a plain file name: " + *list});
        else if (!(names = ListNames(*options.dataDir, *list + ".mst")))
            out.push_back({listLine, true, "file not found: Monsters/" + *list + ".mst"});
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto monster = PlacedMonster(lines[i]);
        if (!monster || monster->empty())
            continue;
        const int line = static_cast<int>(i) + 1;
        if (!list) {
            out.push_back({line, false,
                           "no monsterlist in this level: " + *monster + " comes from the list of the level before"});
            continue;
        }
        if (!names)
            continue;
        // Scripts name a monster without its ending while the list holds file names, so ghoul is
        // looked up as ghoul.monster.
        const std::string file = *monster + ".monster";
        if (std::none_of(names->begin(), names->end(), [&](const std::string& n) { return EqualsIgnoreCase(n, file); }))
            out.push_back({line, true, "monster not in Monsters/" + *list + ".mst: " + file});
    }
    return out;
}

std::vector<LintMessage> LintMonsterList(std::string_view listName, const LintOptions& options)
{
    std::vector<LintMessage> out;
    if (!options.dataDir)
        return out;
    const auto names = ListNames(*options.dataDir, listName);
    if (!names) {
        out.push_back({0, true, "cannot be read"});
        return out;
    }
    // The limit counts a monster once however often the list repeats it, in any mix of case. The
    // loop below still visits each entry, so a repeated bad file is reported at each place.
    std::vector<std::string> distinct;
    for (const std::string& n : *names)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const std::string& d) { return EqualsIgnoreCase(d, n); }))
            distinct.push_back(n);
    if (distinct.size() > static_cast<size_t>(kMonsterListEntries))
        out.push_back({kMonsterListEntries + 1, true,
                       "more than " + std::to_string(kMonsterListEntries) + " monsters: the rest are never loaded"});
    for (size_t i = 0; i < names->size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::string& file = (*names)[i];
        const auto path = ResolveIn(*options.dataDir, "Monsters/" + file);
        const auto bytes = path ? ReadWholeFile(*path) : std::nullopt;
        if (!bytes) {
            out.push_back({line, true, "file not found: Monsters/" + file});
            continue;
        }
        const auto def = ReadMonsterFile(*bytes, file);
        if (!def) {
            out.push_back({line, true, "not a monster file the game reads: Monsters/" + file});
            continue;
        }
        auto sounds = def->extraSounds;
        for (size_t b = 0; b < def->blocks.size(); ++b) {
            const MonsterBlock& block = def->blocks[b];
            // Comes before the sprite test so that the sounds of a block without a sprite set are
            // checked too.
            sounds.insert(sounds.end(), block.sounds.begin(), block.sounds.end());
            if (block.sprite.empty())
                continue;
            const auto set = ResolveIn(*options.dataDir, "Art16/" + block.sprite + ".vsp");
            if (!set)
                out.push_back({line, true, file + ": sprite set not found: Art16/" + block.sprite + ".vsp"});
            else
                CheckFrames(out, line, file, b, block.sprite, FrameCount(*set));
        }
        // The hit reaction always plays this one.
        if (!def->block(MonsterBlockId::Hit).sprite.empty())
            sounds.emplace_back("hit.wav");
        if (!options.sounds)
            continue;
        // unique drops only neighbours, hence the sort. A missing sound that three blocks share is
        // then reported once for this monster.
        std::sort(sounds.begin(), sounds.end());
        sounds.erase(std::unique(sounds.begin(), sounds.end()), sounds.end());
        for (const std::string& sound : sounds)
            if (!options.sounds->Has(sound))
                out.push_back({line, true, file + ": sound not found: " + sound});
    }
    return out;
}

} // namespace tarvek
