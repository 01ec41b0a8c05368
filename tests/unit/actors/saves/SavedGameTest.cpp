/*
 * Checks how a saved game becomes text lines and how such lines are read back. The tests start
 * from one richly filled game, turn it into lines, and then compare these with fixed texts, parse
 * them again, or spoil them in one place and expect a refusal. The lines come in a fixed order:
 * eighteen numbers, the variables, the giveitem lines and last the six equipitem lines. Several
 * tests address lines by index or by distance from the end, so a change to that order or to the
 * sample game shifts what they touch.
 */
#include "actors/saves/SavedGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvek {

namespace {

// The indices and tail offsets in the tests below depend on this game having all six equipment
// slots filled and "odd,key" as its last item.
SavedGame FullGame()
{
    SavedGame g;
    g.x = 1234;
    g.y = 567;
    g.equipment = {{"leather", 21}, {"sword", 22}, {"buckler", 23}, {"cap", 24}, {"pick", 25}, {"potion", 26}, 9};
    g.experience = 4321;
    g.gold = 9999;
    g.hitPoints = 55;
    g.magicPoints = 777;
    g.level = 3;
    // 61 is prime and does not divide 7919, so the sixty names are distinct but come out of
    // numeric order: i = 0, 1, 2, 3 gives v0, v50, v39, v28.
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(g.vars.Assign("v" + std::to_string(i * 7919 % 61) + " = " + std::to_string(i)));
    EXPECT_TRUE(g.vars.Assign("bridgecollapsed = true"));
    EXPECT_TRUE(g.vars.Assign("gamewin = false"));
    EXPECT_TRUE(g.vars.Assign("level = \"field02\""));
    EXPECT_TRUE(g.vars.Assign("itemlist = \"field02items\""));
    // Texts that look like other statements, comments or more assignments.
    EXPECT_TRUE(g.vars.Assign(R"x(note = "a "quoted" word; killobj(1)")x"));
    // The value runs from the first quote to the last one on the line, so the inner quote, the
    // semicolon and the giveitem call all belong to the text.
    EXPECT_TRUE(g.vars.Assign(R"x(trap = "x = 1" ; giveitem(gold,5)")x"));
    EXPECT_TRUE(g.vars.Assign("empty = \"\""));
    for (int i = 0; i < 20; ++i)
        g.items.push_back({"item" + std::to_string(i), i + 1});
    // A comma inside the key: in "giveitem(odd,key,2)" the count has to be taken after the last
    // comma, or the key would be cut to "odd".
    g.items.push_back({"odd,key", 2});
    return g;
}

std::vector<std::string> Lines(const SavedGame& g) { return SaveLines(g); }

} // namespace

TEST(SavedGame, TheLinesInFileOrder)
{
    const std::vector<std::string> lines = Lines(FullGame());
    // Indices 0 and 1 are the place, 2 to 6 constants, 7 to 11 the ids of armour, sword, shield,
    // helmet and tool, 12 the tool's charges, and 13 to 17 experience, gold, hit points, magic
    // points and level. The potion's id 26 is not among them; it appears in its equipitem line.
    const std::vector<std::string> numbers{"1234", "567", "0", "1", "0", "1", "1", "21", "22", "23", "24",
                                           "25", "9", "4321", "9999", "55", "777", "3"};
    ASSERT_GT(lines.size(), numbers.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 18), numbers);
    // Every loaded game runs with all items known.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "itemlist = \"allresources\""), lines.end());
    // The equip lines put the sword before the armour, unlike the numbers above, where armour (21)
    // precedes sword (22).
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"equipitem(sword,22)", "equipitem(leather,21)", "equipitem(buckler,23)",
                                              "equipitem(cap,24)", "equipitem(pick,25)", "equipitem(potion,26)"}));
    EXPECT_EQ(lines.end()[-7], "giveitem(odd,key,2)");
}

TEST(SavedGame, AnEmptyToolSlotWritesNoCharges)
{
    SavedGame g = FullGame();
    g.equipment.tool = {};
    g.equipment.toolAmmo = 12;
    EXPECT_EQ(Lines(g)[11], "0");
    EXPECT_EQ(Lines(g)[12], "0");
    g.equipment.tool = {"pick", 25};
    g.equipment.toolAmmo = -3;
    EXPECT_EQ(Lines(g)[12], "0");
}

TEST(SavedGame, AFullGameReadsBackAsWritten)
{
    const SavedGame g = FullGame();
    const std::vector<std::string> lines = Lines(g);
    SavedGame back;
    std::string error;
    ASSERT_TRUE(ParseSaveLines(lines, back, error)) << error;
    // Writing the parsed game again must give identical lines; the field checks that follow would
    // catch two values swapped in both directions.
    EXPECT_EQ(Lines(back), lines);
    EXPECT_EQ(back.x, 1234);
    EXPECT_EQ(back.y, 567);
    EXPECT_EQ(back.equipment.armour.id, 21);
    EXPECT_EQ(back.equipment.sword.id, 22);
    EXPECT_EQ(back.equipment.shield.id, 23);
    EXPECT_EQ(back.equipment.helmet.id, 24);
    EXPECT_EQ(back.equipment.tool.id, 25);
    EXPECT_EQ(back.equipment.toolAmmo, 9);
    EXPECT_EQ(back.equipment.item.id, 26);
    // The numbers carry ids without names, so the names have to come from the equipitem lines.
    EXPECT_EQ(back.equipment.item.name, "potion");
    EXPECT_EQ(back.equipment.sword.name, "sword");
    EXPECT_EQ(back.experience, 4321);
    EXPECT_EQ(back.gold, 9999);
    EXPECT_EQ(back.hitPoints, 55);
    EXPECT_EQ(back.magicPoints, 777);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.vars.WriteAll(), g.vars.WriteAll());
    EXPECT_EQ(back.vars.ValueText("note"), R"x(a "quoted" word; killobj(1))x");
    EXPECT_EQ(back.vars.ValueText("trap"), R"x(x = 1" ; giveitem(gold,5))x");
    ASSERT_EQ(back.items.size(), g.items.size());
    for (size_t i = 0; i < g.items.size(); ++i) {
        EXPECT_EQ(back.items[i].key, g.items[i].key);
        EXPECT_EQ(back.items[i].count, g.items[i].count);
    }
}

TEST(SavedGame, ForeignOrDoctoredLinesAreRefused)
{
    const std::vector<std::string> good = Lines(FullGame());
    // The eighteen numbers fill indices 0 to 17, so this is the first line after them.
    const size_t firstVar = 18;
    const struct {
        const char* what;
        size_t at;          // the line replaced (or inserted before, when insert)
        bool insert;
        std::string line;
    } cases[] = {
        {"a word for x", 0, false, "east"},
        {"hexadecimal", 1, false, "$10"},
        {"a plus sign", 14, false, "+5"},
        {"not the constants", 3, false, "7"},
        {"a negative item", 8, false, "-1"},
        {"gold past the limit", 14, false, "65536"},
        {"magic past the limit", 16, false, "70000"},
        {"level 0", 17, false, "0"},
        {"a place off any map", 0, false, "-40"},
        {"a removal", firstVar, true, "killobj(1)"},
        {"an object", firstVar, true, "createobj(warp,1,1,town)"},
        {"the shop", firstVar, true, "executebuysell"},
        {"a display", firstVar, true, "displaytypetext(hello)"},
        {"a copy of a variable", firstVar + 1, true, "stolen = gamewin"},
        {"an increment", firstVar, true, "inc(visits)"},
        {"an assignment after the items", good.size() - 6, true, "late = 1"},
        {"an item after the equip lines", good.size(), true, "giveitem(sword,1)"},
        {"an item count 0", good.size() - 6, true, "giveitem(sword,0)"},
        {"an item count that is a word", good.size() - 6, true, "giveitem(sword,many)"},
        {"an item without a count", good.size() - 6, true, "giveitem(sword)"},
        {"an equip line without a number", good.size(), true, "equipitem(sword,x)"},
        {"an empty line", firstVar, true, ""},
        {"a comment", firstVar, true, "; a comment"},
    };
    // Each case spoils a fresh copy of the good lines in one place. Inserting at good.size() - 6
    // lands between the last giveitem and the first equipitem, where an item line is in order, so
    // a bad count there is refused for its content and not for its position.
    for (const auto& c : cases) {
        std::vector<std::string> lines = good;
        if (c.insert)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(c.at), c.line);
        else
            lines[c.at] = c.line;
        SavedGame out;
        // A marker value: if the parser filled the output before finding the bad line, gold would
        // no longer be 1.
        out.gold = 1;
        std::string error;
        EXPECT_FALSE(ParseSaveLines(lines, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(out.gold, 1) << c.what << ": the output is untouched";
    }
}

TEST(SavedGame, TheLevelMustBeALevelName)
{
    for (const char* level : {"", "../x", "a\\b", "/etc/passwd", "x y"}) {
        SavedGame g = FullGame();
        // The variable store accepts these texts, so the refusal has to come from the parser's own
        // check of the level name.
        ASSERT_TRUE(g.vars.SetText("level", level));
        SavedGame out;
        std::string error;
        EXPECT_FALSE(ParseSaveLines(Lines(g), out, error)) << level;
    }
    SavedGame g = FullGame();
    g.vars.Remove("level");
    SavedGame out;
    std::string error;
    EXPECT_FALSE(ParseSaveLines(Lines(g), out, error));
    // The variable exists again, but as a number without quotes, so its mere presence is not
    // enough.
    ASSERT_TRUE(g.vars.Assign("level = 5"));
    EXPECT_FALSE(ParseSaveLines(Lines(g), out, error)) << "a number is no level";
}

TEST(SavedGame, CutShortIsRefused)
{
    const std::vector<std::string> good = Lines(FullGame());
    // 17 stops one line short of the full block of numbers; 0 and 1 check that a nearly empty list
    // is not read past its end.
    for (size_t n : {size_t{0}, size_t{1}, size_t{17}}) {
        const std::vector<std::string> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        SavedGame out;
        std::string error;
        EXPECT_FALSE(ParseSaveLines(cut, out, error)) << n;
    }
    // The numbers alone lack the level to go back to.
    const std::vector<std::string> numbers(good.begin(), good.begin() + 18);
    SavedGame out;
    std::string error;
    EXPECT_FALSE(ParseSaveLines(numbers, out, error));
}

} // namespace tarvek
