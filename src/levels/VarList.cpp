/*
 * Parses the script's "name = value" statements and keeps the variables in a binary search tree
 * ordered by name. The nodes lie in a vector and link to each other by index, a negative index
 * meaning no child, and slots freed by a removal are used again before the vector grows. Assign
 * and SetText both end in Store, which refuses what could not be read back from a save line, while
 * Test and TestNot parse the same statement form and only compare.
 */
#include "levels/VarList.h"

#include "levels/ScriptStatements.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {

namespace {

// ParseAssignment looks a value up as a variable before it tries the literals, so a variable
// called "true" would change what "x = true" means.
bool IsReservedName(std::string_view name)
{
    return EqualsIgnoreCase(name, "true") || EqualsIgnoreCase(name, "false");
}

// A text with a line break would split its save line in two, and the second half would read back
// as a statement of its own.
bool FitsOneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Classifies the value text of an assignment; false when it is none of the three kinds.
bool ClassifyValue(std::string_view value, tvariable& out)
{
    if (EqualsIgnoreCase(value, "true") || EqualsIgnoreCase(value, "false")) {
        out.ValueKind = VarKind::Truth;
        out.Number = EqualsIgnoreCase(value, "true") ? 1 : 0;
        out.Text.clear();
        return true;
    }
    // The size test keeps a lone quote from serving as its own closing one. Only the outer pair is
    // removed, so "a"b" gives a"b, and text beyond kMaxVarText is cut off.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        out.ValueKind = VarKind::Text;
        out.Number = 0;
        out.Text.assign(value.substr(1, std::min(value.size() - 2, kMaxVarText)));
        return true;
    }
    auto number = ParseScriptInt(value);
    if (!number)
        return false;
    out.ValueKind = VarKind::Integer;
    out.Number = *number;
    out.Text.clear();
    return true;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    size_t b = 0;
    size_t e = text.size();
    // Control characters count as blanks too. Without the cast, bytes above 127 would be negative
    // where char is signed and would be trimmed as well.
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

std::optional<int32_t> ParseScriptInt(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = i < text.size() && text[i] == '$';
    if (hex)
        ++i;
    // A sign or a "$" with nothing after it is no number.
    if (i >= text.size())
        return std::nullopt;
    uint64_t value = 0;
    // The limit applies to the size without its sign: -2147483648 passes and 2147483648 does not.
    // Hexadecimal may fill all 32 bits, so $FFFFFFFF gives -1, and so does -$1.
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < text.size(); ++i) {
        int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        // The check after each digit keeps value within 32 bits, so the next step cannot overflow
        // 64 bits however long the text is.
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        if (value > limit)
            return std::nullopt;
    }
    uint32_t bits = static_cast<uint32_t>(value);
    // Negated as unsigned, because the size 2147483648 has no positive int32_t to negate.
    if (negative)
        bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

bool IsIdentifier(std::string_view name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// Names compare with their letter case, so "Gold" and "gold" are two variables.
int32_t tvarlist::FindIndex(std::string_view name) const
{
    int32_t at = root_;
    while (at >= 0) {
        const Node& node = nodes_[static_cast<size_t>(at)];
        int order = name.compare(node.var.VarName);
        if (order == 0)
            return at;
        at = order < 0 ? node.less : node.greater;
    }
    return -1;
}

// The pointer leads into nodes_: a Store that adds a variable may move the nodes, and Remove or
// Clear may take the record away.
const tvariable* tvarlist::Find(std::string_view name) const
{
    int32_t at = FindIndex(name);
    return at >= 0 ? &nodes_[static_cast<size_t>(at)].var : nullptr;
}

bool tvarlist::ParseAssignment(std::string_view statement, tvariable& out) const
{
    // The first "=" divides the statement, so the value may hold more of them: a = "x=y" stores
    // x=y.
    size_t eq = statement.find('=');
    if (eq == std::string_view::npos)
        return false;
    std::string_view name = TrimBlanks(statement.substr(0, eq));
    std::string_view value = TrimBlanks(statement.substr(eq + 1));
    if (!IsVariableName(name))
        return false;
    // A copy takes the record itself, so long texts and every kind survive unchanged.
    if (const tvariable* source = Find(value)) {
        out.ValueKind = source->ValueKind;
        out.Number = source->Number;
        out.Text = source->Text;
    } else if (!ClassifyValue(value, out)) {
        // Reached by a bare word that is no variable, truth word or number: "a = b" fails while
        // there is no b.
        return false;
    }
    out.VarName.assign(name);
    return true;
}

bool tvarlist::Assign(std::string_view statement)
{
    tvariable parsed;
    if (!ParseAssignment(statement, parsed))
        return false;
    return Store(parsed);
}

bool IsVariableName(std::string_view name)
{
    return IsIdentifier(name) && !IsReservedName(name) && !IsStatementKeyword(name);
}

bool tvarlist::Store(const tvariable& value)
{
    // Every variable must be writable as one save line that reads back as itself.
    if (!IsVariableName(value.VarName)) {
        LogLine("variable name refused: %s", value.VarName.c_str());
        return false;
    }
    if (value.ValueKind == VarKind::Text && !FitsOneLine(value.Text)) {
        LogLine("variable %s: a text with a line break is refused", value.VarName.c_str());
        return false;
    }
    if (int32_t at = FindIndex(value.VarName); at >= 0) {
        // The new value brings its kind along: keeping the old kind would reinterpret bytes.
        tvariable& var = nodes_[static_cast<size_t>(at)].var;
        var.ValueKind = value.ValueKind;
        var.Number = value.Number;
        var.Text = value.Text.substr(0, kMaxVarText);
        return true;
    }
    int32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        // Clears the links as well, since a leftover child index would hang foreign nodes under
        // the new one.
        nodes_[static_cast<size_t>(index)] = Node{};
    } else {
        index = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    // Taken only after emplace_back, which may move all nodes and leave earlier references
    // dangling.
    Node& node = nodes_[static_cast<size_t>(index)];
    node.var = value;
    node.var.Text.resize(std::min(node.var.Text.size(), kMaxVarText));
    if (root_ < 0) {
        root_ = index;
        return true;
    }
    int32_t at = root_;
    for (;;) {
        Node& parent = nodes_[static_cast<size_t>(at)];
        // A reference to the parent's own link, so writing the index into it hangs the new node
        // there. Equal names do not get this far, as FindIndex has caught them above.
        int32_t& link = value.VarName < parent.var.VarName ? parent.less : parent.greater;
        if (link < 0) {
            link = index;
            return true;
        }
        at = link;
    }
}

// The text is stored as it stands, without parsing: a text of true stays a text here, where Assign
// would make a truth value of it.
bool tvarlist::SetText(std::string_view name, std::string_view text)
{
    tvariable var;
    var.VarName.assign(name);
    var.ValueKind = VarKind::Text;
    var.Text.assign(text.substr(0, kMaxVarText));
    return Store(var);
}

// Finds the node and its parent, picks the node that takes its place, then redirects the parent's
// link or root_. The other nodes keep their indices, so only links change.
bool tvarlist::Remove(std::string_view name)
{
    int32_t parent = -1;
    int32_t at = root_;
    while (at >= 0) {
        const Node& node = nodes_[static_cast<size_t>(at)];
        int order = name.compare(node.var.VarName);
        if (order == 0)
            break;
        parent = at;
        at = order < 0 ? node.less : node.greater;
    }
    if (at < 0)
        return false;

    Node& gone = nodes_[static_cast<size_t>(at)];
    int32_t replacement;
    // With one child missing, the other subtree moves up whole; for a leaf the replacement is the
    // negative link itself.
    if (gone.less < 0) {
        replacement = gone.greater;
    } else if (gone.greater < 0) {
        replacement = gone.less;
    } else {
        // The smallest name of the greater subtree takes the removed node's place.
        int32_t successorParent = at;
        int32_t successor = gone.greater;
        while (nodes_[static_cast<size_t>(successor)].less >= 0) {
            successorParent = successor;
            successor = nodes_[static_cast<size_t>(successor)].less;
        }
        // Say m goes, its greater child is t, t's less is p and p's greater is r: r becomes t's
        // less, and p takes t as its greater. If the successor is the direct child, it keeps its
        // own greater subtree; this step would link it to itself.
        if (successorParent != at) {
            nodes_[static_cast<size_t>(successorParent)].less = nodes_[static_cast<size_t>(successor)].greater;
            nodes_[static_cast<size_t>(successor)].greater = gone.greater;
        }
        nodes_[static_cast<size_t>(successor)].less = gone.less;
        replacement = successor;
    }
    if (parent < 0)
        root_ = replacement;
    else if (nodes_[static_cast<size_t>(parent)].less == at)
        nodes_[static_cast<size_t>(parent)].less = replacement;
    else
        nodes_[static_cast<size_t>(parent)].greater = replacement;

    // The slot is emptied and noted as free, not erased, because erasing would shift the indices
    // of the nodes behind it. The links of the removed node must have been read by now.
    gone = Node{};
    free_.push_back(at);
    return true;
}

void tvarlist::Clear()
{
    nodes_.clear();
    free_.clear();
    root_ = -1;
}

bool tvarlist::SameValue(const tvariable& a, const tvariable& b)
{
    // Kinds must agree first: true is stored as 1, yet it does not equal the integer 1.
    if (a.ValueKind != b.ValueKind)
        return false;
    return a.ValueKind == VarKind::Text ? a.Text == b.Text : a.Number == b.Number;
}

// The right side may name another variable, so "gold = price" compares the values of the two.
bool tvarlist::Test(std::string_view statement) const
{
    tvariable parsed;
    if (!ParseAssignment(statement, parsed))
        return false;
    const tvariable* var = Find(parsed.VarName);
    return var && SameValue(*var, parsed);
}

// This is not the plain opposite of Test: with an unknown variable or an unreadable statement both
// return false.
bool tvarlist::TestNot(std::string_view statement) const
{
    tvariable parsed;
    if (!ParseAssignment(statement, parsed))
        return false;
    const tvariable* var = Find(parsed.VarName);
    return var && !SameValue(*var, parsed);
}

std::string VarValueText(const tvariable& var)
{
    switch (var.ValueKind) {
    case VarKind::Truth:
        return var.Number ? "true" : "false";
    case VarKind::Integer:
        return std::to_string(var.Number);
    case VarKind::Text:
        break;
    }
    return var.Text;
}

std::string tvarlist::ValueText(std::string_view name) const
{
    // An unknown name gives the same empty string as a variable holding an empty text.
    const tvariable* var = Find(name);
    return var ? VarValueText(*var) : std::string();
}

void tvarlist::Increment(std::string_view name)
{
    int32_t at = FindIndex(name);
    if (at < 0)
        return;
    tvariable& var = nodes_[static_cast<size_t>(at)].var;
    // Added as unsigned so that 2147483647 wraps to -2147483648 without signed overflow. A truth
    // value flips instead, and a text stays as it is.
    if (var.ValueKind == VarKind::Integer)
        var.Number = static_cast<int32_t>(static_cast<uint32_t>(var.Number) + 1u);
    else if (var.ValueKind == VarKind::Truth)
        var.Number = var.Number ? 0 : 1;
}

// Storing the lines in this order into an empty list builds a tree of the same shape; sorted order
// would build one long chain.
std::vector<std::string> tvarlist::WriteAll() const
{
    std::vector<std::string> lines;
    lines.reserve(Count());
    // An explicit stack instead of recursion, since names added in sorted order make the tree as
    // deep as it has variables.
    std::vector<int32_t> pending;
    if (root_ >= 0)
        pending.push_back(root_);
    while (!pending.empty()) {
        const Node& node = nodes_[static_cast<size_t>(pending.back())];
        pending.pop_back();
        const tvariable& var = node.var;
        std::string line = var.VarName + " = ";
        // This variable is written with a fixed text, whatever its kind and value.
        if (var.VarName == "itemlist")
            line += "\"allresources\"";
        else if (var.ValueKind == VarKind::Text)
            line += '"' + var.Text + '"';
        else
            line += VarValueText(var);
        lines.push_back(std::move(line));
        // Pre-order: the node, its less subtree, then its greater subtree.
        if (node.greater >= 0)
            pending.push_back(node.greater);
        // Pushed last so that it is popped first.
        if (node.less >= 0)
            pending.push_back(node.less);
    }
    return lines;
}

} // namespace tarvek
