#pragma once
// The story state: named, typed variables that scripts assign and test, objects set through the
// same statement text ("bridgecollapsed = true"), and save games write out as assignment lines.
// Names compare byte by byte (case matters); the tree order decides the order of saved lines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

enum class VarKind : uint8_t { Truth = 0, Integer = 1, Text = 2 };

// Texts are stored as one length byte and at most this many characters.
inline constexpr size_t kMaxVarText = 255;

struct tvariable {
    std::string VarName;
    VarKind ValueKind = VarKind::Truth;
    int32_t Number = 0; // truth values hold 0 or 1
    std::string Text;
};

// "true"/"false", decimal, or the characters.
std::string VarValueText(const tvariable& var);

// Leading and trailing blanks (any control character or space) removed.
std::string_view TrimBlanks(std::string_view text);
// Optional sign, then decimal digits or '$' and hexadecimal digits, within 32 bits: "-7", "$FF".
// Hexadecimal is a 32-bit pattern ("$FFFFFFFF" is -1); decimal must fit int32.
std::optional<int32_t> ParseScriptInt(std::string_view text);
// A letter or underscore, then letters, digits and underscores.
bool IsIdentifier(std::string_view name);
// An identifier that is neither "true" nor "false" (they would shadow the literals in every later
// copy) nor a keyword a save line would be read as ("if", "giveitem"...).
bool IsVariableName(std::string_view name);

class tvarlist {
public:
    const tvariable* Find(std::string_view name) const;
    size_t Count() const { return nodes_.size() - free_.size(); }

    // name = value, the name an IsVariableName. The value is true/false (any case), a text in
    // double or single quotes, an integer, or the name of an existing variable whose value is
    // copied.
    bool ParseAssignment(std::string_view statement, tvariable& out) const;
    // Parses and stores; a statement that does not parse changes nothing.
    bool Assign(std::string_view statement);
    // Creates the variable or replaces its kind and value. Refuses (changing nothing) what a save
    // line could not carry back: a name that is not an IsVariableName, a text holding a CR or LF.
    bool Store(const tvariable& value);
    bool SetText(std::string_view name, std::string_view text);
    bool Remove(std::string_view name);
    void Clear();

    // The variable exists and holds an equal value of the same kind.
    bool Test(std::string_view statement) const;
    // The variable exists and its value differs (kind or value).
    bool TestNot(std::string_view statement) const;
    static bool SameValue(const tvariable& a, const tvariable& b);

    // "true"/"false", decimal, or the characters; empty for an unknown name.
    std::string ValueText(std::string_view name) const;
    // Integers count up (wrapping at 32 bits), truth values flip, texts stay.
    void Increment(std::string_view name);

    // One "name = value" line per variable, tree pre-order; texts between double quotes as they
    // stand (a quote inside needs no escape: the value runs to the last one). Each line assigns
    // exactly what is held. "itemlist" is always written as "allresources" because a loaded game
    // runs with every item known.
    std::vector<std::string> WriteAll() const;

private:
    struct Node {
        tvariable var;
        int32_t less = -1;
        int32_t greater = -1;
    };
    // Nodes live in one vector and link by index, so deep chains (names inserted in order) never
    // recurse on lookup, walk or teardown.
    std::vector<Node> nodes_;
    std::vector<int32_t> free_;
    int32_t root_ = -1;

    int32_t FindIndex(std::string_view name) const;
};

} // namespace tarvek
