#pragma once
// The hero: the one player-controlled world object (kind 1). It reads the keys and the joystick,
// runs one action at a time (walk, run, lift, throw, swing...), slides along walls, leaps down
// ledges, leaves through the map edges into the neighbouring levels, drags the camera along and
// draws the status bar.

#include "items/Equipment.h"
#include "items/ItemRecord.h"
#include "items/tItemmList.h"
#include "actors/SpriteSet.h"
#include "actors/hero/HeroStats.h"
#include "media/Image.h"
#include "world/Kinds.h"
#include "world/LevelInfo.h"
#include "world/tobj.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tPlayer;
class tPlayerAction;
class tProp;
class tworld;
class TMapp;

// What the hero asks of modules that come after it. Each entry may be left empty; the hero then
// goes on without it. Tests put fakes here.
struct HeroHooks {
    // The neighbouring level beyond an edge of the map (tworld::LoadNeighbour in the game).
    std::function<bool(tPlayer& hero, MapEdge edge)> loadNeighbour;
    // The dialogue display centred at the bottom of the screen.
    std::function<void(std::string_view text)> showDialogue;
    std::function<void()> openHelp;
    std::function<void(tPlayer& hero)> openSave;
    std::function<void(tPlayer& hero)> openLoad;
    // The inventory screen; inventoryExists says whether there is one to open.
    std::function<bool()> inventoryExists;
    std::function<void(tPlayer& hero)> openInventory;
    std::function<void(tPlayer& hero)> openItemScreen; // the bell's item selection
    // Contacts with monsters, items and fields, once per step after the move.
    std::function<void(tPlayer& hero)> checkHits;
    // Line n of a talk file (entries count from 0); empty when there is none.
    std::function<std::string(std::string_view talkFile, int32_t line)> readTalkLine;
    // Gives the hero an item picked up in the world (the inventory's part).
    std::function<void(tPlayer& hero, const TItemRecord& item, int32_t count)> giveItem;
    // The number of the item selected in the inventory; 0 for none.
    std::function<int32_t()> selectedItem;
    // The lines of a level table ("playerinfo.txt").
    std::function<std::optional<std::vector<std::string>>(std::string_view name)> readLevelTable;
    // The current level's name for the specials tied to one room.
    std::function<std::string()> levelName;
    // The key state the hero reads; without it, the key reader's (which answers only while the
    // window is active). Tests drive the hero through it.
    std::function<bool(int32_t code)> keyHeld;
    // The ending once "gamewin" is true, and the main menu (Escape, the end of game over).
    std::function<void()> startEnding;
    std::function<void()> openMainMenu;
};

// The hooks the game installs.
HeroHooks& gHeroHooks();

// The first line of the level table's block for a level: "lvl: N" and at least six lines of
// values after it. Nothing when the table lacks the level or cuts its block short.
std::optional<size_t> FindLevelBlock(const std::vector<std::string>& lines, int32_t level);
// Whether the table gives level 1 with hit points above 0: without them a new hero is dead at
// its first step.
bool LevelTableStartsTheHero(const std::vector<std::string>& lines);

bool HeroKeyHeld(int32_t code);

// Program-wide action latches: a key that started a lift, throw or swing is held on and must be
// released before it acts again.
extern int32_t ActionKeyLatch;
extern int32_t AttackKeyLatch;
extern bool AttackAllowed;
// Shared by the leap and the thrown items: steps since the fall began.
extern int32_t gFallCounter;


constexpr int32_t kUnstickNone = -666;
constexpr uint8_t kMaxHeroSpeed = 32;
constexpr int32_t kMessageFrames = 132;
constexpr uint16_t kMaxGold = 65535;

// The tile in front of the hero for each facing (down, right, up, left), from its centre.
inline constexpr std::array<TItemPoint, 4> kFrontProbe{{{-3, 50}, {24, 16}, {-3, -20}, {-24, 16}}};
// One tile in front, for the cut animation.
inline constexpr std::array<TItemPoint, 4> kCutOffset{{{0, 32}, {32, 0}, {0, -32}, {-32, 0}}};

// The hero's numbers (HeroStats) are its own fields, under the names every module knows them by.
class tPlayer : public tobj, public HeroStats {
public:
    tPlayer(int32_t startX, int32_t startY);
    ~tPlayer() override;

    void calc() override;
    void draw() override;
    void drawstatus() override { DrawStatus(); }

    void controls();
    // Resolves the move from (oldX, oldY); true only when the hero walked into a neighbouring level.
    bool checkclip(int32_t oldX, int32_t oldY);
    void changeaction(tPlayerAction* next);
    void CheckHits();
    void CheckActions();
    void GainLevel(std::string_view fileName);
    void DrawStatus();

    // The map the hero walks on; nullptr without a world or level.
    TMapp* Map() const;
    // The tile number under a map pixel (layer 1), -1 off the map.
    int32_t TileAt(int32_t px, int32_t py) const;
    // Writes a tile under a map pixel; nothing off the map.
    void SetTileAt(int32_t px, int32_t py, int32_t tile);
    // The probe point of the tile in front.
    TItemPoint FrontPoint() const;
    // A sound effect panned by the hero's place on the screen.
    void PlayPanned(std::string_view name) const;

    // Equipping (the inventory's part) installs these.
    void SetAttackItem(std::shared_ptr<TItemRecord> item);
    void SetToolItem(std::shared_ptr<TItemRecord> item);
    void SetHealMagicItem(std::shared_ptr<TItemRecord> item);
    void SetUseItem(std::shared_ptr<TItemRecord> item);
    // Frees the item action and its holder after it used its item up.
    void DropItemAction();
    // The tool slot with the heal magic (item 402) or with an item action (kind 31).
    void SetToolHealItem(std::shared_ptr<TItemRecord> item);
    void SetToolUseItem(std::shared_ptr<TItemRecord> item);

    // The inventory and the equipment (HeroEquipment.cpp). BuyItem pays and adds one; GetItem
    // adds n of the item with that key; DeleteItem takes delta off (or the whole entry) and,
    // selling, pays the sell price; EquipItem puts the item in its slot or takes it off.
    bool BuyItem(int32_t id, int32_t price);
    bool GetItem(std::string_view key, int32_t n);
    bool DeleteItem(int32_t id, int32_t delta, bool removeAll, bool sell);
    void EquipItem(int32_t id);
    // Takes the item out of whatever slot holds it, with its bonus and its action.
    void Unequip(int32_t id);

    tItemmList PlayerResourceList;
    TEquipment Equipment;

    // Money from scripts and pick-ups, held at the 16-bit limit instead of wrapping.
    void AddGold(int32_t amount);

    // Fields, as the actions, the contacts and the screens read and write them.
    std::shared_ptr<TItemRecord> SelectedTool;
    bool InTown = false;
    bool RunMode = false;
    bool LiftAnimating = false;
    bool CanLift = false;
    bool ToolShown = false;
    bool Rapids = false;
    int32_t LiftAnimX = 0;
    int32_t LiftAnimY = 0;
    int32_t LiftTile = 0;
    uint8_t MessageTimer = 0;
    bool MessageShown = false;
    std::string MessageText;
    bool EventFired = false;
    // The action key (Space, Ctrl, joystick button 3) at the last contact walk, and whether it
    // went down since: the key's triggers fire once a press.
    bool ContactKeyHeld = false;
    bool ContactKeyPressed = false;
    uint8_t LiftFrame = 4;
    bool PickUpSoundOn = true;
    bool CutAnimA = false;
    bool CutAnimB = false;
    bool Leaping = false;
    int32_t CutOffsetX = 0;
    int32_t CutOffsetY = 0;
    int32_t OldX = 0;
    int32_t OldY = 0;

    tPlayerAction* action = nullptr;
    tPlayerAction* NewAction = nullptr;
    tPlayerAction* LastAction = nullptr;
    tPlayerAction* DefaultAction = nullptr;
    tPlayerAction* HitAction = nullptr;
    tPlayerAction* ToolAction = nullptr;
    tPlayerAction* ItemAction = nullptr;
    tPlayerAction* AttackAction = nullptr;
    tPlayerAction* Action2 = nullptr;
    tPlayerAction* RunAction = nullptr;
    tPlayerAction* ThrowAction = nullptr;
    tPlayerAction* PickUpAction = nullptr;
    tPlayerAction* WaitAction = nullptr;
    tPlayerAction* DoItAction = nullptr;
    tPlayerAction* DeathAction = nullptr;
    tPlayerAction* LeapAction = nullptr;
    tPlayerAction* HealMagicAction = nullptr;

    Image CarriedImage;
    Image BodyFrame;
    Image HeldFrame;
    Image FrameCopy;
    int32_t HealTimer = 0;
    int32_t HealFrames = 0;
    int32_t FrameOffsetX = 0;
    int32_t FrameOffsetY = 0;
    int32_t HeldOffsetX = 0;
    int32_t HeldOffsetY = 0;
    uint8_t InvulnerableTimer = 0;
    uint8_t Facing = 0;
    uint8_t Speed = 4;
    int16_t StepX = 0;
    int16_t StepY = 0;
    bool MoveLeft = false;
    bool MoveRight = false;
    bool MoveUp = false;
    bool MoveDown = false;
    bool Moving = false;
    bool ActionsEnabled = true;
    bool Carrying = false;
    bool ClipEnabled = true;
    bool ControlsEnabled = true;
    tobj* enemy = nullptr;
    bool PotionCarried = false;
    bool ItemScreenOpened = false;
    bool ItemRequestArmed = true;
    int32_t ButtonCooldown = 0;
    int32_t AttackBlockTimer = 0;
    int32_t ExplosionFrames = 0;
    bool ShakeScreen = false;
    bool ItemScreenRequest = false;
    int32_t VinegarTimer = 0;
    bool NoClip = false;
    int32_t UnstickX = kUnstickNone;
    int32_t UnstickY = kUnstickNone;
    // Where a thrown item came down last (the boulder and the bell read it).
    bool ItemLanded = false;
    int32_t LandedX = 0;
    int32_t LandedY = 0;
    // The last tile a fire bolt burnt: its map pixel and tile number.
    int32_t BurnX = 0;
    int32_t BurnY = 0;
    int32_t BurnTile = -1;

    // The sprite sets the hero holds.
    SpriteSet TitleFrames;
    SpriteSet DefaultFrame;
    SpriteSet HitPointIcon;
    SpriteSet ToolBox;
    SpriteSet GoldIcon;
    SpriteSet MessageBox;
    SpriteSet PotionFrame;
    SpriteSet ShadowFrame;
    SpriteSet HealSet;
    SpriteSet ExplosionSet;
    SpriteSet BellRopeFrame;
    Image ToolIcon;

protected:
    // The start actions with their sprite sets, then level 1 from the level table.
    void CreateStartActions();
    void EnterFirstLevel();

private:
    // The level-up message: three spaces and the line of the talk file, unless it is "default".
    void ShowLevelUp(const std::string& talkFile, int32_t line);
    void ProbeFront();
    void OpenDoors(int32_t col, int32_t row);
    void CommandKeys();
    void RunKeys();
    void TypedCodes();
    void FollowCamera();
    bool TryEdge();
    bool Free(int32_t px, int32_t py) const;
    void Unstick();
    void ToggleMusic();
    void GameOver();
    void TakeAction(std::unique_ptr<tPlayerAction>& slot, tPlayerAction*& ref, std::unique_ptr<tPlayerAction> made);

    // Owned actions; the references above point into these.
    std::unique_ptr<tPlayerAction> walk_, run_, death_, wait_, hit_, pickUp_, throw_, leap_;
    std::unique_ptr<tPlayerAction> attack_, tool_, heal_, item_, spentItem_;
    // Equipment actions replaced while running, requested or to be resumed: freed at the start
    // of the next step, when none of them is in a call.
    std::vector<std::unique_ptr<tPlayerAction>> retired_;
    std::shared_ptr<tProp> attackProp_, toolProp_, healProp_, itemProp_;
    std::unique_ptr<SpriteSet> gameOver_;
    bool gameOverReleaseSeen_ = false;
    bool musicKeyHeld_ = false;
    bool soundKeyHeld_ = false;
};

class tTeenPlayer : public tPlayer {
public:
    tTeenPlayer(int32_t startX, int32_t startY);
};

// The hero of the world's object list, or nullptr.
tPlayer* FindHero();


} // namespace tarvek
