/*
 * Maps the game's fixed key codes to the keys the player chose, and keys to names and back. The
 * action table supplies both the default keys and the codes the game asks for; a KeyBindings
 * object holds one key per action in the same order. PolledKey goes from game code to chosen key
 * for state queries, and EventCode goes the other way for key events. The name functions work on
 * key codes alone and don't depend on any binding.
 */
#include "media/KeyBindings.h"

#include "platform/AsciiCase.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <charconv>

namespace tarvek {

namespace {

// ActionInfo and the key array index this table by GameAction value, so its rows must keep the
// order of that enumeration.
constexpr std::array<GameActionInfo, kGameActionCount> kActions{{
    {"up", "Walk up", vk::Up},
    {"down", "Walk down", vk::Down},
    {"left", "Walk left", vk::Left},
    {"right", "Walk right", vk::Right},
    {"sword", "Sword", vk::Control},
    {"tool", "Tool and magic", vk::Menu},
    {"lift", "Lift, throw, talk", vk::Space},
    {"run", "Run", 'X'},
    {"inventory", "Inventory", 'I'},
    {"help", "Help", vk::F1},
    {"save", "Save", vk::F1 + 1},
    {"load", "Load", vk::F1 + 2},
    {"music", "Music on/off", 'M'},
    {"sound", "Sound on/off", 'S'},
}};

struct NamedKey {
    std::string_view name;
    int32_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Backspace", vk::Back}, {"Tab", vk::Tab},       {"Enter", vk::Return},    {"Shift", vk::Shift},
    {"Ctrl", vk::Control},   {"Alt", vk::Menu},      {"Pause", vk::Pause},     {"CapsLock", vk::Capital},
    {"Escape", vk::Escape},  {"Space", vk::Space},   {"PageUp", vk::Prior},    {"PageDown", vk::Next},
    {"End", vk::End},        {"Home", vk::Home},     {"Left", vk::Left},       {"Up", vk::Up},
    {"Right", vk::Right},    {"Down", vk::Down},     {"Insert", vk::Insert},   {"Delete", vk::Delete},
    {"Multiply", vk::Multiply}, {"Add", vk::Add},    {"Subtract", vk::Subtract}, {"Decimal", vk::Decimal},
    {"Divide", vk::Divide},
};

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

} // namespace

const GameActionInfo& ActionInfo(GameAction action) { return kActions[static_cast<size_t>(action)]; }

KeyBindings::KeyBindings() { Reset(); }

void KeyBindings::Reset()
{
    for (size_t i = 0; i < kGameActionCount; ++i)
        keys_[i] = kActions[i].gameCode;
}

bool KeyBindings::IsDefault() const
{
    for (size_t i = 0; i < kGameActionCount; ++i)
        if (keys_[i] != kActions[i].gameCode)
            return false;
    return true;
}

void KeyBindings::Bind(GameAction action, int32_t key)
{
    const auto index = static_cast<size_t>(action);
    const int32_t old = keys_[index];
    // An action that already holds the key receives the old one in exchange, so no two actions
    // share a key. Binding run to 'I' from the defaults leaves inventory on 'X'. A key nobody
    // holds changes just this action.
    for (int32_t& k : keys_)
        if (k == key)
            k = old;
    keys_[index] = key;
}

int32_t KeyBindings::PolledKey(int32_t gameCode) const
{
    // The search is over the default codes, not the current keys: with run and inventory swapped,
    // asking for 'X' gives 'I'. Codes outside the table pass through unchanged.
    for (size_t i = 0; i < kGameActionCount; ++i)
        if (kActions[i].gameCode == gameCode)
            return keys_[i];
    return gameCode;
}

int32_t KeyBindings::EventCode(int32_t key) const
{
    for (size_t i = 0; i < kGameActionCount; ++i)
        if (keys_[i] == key)
            return kActions[i].gameCode;
    return key;
}

std::string KeyName(int32_t key)
{
    for (const NamedKey& k : kNamedKeys)
        if (k.code == key)
            return std::string(k.name);
    // These key codes equal the upper-case ASCII characters, so the code itself is the name.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= vk::F1 && key <= vk::F12)
        return "F" + std::to_string(key - vk::F1 + 1);
    if (key >= vk::Numpad0 && key <= vk::Numpad9)
        return "Pad" + std::to_string(key - vk::Numpad0);
    return std::to_string(key);
}

std::optional<int32_t> KeyFromName(std::string_view name)
{
    for (const NamedKey& k : kNamedKeys)
        if (SameName(k.name, name))
            return k.code;
    // Single characters are settled before numbers are tried, so "5" means the digit key, code 53,
    // and "f" the letter F.
    if (name.size() == 1) {
        const char c = UpperAscii(name[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return c;
    }
    int32_t n = 0;
    // Succeeds only when the digits fill the whole string, so "F5x" is no function key; n carries
    // the value to the range checks that follow.
    auto number = [&n](std::string_view digits) {
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        return ec == std::errc() && end == digits.data() + digits.size();
    };
    // "F5" gives n = 5 and so F1 + 4.
    if (name.size() >= 2 && UpperAscii(name[0]) == 'F' && number(name.substr(1)) && n >= 1 && n <= 12)
        return vk::F1 + n - 1;
    if (name.size() == 4 && SameName(name.substr(0, 3), "Pad") && number(name.substr(3)) && n >= 0 && n <= 9)
        return vk::Numpad0 + n;
    // The last resort reads a plain code, the form KeyName writes for keys it has no name for; 0
    // and anything above 255 are refused.
    if (number(name) && n > 0 && n < 256)
        return n;
    return std::nullopt;
}

bool BindableKey(int32_t key)
{
    // Escape and Enter drive every menu, and F12 takes the screenshot, whatever else is bound.
    return key > 0 && key < 256 && key != vk::Escape && key != vk::Return && key != vk::F12;
}

} // namespace tarvek
