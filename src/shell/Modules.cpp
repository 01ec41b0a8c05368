/*
 * Connects the game's modules at start-up by filling the hook tables and factory slots through
 * which levels, actors, scenery and screens reach each other. Several installers write to the same
 * table, each setting only its own fields, so none of them may assign a whole table. Many hooks
 * look up the world, the hero or the archive when they are called, but the screen pointers are
 * taken from gScreens at installation, so those screens must be built first and outlive their use.
 * Uninstalling puts empty tables and null screens back. The hooks and probe parts for scripted
 * runs are installed by separate calls.
 */
#include "shell/Modules.h"

#include "actors/hero/Contacts.h"
#include "actors/hero/HeroEquipment.h"
#include "actors/hero/HeroScriptPart.h"
#include "actors/hero/ItemScriptPart.h"
#include "actors/hero/Player.h"
#include "actors/monsters/MakeMonster.h"
#include "actors/monsters/MonsterHooks.h"
#include "actors/monsters/TMonstList.h"
#include "actors/people/MakePeople.h"
#include "actors/people/tPerson.h"
#include "actors/saves/SaveHooks.h"
#include "actors/tGeneralItem.h"
#include "actors/TMachine.h"
#include "actors/tBoss.h"
#include "gui/GuiQuery.h"
#include "gui/TGUI.h"
#include "harness/GameProbe.h"
#include "harness/HarnessHooks.h"
#include "harness/EventProbe.h"
#include "harness/HeroProbe.h"
#include "harness/ItemProbe.h"
#include "harness/PuzzleProbe.h"
#include "harness/SceneryProbe.h"
#include "harness/MonsterProbe.h"
#include "harness/SetPieceProbe.h"
#include "harness/ScreensProbe.h"
#include "harness/SettingsProbe.h"
#include "harness/WorldProbe.h"
#include "items/ItemDatabase.h"
#include "items/tResource.h"
#include "levels/Factory.h"
#include "levels/LevelHooks.h"
#include "levels/LevelWorld.h"
#include "levels/ScriptMembers.h"
#include "levels/Session.h"
#include "levels/text/TalkFile.h"
#include "levels/text/ModalDisplay.h"
#include "levels/text/TextScriptPart.h"
#include "levels/text/Typewriter.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/Stuff.h"
#include "platform/AsciiCase.h"
#include "platform/KeyCodes.h"
#include "scenery/TMagicPuzzle.h"
#include "scenery/TBell.h"
#include "scenery/TBellInv.h"
#include "scenery/TBigRock.h"
#include "scenery/TBridge.h"
#include "scenery/TSwitch.h"
#include "scenery/tStaticImage.h"
#include "screens/HelpScreen.h"
#include "screens/InventorySaves.h"
#include "screens/InventoryScreen.h"
#include "screens/PuzzleScreen.h"
#include "screens/FinishScreen.h"
#include "screens/HelpScreen.h"
#include "screens/LoadScreen.h"
#include "screens/SaveScreen.h"
#include "screens/ScreenHooks.h"
#include "screens/ShopScreen.h"
#include "screens/YesNoPrompt.h"
#include "shell/GameState.h"
#include "shell/ScreenNames.h"
#include "shell/Screens.h"

#include <vector>

namespace tarvek {

namespace {

// Takes the parameters by value and moves them into the makeWorld closure, which owns them for as
// long as the hook is installed.
void InstallLevelHooks(std::vector<std::string> params)
{
    LevelHooks& hooks = gLevelHooks();
    // Every world of the game is a level world over the level archive the start-up opened, with
    // the statements of the hero after the world's own.
    hooks.makeWorld = [params = std::move(params)]() -> std::unique_ptr<GameWorld> {
        // The archive is looked up at each call, not when the hook is installed. The world gets a
        // plain pointer and does not own the archive through it. The closure is not mutable, so
        // params stays unchanged and every new world receives the same list.
        auto world = std::make_unique<LevelWorld>(gRes.levelArchive.get(), params);
        tworld& levels = *world->Tworld();
        levels.ScriptHostOfWorld().Add(std::make_unique<HeroScriptPart>(levels));
        levels.ScriptHostOfWorld().Add(std::make_unique<ItemScriptPart>(levels));
        levels.ScriptHostOfWorld().Add(std::make_unique<TextScriptPart>(levels.Context().members));
        levels.ScriptHostOfWorld().Add(std::make_unique<FactoryScriptPart>(levels));
        levels.ScriptHostOfWorld().Add(std::make_unique<ShopScriptPart>());
        return world;
    };
    FactorySlots& slots = gFactorySlots();
    slots.resource = [](std::string_view item, int32_t x, int32_t y, std::string_view script, std::string talkFile,
                        int32_t talkLine) -> std::unique_ptr<tobj> {
        TItemRecord record;
        // Searches the level's own item list only. An unknown name yields a null object, which the
        // slot's caller has to expect; the lookup for saved games further down searches more
        // widely.
        if (!GameItems().Level().FindResource(item, record))
            return nullptr;
        return MakeResource(record, x, y, script, std::move(talkFile), talkLine);
    };
    slots.loopingSound = [](std::string_view sound) {
        // A request is ignored while the sound list already holds a looping sound, so of two
        // requests in a row the first one keeps playing.
        if (!gSoundList || !gSoundList->HasLooping())
            PlayLooping(sound, 0);
    };
    hooks.makeHero = [](int32_t x, int32_t y) -> std::unique_ptr<tobj> { return std::make_unique<tTeenPlayer>(x, y); };
    hooks.loadItemList = LoadItemList;
    hooks.loadMonsterList = LoadMonsterList;
    hooks.heroShakesScreen = [](const tobj& hero) {
        // The hook is handed a plain tobj. The cast gives null for anything that is not a tPlayer,
        // and the answer is then false.
        const auto* player = dynamic_cast<const tPlayer*>(&hero);
        return player && player->ShakeScreen;
    };
}

// Monsters by name from the level's monster list, for the factory; they read talk lines from the
// level archive like the hero's contacts.
void InstallMonsterHooks()
{
    gFactorySlots().monster = [](const MonsterStart& start) -> std::unique_ptr<tobj> {
        // Fields not copied here keep the defaults of tMonsterInfo. The death statement and the
        // popup are not part of the record and go to MakeMonster as separate arguments.
        tMonsterInfo info;
        info.name = start.name;
        info.x = start.x;
        info.y = start.y;
        info.itemScript = start.itemScript;
        info.talkFile = start.talkFile;
        info.canTalk = start.canTalk;
        info.currentTalkLine = start.talkLine;
        info.firstTalkLine = start.firstTalkLine;
        info.lastTalkLine = start.lastTalkLine;
        info.loopTalk = start.loopTalk;
        info.reacts = start.reactsToHits;
        return MakeMonster(info, start.deathStatement, start.popup);
    };
    gMonsterHooks().talkLine = [](std::string_view talkFile, int32_t line) -> std::optional<std::string> {
        std::string text = ReadTalkLine(talkFile, line);
        // An empty text counts as no line at all, so a monster's caller tests the optional. The
        // hero's readTalkLine hook passes the empty text on unchanged.
        if (text.empty())
            return std::nullopt;
        return text;
    };
    gMonsterHooks().makeMoney = [](int32_t x, int32_t y, std::string_view set, int32_t worth) -> std::unique_ptr<tobj> {
        // Mind the order: the hook receives the sprite set before the worth, while the constructor
        // takes the worth before the set.
        return std::make_unique<tGeneralItem>(kind::Money, x, y, 4, worth, set);
    };
}

// Items picked up go into the hero's inventory; the letter opens over the game.
void InstallEquipmentHooks()
{
    // The same table that InstallHeroHooks fills; only the item fields are set here.
    HeroHooks& hooks = gHeroHooks();
    hooks.giveItem = TakeResourceItem;
    hooks.selectedItem = [] {
        const tPlayer* hero = FindHero();
        // With no hero in the world the answer is 0.
        return hero ? ChosenItem(*hero) : 0;
    };
    // OpenLetterScreen remembers the current procedure as the one to return to, which is why that
    // procedure is compared first.
    gEquipmentHooks().showLetter = [] {
        // A second letter over the first would come back to itself for ever.
        if (gGame.screenProc != LetterScreen)
            OpenLetterScreen();
    };
}

// People by the factory's type words, and the candle seller's prompt after his talk.
void InstallPeople()
{
    FactorySlots& slots = gFactorySlots();
    slots.person = MakePerson;
    slots.dancer = MakeDancer;
    slots.scriptedPerson = MakeScriptedPerson;
    // The result of OpenYesNo is dropped: when there is no prompt screen or another menu screen
    // runs, the seller's talk simply ends without a prompt.
    gMonsterHooks().openCandlePrompt = [](tMonster& seller) { OpenYesNo(seller); };
    // The prompt borrows this pointer and gScreens keeps ownership. A null pointer is allowed and
    // leaves the prompt unopened.
    SetYesNoScreen(gScreens.yesNo.get());
    RegisterScreenName(YesNoFrame, "yesno");
}

// Gives the hero his way to the level, the talk files and the shell's screens. Hooks that depend
// on a world or an archive check for it at the call, since the hero's code may ask while there is
// none.
void InstallHeroHooks()
{
    HeroHooks& hooks = gHeroHooks();
    hooks.loadNeighbour = [](tPlayer& hero, MapEdge edge) {
        // Without an active world the test stops at the first operand and reports that no
        // neighbour was loaded.
        return ActiveWorld() && ActiveWorld()->LoadNeighbour(edge, &hero);
    };
    hooks.readLevelTable = [](std::string_view name) -> std::optional<std::vector<std::string>> {
        // No archive gives an empty optional, which a caller can tell apart from a table that was
        // read and has no lines.
        if (!gRes.levelArchive)
            return std::nullopt;
        return StuffScriptMembers(*gRes.levelArchive).ReadLines(name);
    };
    hooks.checkHits = CheckContacts;
    hooks.readTalkLine = [](std::string_view talkFile, int32_t line) { return ReadTalkLine(talkFile, line); };
    hooks.levelName = [] { return ActiveWorld() ? ActiveWorld()->Info.LevelFile : std::string(); };
    hooks.showDialogue = [](std::string_view text) { ShowDialogue(text); };
    hooks.startEnding = StartEnding;
    // EnterMainMenu rather than MainMenu: it pauses the looping sound and saves the ambience, and
    // Escape in the menu relies on both when it resumes the game.
    hooks.openMainMenu = EnterMainMenu;
    hooks.openHelp = [] { OpenHelpScreen(); };
    hooks.openSave = [](tPlayer&) { OpenSaveScreen(); };
    // Opened from play, the load screen gets no request. The main menu passes one, with its own
    // return procedure and, without a live game, a fresh world to load into.
    hooks.openLoad = [](tPlayer&) { OpenLoadScreen(); };
    hooks.inventoryExists = InventoryExists;
    hooks.openInventory = [](tPlayer& hero) { OpenInventory(hero); };
    hooks.openItemScreen = [](tPlayer& hero) { OpenBellItems(hero); };
    // Adds the item fields to the table filled above and sets the letter hook.
    InstallEquipmentHooks();
}

// The library's picture and the sliding-picture screen it opens.
void InstallPicturePuzzle()
{
    // The values are read from index 1 on, here and in the scenery slots below; index 0 is not
    // used by these makers.
    gFactorySlots().magicPuzzle = [](Args args) -> std::unique_ptr<tobj> {
        return std::make_unique<TMagicPuzzle>(ArgText(args, 1), ArgNumber(args, 2), ArgNumber(args, 3),
                                              ArgNumber(args, 4), ArgNumber(args, 5), std::string(ArgText(args, 6)));
    };
    MagicPuzzleHooks& hooks = gMagicPuzzleHooks();
    hooks.openPuzzle = OpenPuzzleScreen;
    // The joystick pointer is tested first because it can be empty: choosing "New Game" in the
    // main menu resets it.
    hooks.startHeld = [] { return KeyDown(gKeyReader, vk::Space) || (gRes.joystick && gRes.joystick->JoyButton(1)); };
    // All four stages of the puzzle share one name, so a script's screen check holds from the
    // opening to the end without knowing the stage.
    for (ScreenProcedure proc : {PuzzleStart, PuzzleWaitForRelease, PuzzleFrame, PuzzleEnd})
        RegisterScreenName(proc, "puzzle");
}

// The puzzle objects by type word and the static pictures of a map's object layer.
void InstallScenery()
{
    FactorySlots& slots = gFactorySlots();
    slots.bell = [](Args a) -> std::unique_ptr<tobj> {
        return std::make_unique<TBell>(ArgNumber(a, 1), ArgNumber(a, 2), ArgNumber(a, 3));
    };
    slots.bridge = [](Args a) -> std::unique_ptr<tobj> { return std::make_unique<TBridge>(ArgNumber(a, 1), ArgNumber(a, 2)); };
    // This object takes nothing from the statement, so the arguments are accepted and ignored.
    slots.bellInv = [](Args) -> std::unique_ptr<tobj> { return std::make_unique<TBellInv>(); };
    slots.switchLever = [](Args a) -> std::unique_ptr<tobj> {
        return std::make_unique<TSwitch>(ArgText(a, 1), ArgNumber(a, 2), ArgNumber(a, 3), ArgNumber(a, 4), ArgText(a, 5),
                                         ArgText(a, 6), ArgText(a, 7));
    };
    slots.bigRock = [](Args a) -> std::unique_ptr<tobj> {
        return std::make_unique<TBigRock>(ArgNumber(a, 1), ArgNumber(a, 2), ArgNumber(a, 3), ArgNumber(a, 4));
    };
    // This maker belongs to the level hooks, not the factory slots, and joins the fields
    // InstallLevelHooks has set.
    gLevelHooks().makeStaticImage = [](int32_t x, int32_t y, int32_t tile, int32_t w, int32_t h) -> std::unique_ptr<tobj> {
        // The tile number is narrowed to 16 bits, so it has to lie within 0 to 65535: 65537 would
        // arrive as 1.
        return std::make_unique<tStaticImage>(x, y, static_cast<uint16_t>(tile), w, h);
    };
}

// The machine of the monks' hall and the boss of the last room.
void InstallSetPieces()
{
    // The machine takes three numbers from its statement; the boss takes none and is built from
    // its own defaults.
    FactorySlots& slots = gFactorySlots();
    slots.machine = [](Args a) -> std::unique_ptr<tobj> {
        return std::make_unique<TMachine>(kind::Machine, ArgNumber(a, 1), ArgNumber(a, 2), ArgNumber(a, 3));
    };
    slots.boss = [](Args) -> std::unique_ptr<tobj> { return std::make_unique<tBoss>(); };
}

// What a save keeps of the hero's items: the inventory, and the equipment as the screens
// module reads and restores it.
void InstallInventorySaveHooks()
{
    SaveHooks& hooks = gSaveHooks();
    // Returns the address of the hero's own list, not a copy. Changes made through it change the
    // hero's inventory, and the pointer is good only while that hero exists.
    hooks.inventory = [](tPlayer& hero) { return &hero.PlayerResourceList; };
    hooks.equipment = EquipmentOfHero;
    hooks.restoreEquipment = RestoreHeroEquipment;
}

// A loaded game's inventory lines name items by key: the record comes from every item the game
// knows (the level's list, any loaded before, "allresources"). The inventory and equipment
// hooks come with the hero's inventory.
void InstallSaveHooks()
{
    // The record is handed out by value, so the caller's copy does not depend on the item lists
    // afterwards. A key nobody knows gives an empty optional instead of a blank record.
    gSaveHooks().findItem = [](std::string_view key) -> std::optional<TItemRecord> {
        if (auto record = GameItems().FindKnown(key))
            return *record;
        return std::nullopt;
    };
    InstallInventorySaveHooks();
}

// Gives each screen module the screen it shows and registers its frame procedure under the name
// scripts ask for. The pointers are borrowed from gScreens, so this has to run after the screens
// are built.
void InstallScreens()
{
    ScreenHooks& hooks = gScreenHooks();
    // Through this pair the screen modules read and replace the shell's current procedure, for
    // instance to remember where to return before installing their own.
    hooks.current = [] { return gGame.screenProc; };
    hooks.install = [](ScreenProcedure proc) { gGame.screenProc = proc; };
    SetHelpScreen(gScreens.help.get());
    RegisterScreenName(HelpFrame, "help");
    SetSaveScreen(gScreens.save.get());
    SetLoadScreen(gScreens.load.get());
    RegisterScreenName(SaveFrame, "save");
    RegisterScreenName(LoadFrame, "load");
    SetInventoryScreens(gScreens.inventory.get(), gScreens.bell.get());
    RegisterScreenName(InventoryFrame, "inventory");
    SetShopScreen(gScreens.shop.get());
    RegisterScreenName(ShopFrame, "shop");
    // The credits are started with FinishFrame as their return procedure, so they lead back to the
    // finish screen and not to a menu.
    SetFinishScreen(gScreens.finish.get(), FinishActions{ExitGame, [] { StartCredits(FinishFrame); }});
}

} // namespace

// Expects the screens in gScreens to be ready. The installers add fields to shared tables and do
// not clear them first.
void InstallModules(std::span<const std::string> params)
{
    // The span only refers to the caller's strings. Copying them here lets the makeWorld hook use
    // them long after this call.
    InstallLevelHooks(std::vector<std::string>(params.begin(), params.end()));
    InstallHeroHooks();
    InstallMonsterHooks();
    InstallPicturePuzzle();
    InstallScenery();
    InstallSaveHooks();
    InstallScreens();
    InstallPeople();
    InstallSetPieces();
}

// Empties the tables, which also destroys the makeWorld closure with its parameters, and takes
// back the borrowed screen pointers. It belongs before the release of gScreens, so that no module
// is left with a pointer to a destroyed screen.
void UninstallModules()
{
    gLevelHooks() = LevelHooks{};
    gHeroHooks() = HeroHooks{};
    gFactorySlots() = FactorySlots{};
    gMonsterHooks() = MonsterHooks{};
    gEquipmentHooks() = EquipmentHooks{};
    // InstallModules does not set these hooks, so a scripted run that installs the modules again
    // must call InstallHarnessHooks again as well.
    gHarnessHooks() = HarnessHooks{};
    SetHelpScreen(nullptr);
    SetYesNoScreen(nullptr);
    gPeopleHooks() = PeopleHooks{};
    gSaveHooks() = SaveHooks{};
    SetSaveScreen(nullptr);
    SetLoadScreen(nullptr);
    SetFinishScreen(nullptr, {});
    SetInventoryScreens(nullptr, nullptr);
    SetShopScreen(nullptr);
    gScreenHooks() = ScreenHooks{};
}

// Kept apart from InstallModules, so the harness tables are filled only when this is called.
void InstallHarnessHooks()
{
    HarnessHooks& hooks = gHarnessHooks();
    // The screen procedure's name; a menu screen running under a procedure without one answers
    // with its script name in lower case.
    hooks.screenName = []() -> std::string {
        // The order of the tests decides the name. A running text display answers "dialogue" even
        // when the procedure beneath it has a registered name.
        if (TextDisplayRunning())
            return "dialogue";
        // A registered name comes before the menu screen's own, so the candle prompt reports
        // "yesno" as registered. A null result means the procedure has no name and the search goes
        // on.
        if (const char* name = ScreenNameOf(gGame.screenProc))
            return name;
        if (GuiRunning())
            return LowerAscii(RunningGuiScreenName());
        return "none";
    };
    // Read at each call, so the harness sees the current count and not the one at installation.
    hooks.worldSteps = [] { return gGame.worldSteps; };
}

// Ownership of each part passes to the probe. The parts are built without arguments, so no pointer
// to a world or hero is fixed at this point.
void AddProbeParts(GameProbe& probe)
{
    probe.Add(std::make_unique<WorldProbe>());
    probe.Add(std::make_unique<HeroProbe>());
    probe.Add(std::make_unique<ItemProbe>());
    probe.Add(std::make_unique<PuzzleProbe>());
    probe.Add(std::make_unique<SceneryProbe>());
    probe.Add(std::make_unique<MonsterProbe>());
    probe.Add(std::make_unique<EventProbe>());
    probe.Add(std::make_unique<SetPieceProbe>());
    probe.Add(std::make_unique<ScreensProbe>());
    probe.Add(std::make_unique<SettingsProbe>());
}

} // namespace tarvek
