#pragma once
// The text rules of menu-screen scripts: how a line becomes a statement, how a statement splits
// into key and value, the value forms (quoted, raw, call form) and integer expressions.
// docs/gui-scripts.md describes the accepted forms for script authors.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

// The statement a line holds: cut at the first ";" outside double quotes, upper-cased, control
// codes and the characters & ' ? ` and codes from 123 up removed (kept between single quotes,
// and ";" kept between double quotes), leading and trailing spaces dropped.
std::string CleanStatement(std::string_view line);

struct Statement {
    std::string key;
    std::string value;
    bool hasEquals = false;
};
// Key before the first "=" outside double quotes, value after it, both without the spaces
// around them; further "=" outside double quotes are dropped from the value.
Statement SplitStatement(std::string_view statement);

// The text between the first two double quotes; without quotes, the value as it stands; with
// only one, everything after it.
std::string QuotedValue(std::string_view value);
// The value as written, without double quotes around it.
std::string RawValue(std::string_view value);
bool IsQuoted(std::string_view value);

// NAME(ARG, ...) with arguments split at commas outside double quotes and trimmed.
struct CallForm {
    std::string name;
    std::vector<std::string> args;
};
std::optional<CallForm> ParseCall(std::string_view text);

// What expressions may name: integer variables defined earlier, string variables (an error in
// an expression), and the sizes of visible objects loaded earlier.
struct ExprNames {
    std::function<std::optional<int32_t>(std::string_view name)> integer;
    std::function<bool(std::string_view name)> isString;
    std::function<int32_t(std::string_view name, bool width)> sizeOf;
};

struct ExprResult {
    std::optional<int32_t> value;
    std::string error; // why there is no value
};

// Terms joined by + - * / applied strictly left to right (no precedence, no grouping); an
// operator may be followed by a sign. A term is a decimal or "$" hexadecimal number, TRUE,
// FALSE, a slide-mode name, WIDTHOF(NAME) or HEIGHTOF(NAME), or an integer variable. Empty text
// and an empty first term count 0. Results outside 32 bits and division by zero are errors.
ExprResult EvalExpression(std::string_view text, const ExprNames& names);

std::string_view TrimSpaces(std::string_view text);

} // namespace tarvek
