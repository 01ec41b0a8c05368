#pragma once
// What level scripts act on besides the header and the state variables: the object factory,
// the hero, the displays, the map and the sound. Each module gives the host one part that carries
// out only its own statements (the world's part is always first); the host asks its parts in
// order until one carries the statement out. A statement no part carries out answers false and
// the interpreter logs it (--log) and goes on, as it does for unknown statements.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where a run comes from. Objects and tile changes made while a level loads belong to the
// pending level; those made by event scripts during play belong to the level on screen.

namespace tarvek {

enum class ScriptKind : uint8_t {
    Level,     // ".lvl": init.lvl and the level scripts
    Event,     // ".readlevel", ".iteminfo" and other members, run during play
    SavedGame, // the lines of a saved game
};

// The factory entries behind the creating statements.
enum class CreateHow : uint8_t {
    ByType,       // createobj, createitem, createmonster: type word, else item name, else monster name
    Person,       // createperson: a monster with its talk settings from the arguments
    Event,        // createwarp: an event field by event word
    MonsterPopup, // monsterpopup: straight from the monster list
    ItemPopup,    // itempopup: a resource added to the world at once
    Boss,         // createboss
};

// displaybook(talk file, entry, picture, text, x, y, n, n).
struct ScriptBook {
    std::string talkFile;
    int32_t entry = 1;
    std::string picture;
    std::string text;
    int32_t x = 1;
    int32_t y = 1;
    int32_t n7 = 1;
    int32_t n8 = 1;
};

// displayanim(sprite, x, y, delay, loop).
struct ScriptAnimation {
    std::string sprite;
    int32_t x = 0;
    int32_t y = 0;
    int32_t delay = 0;
    bool loop = false;
};

class ScriptPart {
public:
    virtual ~ScriptPart() = default;

    // Factory. args[0] is the type word, event word or name; every argument is lower case and
    // at most 13 are given. Answers whether an object was made.
    virtual bool CreateObject(CreateHow, std::span<const std::string>, ScriptKind) { return false; }
    // killobj: queue the removal of the first object of that kind (already checked against the
    // accepted kinds).
    virtual bool KillObject(int32_t) { return false; }

    // The hero. Without a hero these answer false.
    virtual bool AddHealth(int32_t) { return false; }
    virtual bool AddExp(int32_t) { return false; }
    virtual bool GiveCash(int32_t) { return false; }
    virtual bool GiveItem(std::string_view, int32_t) { return false; }
    virtual bool LoseItem(int32_t) { return false; }
    // equipitem(key, number): the item by key, else by number, into its slot (a saved game's
    // lines of this kind are only a record and are not run).
    virtual bool EquipItem(std::string_view, int32_t, ScriptKind) { return false; }
    // Whether the hero's resource list holds the item number; nothing without a hero.
    virtual std::optional<bool> HasItem(int32_t) { return std::nullopt; }
    virtual bool SetInTown(bool) { return false; }
    virtual bool SetRapids(bool) { return false; }
    virtual bool ShowInfoText(std::string_view) { return false; }

    // Modal displays and the shop; they return when the player is done (the shop may return at
    // once and open as a screen, so executebuysell belongs at the end of its script).
    virtual bool ShowTypeText(std::string_view) { return false; }
    virtual bool ShowBook(const ScriptBook&) { return false; }
    virtual bool ShowAnimation(const ScriptAnimation&) { return false; }
    virtual bool OpenShop() { return false; }

    // changetile (layer 1) and changetile2 (layer 3).
    virtual bool ChangeTile(int32_t /*layer*/, int32_t, int32_t, int32_t, ScriptKind) { return false; }

    // Sound. PlaySound gets the member name with ".wav" added.
    virtual bool PlaySound(std::string_view) { return false; }
    virtual bool AddAmbientSound(std::string_view) { return false; }
    // Every level script starts with the ambience off and its list empty; "randomsound" turns it on.
    virtual void ClearAmbientSounds() {}
    virtual void SetRandomSound(bool) {}

    // Header keys that reload the lists.
    virtual bool LoadItemList(std::string_view) { return false; }
    virtual bool LoadMonsterList(std::string_view) { return false; }
};

// The parts of every module, asked in the order they were added.
class ScriptHost {
public:
    template <typename Part> Part& Add(std::unique_ptr<Part> part)
    {
        Part& added = *part;
        parts_.push_back(std::move(part));
        return added;
    }

    bool CreateObject(CreateHow how, std::span<const std::string> args, ScriptKind kind)
    {
        return Any([&](ScriptPart& p) { return p.CreateObject(how, args, kind); });
    }
    bool KillObject(int32_t kind)
    {
        return Any([&](ScriptPart& p) { return p.KillObject(kind); });
    }
    bool AddHealth(int32_t n)
    {
        return Any([&](ScriptPart& p) { return p.AddHealth(n); });
    }
    bool AddExp(int32_t n)
    {
        return Any([&](ScriptPart& p) { return p.AddExp(n); });
    }
    bool GiveCash(int32_t n)
    {
        return Any([&](ScriptPart& p) { return p.GiveCash(n); });
    }
    bool GiveItem(std::string_view item, int32_t count)
    {
        return Any([&](ScriptPart& p) { return p.GiveItem(item, count); });
    }
    bool LoseItem(int32_t item)
    {
        return Any([&](ScriptPart& p) { return p.LoseItem(item); });
    }
    bool EquipItem(std::string_view item, int32_t number, ScriptKind kind)
    {
        return Any([&](ScriptPart& p) { return p.EquipItem(item, number, kind); });
    }
    std::optional<bool> HasItem(int32_t item)
    {
        for (auto& part : parts_)
            if (std::optional<bool> has = part->HasItem(item))
                return has;
        return std::nullopt;
    }
    bool SetInTown(bool on)
    {
        return Any([&](ScriptPart& p) { return p.SetInTown(on); });
    }
    bool SetRapids(bool on)
    {
        return Any([&](ScriptPart& p) { return p.SetRapids(on); });
    }
    bool ShowInfoText(std::string_view text)
    {
        return Any([&](ScriptPart& p) { return p.ShowInfoText(text); });
    }
    bool ShowTypeText(std::string_view text)
    {
        return Any([&](ScriptPart& p) { return p.ShowTypeText(text); });
    }
    bool ShowBook(const ScriptBook& book)
    {
        return Any([&](ScriptPart& p) { return p.ShowBook(book); });
    }
    bool ShowAnimation(const ScriptAnimation& anim)
    {
        return Any([&](ScriptPart& p) { return p.ShowAnimation(anim); });
    }
    bool OpenShop()
    {
        return Any([&](ScriptPart& p) { return p.OpenShop(); });
    }
    bool ChangeTile(int32_t layer, int32_t col, int32_t row, int32_t tile, ScriptKind kind)
    {
        return Any([&](ScriptPart& p) { return p.ChangeTile(layer, col, row, tile, kind); });
    }
    bool PlaySound(std::string_view member)
    {
        return Any([&](ScriptPart& p) { return p.PlaySound(member); });
    }
    bool AddAmbientSound(std::string_view name)
    {
        return Any([&](ScriptPart& p) { return p.AddAmbientSound(name); });
    }
    // Every part hears these.
    void ClearAmbientSounds()
    {
        for (auto& part : parts_)
            part->ClearAmbientSounds();
    }
    void SetRandomSound(bool on)
    {
        for (auto& part : parts_)
            part->SetRandomSound(on);
    }
    bool LoadItemList(std::string_view name)
    {
        return Any([&](ScriptPart& p) { return p.LoadItemList(name); });
    }
    bool LoadMonsterList(std::string_view name)
    {
        return Any([&](ScriptPart& p) { return p.LoadMonsterList(name); });
    }

private:
    template <typename Ask> bool Any(Ask ask)
    {
        for (auto& part : parts_)
            if (ask(*part))
                return true;
        return false;
    }

    std::vector<std::unique_ptr<ScriptPart>> parts_;
};

} // namespace tarvek
