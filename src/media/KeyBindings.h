#pragma once
// The player's own keys. The game asks for its keys by their usual codes (the sword is Ctrl,
// the tool Alt, running X); a binding says which key the player presses for each. Polls and key
// events go through the same table, so the game's code never learns that a key was moved.
//
// The table is a permutation over the bindable actions: binding a key that another action holds
// gives that action the old key, so no key ever does two things and none is lost. The walk keys'
// numeric-pad alternatives stay where they are.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvek {

enum class GameAction : uint8_t {
    WalkUp,
    WalkDown,
    WalkLeft,
    WalkRight,
    Sword,
    Tool,
    LiftTalk,
    Run,
    Inventory,
    Help,
    Save,
    Load,
    MusicToggle,
    SoundToggle,
};
constexpr size_t kGameActionCount = 14;

struct GameActionInfo {
    std::string_view name;  // the settings file's key ("sword")
    std::string_view label; // what the options screen shows ("Sword")
    int32_t gameCode;       // the code the game polls for the action
};
const GameActionInfo& ActionInfo(GameAction action);

class KeyBindings {
public:
    KeyBindings(); // every action on its usual key

    int32_t KeyFor(GameAction action) const { return keys_[static_cast<size_t>(action)]; }
    // Puts the action on the key; an action that held the key takes the action's old one.
    void Bind(GameAction action, int32_t key);
    void Reset();
    bool IsDefault() const;

    // The key to poll when the game asks for gameCode: itself unless an action's code was moved.
    int32_t PolledKey(int32_t gameCode) const;
    // The code a key event stands for: the action's code when the key is bound to one, else the
    // key itself, so the arrows, Enter and Escape go on driving the menus whatever is bound.
    int32_t EventCode(int32_t key) const;

private:
    std::array<int32_t, kGameActionCount> keys_{};
};

// Key names as the settings file writes them ("Ctrl", "Space", "F2", "Z"); a code that has no
// name is written as a number. KeyFromName takes either form and ignores case.
std::string KeyName(int32_t key);
std::optional<int32_t> KeyFromName(std::string_view name);
// Whether a key can be bound at all (Escape, Enter and F12 stay what they are).
bool BindableKey(int32_t key);

} // namespace tarvek
