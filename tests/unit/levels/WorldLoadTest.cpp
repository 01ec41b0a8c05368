/*
 * Takes a tworld from creation through loading, switching and restarting levels, and checks what
 * each stage may touch. LoadLevel runs a level script and reads its files into PendingMap while
 * LevelMap stays on screen; SwitchLevel then puts the new map there, and with it the new tile set.
 * A load that returns false must leave the world as it was. The tests put scripts, maps and tile
 * sets in place before they make the world that loads them. Tiles, ambient sound, music and the
 * sound list are globals, so several tests set them to a known state first.
 */
#include "levels/WorldFixture.h"

#include "media/Music.h"
#include "media/SoundList.h"
#include "media/Wave.h"
#include "media/FakeAudio.h"
#include "media/WaveFixture.h"
#include "media/Ambient.h"

namespace tarvek {

namespace {

TEST_F(WorldTest, CreationRunsInitWithAScratchHeaderAndSetsTheParameters)
{
    Member("init.lvl", Bytes("map = \"a\"\nmusic = \"tune\"\nlives = 3\n"));
    // Longer than a parameter may be, to show the cut: of these 300 characters, param2 keeps the
    // first 255.
    const std::string longArg(300, 'x');
    tworld& w = World({"first", longArg});
    // Only the header of init.lvl is thrown away. Its keys are variables as well, and those stay
    // in the world.
    EXPECT_EQ(w.Vars.ValueText("lives"), "3");
    // The header keys went to a header that was thrown away.
    EXPECT_TRUE(w.Info.Map.empty());
    EXPECT_TRUE(w.Info.Music.empty());
    // Parameters are numbered from 1 in the order of the arguments, so two arguments make param1
    // and param2 and nothing more.
    const tvariable* p1 = w.Vars.Find("param1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->ValueKind, VarKind::Text);
    EXPECT_EQ(p1->Text, "first");
    EXPECT_EQ(w.Vars.ValueText("param2"), std::string(255, 'x'));
    EXPECT_EQ(w.Vars.Find("param3"), nullptr);
}

TEST_F(WorldTest, RestartRunsInitAgainWithoutDuplicatesAndKeepsTheParameters)
{
    Member("init.lvl", Bytes("lives = 3\nbridge = false\n"));
    tworld& w = World({"fast"});
    // The baseline after creation, with init's variables and param1 in it. An equal count after
    // the restart shows that init added no second copies and that what the game and the level load
    // had added is gone.
    const size_t count = w.Vars.Count();
    w.Vars.Assign("bridge = true");
    w.Vars.Assign("lastgamesecret = 1");
    bool freed = false;
    // The keep marker carries an object over a level switch but not over a restart, which frees it
    // too.
    AddObject(10, 10, kKeepPersistence, &freed);
    // Left without a switch on purpose, so that the restart finds a pending level it has to drop.
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, 0, nullptr, false));

    w.RestartWorld();
    EXPECT_EQ(w.Vars.Count(), count);
    EXPECT_EQ(w.Vars.ValueText("bridge"), "false");
    EXPECT_EQ(w.Vars.ValueText("param1"), "fast");
    EXPECT_EQ(w.Vars.Find("lastgamesecret"), nullptr);
    EXPECT_TRUE(freed);
    EXPECT_EQ(w.Objects.Count(), 0u);
    EXPECT_FALSE(w.LevelPending());
    EXPECT_TRUE(w.Info.Map.empty());
}

TEST_F(WorldTest, ANewGameReadsTheTileSetAfresh)
{
    tworld& w = WorldOnA();
    gTileSet.Get(5)->Shape = 9; // changed during the last game
    w.RestartWorld();
    // The empty name is what brings the set back from its file: level a asks for "common" again,
    // and a set whose name has not changed is not read a second time.
    EXPECT_TRUE(w.TilesetName.empty());
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    EXPECT_EQ(gTileSet.Get(5)->Shape, 1);
    EXPECT_EQ(w.TilesetName, "common");
}

TEST_F(WorldTest, ALevelIsPendingUntilTheSwitch)
{
    tworld& w = WorldOnA();
    // Kept to compare identities: the load of b must leave this very map in place, not an equal
    // copy. The pointer is good only until the switch.
    tlevel* onScreen = w.LevelMap.get();
    ASSERT_NE(onScreen, nullptr);
    EXPECT_EQ(onScreen->Width(), 20);
    EXPECT_EQ(onScreen->Info.RightLevel, "b");
    EXPECT_EQ(w.TilesetName, "common");
    ASSERT_TRUE(gTileSet.Get(5)->Loaded);
    EXPECT_EQ(gTileSet.Get(5)->Picture.at(0, 0), 0x5555);

    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.LevelMap.get(), onScreen);
    ASSERT_TRUE(w.LevelPending());
    EXPECT_EQ(w.PendingMap->Info.LeftLevel, "a");
    EXPECT_TRUE(w.PendingMap->Info.RightLevel.empty());
    // The variable follows the load, not the switch, so it already names b while a is still on
    // screen.
    EXPECT_EQ(w.Vars.ValueText("level"), "b");
    w.SwitchLevel();
    EXPECT_FALSE(w.LevelPending());
    EXPECT_EQ(w.LevelMap->Info.Map, "b");
}

// A script without a map key takes the map over from the header of the level before it, and only
// the keys it does set replace the old ones.
TEST_F(WorldTest, AScriptThatSetsOnlyMusicReloadsThePreviousMap)
{
    // 30 columns, where level a has 20, so the width checked below can only come from this map.
    Member("wide.map", MapBytes(false, 30, 15, 1));
    Level("wide", "map = \"wide\"\ntileset = \"common\"");
    Level("tune", "music = \"calm\"");
    tworld& w = World();
    ASSERT_TRUE(w.LoadLevel("wide", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    ASSERT_TRUE(w.LoadLevel("tune", 0, 0, 0, nullptr, false));
    ASSERT_TRUE(w.LevelPending());
    EXPECT_EQ(w.PendingMap->Info.Map, "wide");
    EXPECT_EQ(w.PendingMap->Width(), 30);
    EXPECT_EQ(w.PendingMap->Info.Music, "calm");
    // Every key is a variable too.
    EXPECT_EQ(w.Vars.ValueText("music"), "calm");
}

TEST_F(WorldTest, RandomSoundIsOnOnlyForTheQuotedTrue)
{
    const struct {
        const char* line;
        bool on;
    } cases[] = {
        {"randomsound = \"true\"", true},
        {"randomsound = true", false},
        {"randomsound = \"TRUE\"", false},
        {"randomsound = \"false\"", false},
        {"", false},
    };
    for (const auto& c : cases) {
        Level("amb", std::string("map = \"a\"\ntileset = \"common\"\n") + c.line);
        ForgetWorld();
        tworld& w = World();
        // Starting from the opposite value proves that the load writes the flag. For the row
        // without the key it starts on and must go off.
        gAmbient.on = !c.on;
        ASSERT_TRUE(w.LoadLevel("amb", 0, 0, 0, nullptr, false)) << c.line;
        EXPECT_EQ(gAmbient.on, c.on) << c.line;
    }
}

// A script host that queues one object per created thing, as the factory will.
class QueueingHost : public ScriptPart {
public:
    explicit QueueingHost(tworld& world) : world_(world) {}
    tworld& World() { return world_; }
    bool CreateObject(CreateHow, std::span<const std::string>, ScriptKind) override
    {
        // The object is only queued here. It shows up in PendingAdditions at once and in Count
        // only after the switch.
        World().Objects.AddLater(std::make_unique<Probe>(0, 0, 0));
        // Sampled in the middle of the script, because scenery of the old level may be gone by the
        // time LoadLevel returns.
        sceneryAliveDuringScript = scenery && World().Objects.Contains(scenery);
        madeWhileLoading = World().LoadingLevel();
        return true;
    }
    // Set by a test that wants the check above; while it is null, sceneryAliveDuringScript stays
    // false.
    tobj* scenery = nullptr;
    bool sceneryAliveDuringScript = false;
    // Overwritten on each call, so a test reads the state of the last object made.
    bool madeWhileLoading = false;

private:
    tworld& world_;
};

// The ways a level can be wrong. Each must leave the level on screen exactly as it was.
TEST_F(WorldTest, ABadLevelIsRefusedBeforeAnythingOfTheCurrentOneGoes)
{
    std::vector<uint8_t> truncated = MapBytes(false, 20, 15, 1);
    truncated.resize(truncated.size() / 2);
    std::vector<uint8_t> badTiles = TilesFileBytes(std::vector<WorldTileSpec>{{1, 1, 0, 0, {}, 32, 7}});
    // Cut just before its end, so the file starts out well and fails only late in the reading.
    badTiles.resize(badTiles.size() - 3);
    Member("short.map", truncated);
    Member("magic.map", Bytes("Mapq\x14\x00\x0f\x00"));
    Member("empty.map", {});
    Member("broken.Tiles", badTiles);
    const struct {
        const char* what;
        const char* script; // null: no script at all
    } cases[] = {
        {"no script", nullptr},
        {"map member missing", "map = \"nowhere\"\ntileset = \"common\""},
        {"map truncated", "map = \"short\"\ntileset = \"common\""},
        {"map of no known format", "map = \"magic\"\ntileset = \"common\""},
        {"map member empty", "map = \"empty\"\ntileset = \"common\""},
        {"map name with a path", "map = \"../a\"\ntileset = \"common\""},
        {"tile set missing", "map = \"b\"\ntileset = \"gone\""},
        {"tile set truncated", "map = \"b\"\ntileset = \"broken\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The script has effects on both sides of the map key: exit, music and ambient sound
        // before it, a variable and a queued object after it. The checks below look for traces of
        // them after the refusal.
        if (c.script)
            Level("bad", std::string("left = \"x\"\nmusic = \"other\"\nrandomsound = \"true\"\n") + c.script +
                             "\nstory = 1\ncreateobj(thing)");
        else
            members_.erase("bad.lvl");
        ForgetWorld();
        tworld& w = WorldOnA();
        // Added once level a is up, so only the bad script can queue objects through it.
        w.ScriptHostOfWorld().Add(std::make_unique<QueueingHost>(w));
        bool sceneryFreed = false;
        tobj* scenery = AddObject(40, 40, 0, &sceneryFreed);
        // This marks it as scenery, which a load that succeeds frees at once. The refused load
        // must spare it; the good load at the end of the round then frees it while sceneryFreed
        // still exists.
        scenery->levelObject = true;
        gAmbient.on = false;
        const size_t queued = w.Objects.PendingAdditions();
        tlevel* onScreen = w.LevelMap.get();
        // A copy, since w.Info itself is what a bad script could change.
        const TLevelInfo infoBefore = w.Info;
        gTileSet.Get(5)->Shape = 9; // a mark that a reload would wipe

        EXPECT_FALSE(w.LoadLevel("bad", 0, 0, 6, nullptr, false));
        EXPECT_FALSE(w.LevelPending());
        EXPECT_EQ(w.LevelMap.get(), onScreen);
        // An assertion, because the next line uses the scenery pointer again.
        ASSERT_FALSE(sceneryFreed);
        EXPECT_TRUE(w.Objects.Contains(scenery));
        EXPECT_EQ(w.Objects.PendingAdditions(), queued);
        EXPECT_EQ(w.Info.RightLevel, infoBefore.RightLevel);
        EXPECT_EQ(w.Info.Map, "a");
        EXPECT_EQ(w.Info.LevelFile, "a");
        EXPECT_EQ(w.Vars.ValueText("level"), "a");
        EXPECT_EQ(w.Vars.Find("story"), nullptr);
        EXPECT_FALSE(gAmbient.on);
        EXPECT_EQ(w.TilesetName, "common");
        EXPECT_EQ(gTileSet.Get(5)->Shape, 9);
        // The world goes on: the next good level loads.
        EXPECT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    }
}

TEST_F(WorldTest, WhatARefusedLevelQueuedIsDroppedAndRetriesStayBounded)
{
    // In a new world there is no earlier map to take over, so a script without a map key is
    // refused here. Each try queues two objects; if they were kept, 200 tries would leave 400.
    Level("nomap", "createobj(thing)\ncreateobj(thing)");
    tworld& w = World();
    w.ScriptHostOfWorld().Add(std::make_unique<QueueingHost>(w));
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(w.LoadLevel("nomap", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.Objects.PendingAdditions(), 0u);
}

// Two loads in one step (a warp and a trigger touched together): the later level wins, and only
// its objects join it; what else was queued meanwhile stays.
TEST_F(WorldTest, ALaterLoadInTheSameStepDropsWhatTheEarlierOneQueued)
{
    Level("b", "map = \"b\"\ncreateobj(thing)\ncreateobj(thing)");
    Level("c", "map = \"b\"\ncreateobj(thing)");
    tworld& w = WorldOnA();
    w.ScriptHostOfWorld().Add(std::make_unique<QueueingHost>(w));
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    ASSERT_EQ(w.Objects.PendingAdditions(), 2u);
    bool thrownFreed = false;
    // Queued outside a load, so it belongs to no level script and later loads must not drop it.
    w.Objects.AddLater(std::make_unique<Probe>(5, 5, 0, &thrownFreed));
    // Three are queued before this call: b's two and the thrown one. The load drops b's two and
    // adds one for c, which leaves two. The third load drops c's one and adds two again, which
    // makes three.
    ASSERT_TRUE(w.LoadLevel("c", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.Objects.PendingAdditions(), 2u) << "c's object and the thrown one";
    // A third load still finds the second one's objects.
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.Objects.PendingAdditions(), 3u) << "b's two and the thrown one";
    w.SwitchLevel();
    // The thrown object has a keep value of 0, yet it lives on: it was still queued when the
    // switch cleared the old level's objects, and joined the world with the others.
    EXPECT_EQ(w.Objects.Count(), 3u);
    EXPECT_FALSE(thrownFreed);
}

TEST_F(WorldTest, LevelObjectsAreFreedRightAfterTheNewScript)
{
    Level("b", "map = \"b\"\ncreateobj(thing)");
    tworld& w = WorldOnA();
    auto host = std::make_unique<QueueingHost>(w);
    // Taken before the move. The world's script host becomes the owner, but the object stays where
    // it is, so the reference remains good as long as that host does.
    QueueingHost& spy = *host;
    w.ScriptHostOfWorld().Add(std::move(host));
    bool sceneryFreed = false;
    bool monsterFreed = false;
    tobj* scenery = AddObject(40, 40, 0, &sceneryFreed);
    scenery->levelObject = true;
    // Neither scenery nor marked to be kept, so it outlives the load and goes at the switch.
    AddObject(50, 50, 0, &monsterFreed);
    spy.scenery = scenery;

    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_TRUE(spy.sceneryAliveDuringScript);
    EXPECT_TRUE(spy.madeWhileLoading);
    EXPECT_TRUE(sceneryFreed);
    EXPECT_FALSE(monsterFreed); // the other objects wait for the switch
    w.SwitchLevel();
    EXPECT_TRUE(monsterFreed);
    EXPECT_EQ(w.Objects.Count(), 1u); // the object the script made
    // What an event script makes during play belongs to the level on screen.
    Member("drop.readlevel", Bytes("createobj(thing)"));
    ForgetWorld();
    tworld& w2 = WorldOnA();
    auto host2 = std::make_unique<QueueingHost>(w2);
    QueueingHost& spy2 = *host2;
    w2.ScriptHostOfWorld().Add(std::move(host2));
    // Set to true beforehand, so the false below also proves that the script reached CreateObject.
    spy2.madeWhileLoading = true;
    ASSERT_TRUE(w2.RunScript("drop.readlevel"));
    EXPECT_FALSE(spy2.madeWhileLoading);
}

TEST_F(WorldTest, TileChangesOfALevelScriptGoToTheNewMap)
{
    // The cells must differ from 1, the value that fills the map on screen, or a change to the
    // wrong map would not show.
    Level("b", "map = \"b\"\nchangetile(2, 3, 7)\nchangetile2(4, 5, 6)");
    tworld& w = WorldOnA();
    tlevel* old = w.LevelMap.get();
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_EQ(old->GetCell(2, 3), 1);
    EXPECT_EQ(w.PendingMap->GetCell(2, 3), 7);
    // changetile2 takes no layer: its three numbers are column, row and tile, and it writes to
    // layer 3.
    EXPECT_EQ(w.PendingMap->LayerCell(3, 4, 5), 6);
    // An event script during play changes the map on screen.
    Member("lever.readlevel", Bytes("changetile(1, 1, 5)"));
    ForgetWorld();
    tworld& w2 = WorldOnA();
    ASSERT_TRUE(w2.RunScript("lever.readlevel"));
    EXPECT_EQ(w2.LevelMap->GetCell(1, 1), 5);
}

TEST_F(WorldTest, ALooseMapInTheDataFolderWinsAndIsLeftThere)
{
    // The width of 25 tells the loose map from the member of the same name.
    WriteDataFile("b.map", MapBytes(false, 25, 15, 1));
    tworld& w = World();
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.PendingMap->Width(), 25);
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "b.map"));
    // Nothing else appeared in the data folder or the working folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir_), {}), 1);
    EXPECT_FALSE(std::filesystem::exists("b.map"));
    EXPECT_FALSE(std::filesystem::exists("common.Tiles"));
}

TEST_F(WorldTest, ALoosePlainTileSetWinsOverTheArchiveMember)
{
    // The shapes tell the sources apart: "plain" exists only as a loose file with 4, while "both"
    // has 5 in the archive and 6 in the loose file.
    Tiles("plain", {{1, 4, 0, 0, {}, 32, 0x0101}}, true);
    Tiles("both", {{1, 5, 0, 0, {}, 32, 0x0202}});
    Tiles("both", {{1, 6, 0, 0, {}, 32, 0x0303}}, true);
    Level("p", "map = \"a\"\ntileset = \"plain\"");
    Level("q", "map = \"a\"\ntileset = \"both\"");
    tworld& w = World();
    ASSERT_TRUE(w.LoadLevel("p", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    EXPECT_EQ(gTileSet.Get(1)->Shape, 4);
    ASSERT_TRUE(w.LoadLevel("q", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    EXPECT_EQ(gTileSet.Get(1)->Shape, 6) << "the loose file, as modders rely on";
    EXPECT_EQ(w.TilesetName, "both");
}

TEST_F(WorldTest, TheTileSetIsReadAgainOnlyWhenItsNameChanges)
{
    // This set defines tile 1 only, so tile 5 must be unloaded once it replaces "common".
    Tiles("other", {{1, 3, 0, 0, {}, 32, 0x0404}});
    Level("c", "map = \"a\"\ntileset = \"other\"");
    tworld& w = WorldOnA();
    gTileSet.Get(5)->Shape = 9; // changed during play
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    EXPECT_EQ(gTileSet.Get(5)->Shape, 9);
    ASSERT_TRUE(w.LoadLevel("c", 0, 0, 0, nullptr, false));
    // Not before the switch: the level on screen still draws with its own set.
    EXPECT_EQ(gTileSet.Get(5)->Shape, 9);
    w.SwitchLevel();
    // Changing the set also clears tiles that the new one does not define; otherwise tile 5 would
    // linger from "common".
    EXPECT_FALSE(gTileSet.Get(5)->Loaded);
    EXPECT_EQ(gTileSet.Get(1)->Shape, 3);
    EXPECT_EQ(w.TilesetName, "other");
}

TEST_F(WorldTest, MusicChangesOnlyToAnExistingFileOfAnotherName)
{
    FakeAudioScope audio;
    gMusicOn = true;
    // The case differs from the "calm" in the scripts, so the lookup must ignore case in both the
    // name and the extension.
    WriteDataFile("Music/Calm.MID", Bytes("MThd"));
    Level("c1", "map = \"a\"\ntileset = \"common\"\nmusic = \"calm\"");
    Level("c2", "map = \"a\"\nmusic = \"calm\"");
    Level("gone", "map = \"a\"\nmusic = \"missing\"");
    Level("quiet", "map = \"a\"");
    tworld& w = World();
    ASSERT_TRUE(w.LoadLevel("c1", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.MusicName, "calm");
    // No switch has happened yet: the tune starts with the load itself.
    ASSERT_EQ(audio.fake.opened.size(), 1u);
    // The same name opens nothing, and the missing file after it neither stops the tune nor
    // changes MusicName, so the count of opened files stays at one.
    ASSERT_TRUE(w.LoadLevel("c2", 0, 0, 0, nullptr, false));
    ASSERT_TRUE(w.LoadLevel("gone", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.MusicName, "calm");
    EXPECT_EQ(audio.fake.opened.size(), 1u);
    // The header still names the missing tune, so the playing one goes on.
    ASSERT_TRUE(w.LoadLevel("quiet", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.MusicName, "calm");
    EXPECT_EQ(audio.fake.opened.size(), 1u);
    // Stopped while the fake audio is still in place, as it goes at the end of this scope.
    StopMusic();
}

TEST_F(WorldTest, ANewGameStartsItsLevelsTuneEvenWhenTheLastGamePlayedIt)
{
    FakeAudioScope audio;
    gMusicOn = true;
    WriteDataFile("Music/Calm.MID", Bytes("MThd"));
    Level("c1", "map = \"a\"\ntileset = \"common\"\nmusic = \"calm\"");
    tworld& w = World();
    ASSERT_TRUE(w.LoadLevel("c1", 0, 0, 0, nullptr, false));
    ASSERT_EQ(audio.fake.opened.size(), 1u);
    // The menu plays its own tune in between; the new game's start level must take over again.
    w.RestartWorld();
    // With the name cleared, "calm" counts as another tune again, so the same level opens the file
    // a second time.
    EXPECT_EQ(w.MusicName, "");
    ASSERT_TRUE(w.LoadLevel("c1", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.MusicName, "calm");
    EXPECT_EQ(audio.fake.opened.size(), 2u);
    StopMusic();
}

TEST_F(WorldTest, TheLoopingSoundStopsOnlyForALevelThatLoads)
{
    FakeAudioScope audio;
    gSound.on = true;
    WaveSpec spec;
    spec.frames = 2205;
    const std::vector<uint8_t> wave = MakeWave(spec);
    // The loader gives the same wave for whatever name is asked, so waterfall.wav need not exist.
    gSoundList = std::make_unique<tsoundlist>(
        [&wave](std::string_view, SoundBuffer& buffer) { return LoadWaveBytes(wave, buffer); });
    // The script is found but its map is not, so the load fails after it has begun, and the sound
    // must go on even then.
    Level("lost", "map = \"nowhere\"");
    tworld& w = WorldOnA();
    PlayLooping("waterfall.wav", 0);
    ASSERT_TRUE(gSoundList->HasLooping());
    EXPECT_FALSE(w.LoadLevel("lost", 0, 0, 0, nullptr, false));
    EXPECT_TRUE(gSoundList->HasLooping());
    EXPECT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_FALSE(gSoundList->HasLooping());
    // The loader holds a reference to the local wave, so the list must go before this function
    // returns.
    gSoundList.reset();
}

// An exit that a level does not have is stored as an empty name, like the right exit of b, so such
// a name must be refused without disturbing the world.
TEST_F(WorldTest, AnEmptyNameLoadsNothing)
{
    tworld& w = WorldOnA();
    EXPECT_FALSE(w.LoadLevel("", 0, 0, 0, nullptr, false));
    EXPECT_FALSE(w.LevelPending());
}

} // namespace

} // namespace tarvek
