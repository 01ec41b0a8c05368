#include "shell/Modules.h"

#include "actors/hero/Contacts.h"
#include "actors/hero/HeroScriptPart.h"
#include "actors/hero/Player.h"
#include "actors/monsters/MakeMonster.h"
#include "actors/monsters/MonsterHooks.h"
#include "actors/monsters/TMonstList.h"
#include "gui/GuiQuery.h"
#include "gui/TGUI.h"
#include "harness/GameProbe.h"
#include "harness/HarnessHooks.h"
#include "harness/EventProbe.h"
#include "harness/HeroProbe.h"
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
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/Stuff.h"
#include "platform/AsciiCase.h"
#include "screens/HelpScreen.h"
#include "screens/ScreenHooks.h"
#include "shell/GameState.h"
#include "shell/ScreenNames.h"
#include "shell/Screens.h"

#include <vector>

namespace tarvek {

namespace {

void InstallLevelHooks(std::vector<std::string> params)
{
    LevelHooks& hooks = gLevelHooks();
    // Every world of the game is a level world over the level archive the start-up opened, with
    // the statements of the hero after the world's own.
    hooks.makeWorld = [params = std::move(params)]() -> std::unique_ptr<GameWorld> {
        auto world = std::make_unique<LevelWorld>(gRes.levelArchive.get(), params);
        tworld& levels = *world->Tworld();
        levels.ScriptHostOfWorld().Add(std::make_unique<HeroScriptPart>(levels));
        levels.ScriptHostOfWorld().Add(std::make_unique<TextScriptPart>(levels.Context().members));
        levels.ScriptHostOfWorld().Add(std::make_unique<FactoryScriptPart>(levels));
        return world;
    };
    FactorySlots& slots = gFactorySlots();
    slots.resource = [](std::string_view item, int32_t x, int32_t y, std::string_view script, std::string talkFile,
                        int32_t talkLine) -> std::unique_ptr<tobj> {
        TItemRecord record;
        if (!GameItems().Level().FindResource(item, record))
            return nullptr;
        return MakeResource(record, x, y, script, std::move(talkFile), talkLine);
    };
    slots.loopingSound = [](std::string_view sound) {
        if (!gSoundList || !gSoundList->HasLooping())
            PlayLooping(sound, 0);
    };
    hooks.makeHero = [](int32_t x, int32_t y) -> std::unique_ptr<tobj> { return std::make_unique<tTeenPlayer>(x, y); };
    hooks.loadItemList = LoadItemList;
    hooks.loadMonsterList = LoadMonsterList;
    hooks.heroShakesScreen = [](const tobj& hero) {
        const auto* player = dynamic_cast<const tPlayer*>(&hero);
        return player && player->ShakeScreen;
    };
}

// Monsters by name from the level's monster list, for the factory; they read talk lines from the
// level archive like the hero's contacts.
void InstallMonsterHooks()
{
    gFactorySlots().monster = [](const MonsterStart& start) -> std::unique_ptr<tobj> {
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
        return MakeMonster(info, start.deathStatement, start.forceStart);
    };
    gMonsterHooks().talkLine = [](std::string_view talkFile, int32_t line) -> std::optional<std::string> {
        std::string text = ReadTalkLine(talkFile, line);
        if (text.empty())
            return std::nullopt;
        return text;
    };
}

void InstallHeroHooks()
{
    HeroHooks& hooks = gHeroHooks();
    hooks.loadNeighbour = [](tPlayer& hero, MapEdge edge) {
        return ActiveWorld() && ActiveWorld()->LoadNeighbour(edge, &hero);
    };
    hooks.readLevelTable = [](std::string_view name) -> std::optional<std::vector<std::string>> {
        if (!gRes.levelArchive)
            return std::nullopt;
        return StuffScriptMembers(*gRes.levelArchive).ReadLines(name);
    };
    hooks.checkHits = CheckContacts;
    hooks.readTalkLine = [](std::string_view talkFile, int32_t line) { return ReadTalkLine(talkFile, line); };
    hooks.levelName = [] { return ActiveWorld() ? ActiveWorld()->Info.LevelFile : std::string(); };
    hooks.showDialogue = [](std::string_view text) { ShowDialogue(text); };
    hooks.startEnding = StartEnding;
    hooks.openMainMenu = EnterMainMenu;
    hooks.openHelp = [] { OpenHelpScreen(); };
}

void InstallScreens()
{
    ScreenHooks& hooks = gScreenHooks();
    hooks.current = [] { return gGame.screenProc; };
    hooks.install = [](ScreenProcedure proc) { gGame.screenProc = proc; };
    SetHelpScreen(gScreens.help.get());
    RegisterScreenName(HelpFrame, "help");
}

} // namespace

void InstallModules(std::span<const std::string> params)
{
    InstallLevelHooks(std::vector<std::string>(params.begin(), params.end()));
    InstallHeroHooks();
    InstallMonsterHooks();
    InstallScreens();
}

void UninstallModules()
{
    gLevelHooks() = LevelHooks{};
    gHeroHooks() = HeroHooks{};
    gFactorySlots() = FactorySlots{};
    gMonsterHooks() = MonsterHooks{};
    gHarnessHooks() = HarnessHooks{};
    SetHelpScreen(nullptr);
    gScreenHooks() = ScreenHooks{};
}

void InstallHarnessHooks()
{
    HarnessHooks& hooks = gHarnessHooks();
    // The screen procedure's name; a menu screen running under a procedure without one answers
    // with its script name in lower case.
    hooks.screenName = []() -> std::string {
        if (TextDisplayRunning())
            return "dialogue";
        if (const char* name = ScreenNameOf(gGame.screenProc))
            return name;
        if (GuiRunning())
            return LowerAscii(RunningGuiScreenName());
        return "none";
    };
    hooks.worldSteps = [] { return gGame.worldSteps; };
}

void AddProbeParts(GameProbe& probe)
{
    probe.Add(std::make_unique<WorldProbe>());
    probe.Add(std::make_unique<HeroProbe>());
    probe.Add(std::make_unique<EventProbe>());
}

} // namespace tarvek
