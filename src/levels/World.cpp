#include "levels/World.h"

#include "levels/LevelFiles.h"
#include "levels/LevelHooks.h"
#include "levels/ScriptStatements.h"
#include "levels/Session.h"
#include "media/Ambient.h"
#include "media/Display.h"
#include "media/Music.h"
#include "media/Presenter.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/Stuff.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "world/View.h"

#include <optional>
#include <set>

namespace tarvek {

namespace {

// The old-screen and new-screen buffers of the transitions are the game's two spare screens.
Image& FitToScreen(Image& buffer, const Image& screen)
{
    // The spare screens outlive a switch, so they are created again only when the screen size no
    // longer matches.
    if (buffer.width != screen.width || buffer.height != screen.height || buffer.empty())
        CreateImage(buffer, screen.width, screen.height);
    return buffer;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    // C++ division rounds towards zero, which would put a point just left of the map into column
    // 0. For -16 / 32, q is 0 with a remainder and differing signs, so the result is -1 and the
    // caller can reject it.
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void ApplyEdit(tlevel& map, int32_t layer, int32_t col, int32_t row, int32_t tile)
{
    if (layer == 3)
        map.SetUpperCell(col, row, tile);
    else
        map.SetCell(col, row, tile);
}

// Each refusal once a run: a hero pushing against an edge whose level is refused asks for it
// every step.
void LogRefused(std::string_view level, const std::string& why)
{
    static std::set<std::string, std::less<>> said;
    if (!said.insert(std::string(level) + '\n' + why).second)
        return;
    LogLine("level %.*s refused: %s", static_cast<int>(level.size()), level.data(), why.c_str());
}

} // namespace

tworld::tworld(tStuff* levelArchive, std::span<const std::string> params)
    : archive_(levelArchive), params_(params.begin(), params.end())
{
    // The part must be in the host before RunInit, because the statements of init.lvl already go
    // through host_.
    host_.Add(std::make_unique<WorldScriptPart>(*this));
    if (archive_)
        members_ = std::make_unique<StuffScriptMembers>(*archive_);
    else
        members_ = std::make_unique<MemoryScriptMembers>();
    for (std::string& p : params_)
        if (p.size() > kMaxVarText)
            p.resize(kMaxVarText);
    // Parameters are set after the script, so an argument replaces what init.lvl stored under the
    // same name; init.lvl itself runs before they exist.
    RunInit();
    SetParams();
}

tworld::~tworld()
{
    // Objects go first: their destructors may still look at the map or the variables.
    Objects.ClearAll();
}

void tworld::RunInit()
{
    // Header values that init.lvl sets die with this scratch object; its variables go into Vars
    // and stay.
    TLevelInfo scratch;
    tarvek::RunScript("init.lvl", ScriptContext{scratch, Vars, host_, *members_});
}

void tworld::SetParams()
{
    for (size_t i = 0; i < params_.size(); ++i)
        Vars.SetText("param" + std::to_string(i + 1), params_[i]);
}

void tworld::RestartWorld()
{
    TeleportPending = false;
    Objects.ClearAll();
    PendingMap.reset();
    pendingTiles_.reset();
    loadEdits_.clear();
    Player = nullptr;
    ShiftX = 0;
    ShiftY = 0;
    TransitionKind = 0;
    Info = TLevelInfo{};
    // The next level reads its tile set afresh, undoing the shape changes of the last game.
    TilesetName.clear();
    // The menu's tune has played since; the start level must put its own back even when it is
    // the tune the last game ended on.
    MusicName.clear();
    // A new game must not inherit the last one's story: only what init.lvl and the command line
    // give survives.
    Vars.Clear();
    RunInit();
    SetParams();
}

// Runs on the live header and leaves loading_ alone, so outside a level load the tile edits of an
// event script reach the map on screen at once.
bool tworld::RunScript(std::string_view member) { return tarvek::RunScript(member, Context()); }

bool tworld::ChangeTile(int32_t layer, int32_t col, int32_t row, int32_t tile)
{
    if (layer != 1 && layer != 3)
        return false;
    // The map is not read yet, so true here means only that the edit was noted. LoadLevel applies
    // the list once the level is accepted and discards it on refusal.
    if (loading_) {
        loadEdits_.push_back(TileEdit{layer, col, row, tile});
        return true;
    }
    if (!LevelMap)
        return false;
    ApplyEdit(*LevelMap, layer, col, row, tile);
    return true;
}

// Fills the caller's locals and leaves the world's members alone, so a failure halfway needs no
// undoing here. True with tiles still null means the loaded tile set serves the new map too.
bool tworld::ReadLevelFiles(std::unique_ptr<tlevel>& map, std::vector<MapStaticTile>& statics,
                            std::unique_ptr<TTileSet>& tiles)
{
    std::string error;
    const std::string mapMember = Info.Map + ".map";
    if (!IsSafeMemberName(mapMember)) {
        LogRefused(Info.LevelFile, "map name " + mapMember + " not allowed");
        return false;
    }
    std::optional<std::vector<uint8_t>> mapBytes;
    if (archive_)
        mapBytes = archive_->ReadMember(mapMember);
    if (!mapBytes) {
        LogRefused(Info.LevelFile, "map " + mapMember + " not found");
        return false;
    }
    map = std::make_unique<tlevel>();
    if (!BuildLevelMap(*mapBytes, *map, statics, error)) {
        LogRefused(Info.LevelFile, mapMember + ": " + error);
        return false;
    }
    // TilesetName names the set installed by the last switch, not one still pending. The null
    // tiles left here also replace pendingTiles_ in LoadLevel, which discards the set of a
    // superseded level.
    if (Info.Tileset == TilesetName)
        return true;
    const std::string tilesName = Info.Tileset + ".Tiles";
    if (!IsSafeMemberName(tilesName)) {
        LogRefused(Info.LevelFile, "tile set name " + tilesName + " not allowed");
        return false;
    }
    // The tile set is a plain file of the data folder, which wins as every loose file does; an
    // archive member of that name serves when there is none.
    std::optional<std::vector<uint8_t>> tileBytes;
    if (archive_)
        tileBytes = archive_->ReadMember(tilesName);
    if (!tileBytes)
        tileBytes = ReadDataFile(tilesName);
    if (!tileBytes) {
        LogRefused(Info.LevelFile, "tile set " + tilesName + " not found");
        return false;
    }
    tiles = std::make_unique<TTileSet>();
    if (!BuildTileSet(*tileBytes, *tiles, error)) {
        LogRefused(Info.LevelFile, tilesName + ": " + error);
        return false;
    }
    return true;
}

void tworld::QueueStaticImages(const std::vector<MapStaticTile>& statics)
{
    if (statics.empty())
        return;
    if (!gLevelHooks().makeStaticImage) {
        LogLine("map %s: %zu static images skipped, no scenery module", Info.Map.c_str(), statics.size());
        return;
    }
    // LoadLevel must have stored the new map in PendingMap before this call. Cells become pixels
    // by the tile size: column 3 at a width of 32 starts at x = 96.
    const tlevel& map = *PendingMap;
    for (const MapStaticTile& s : statics) {
        std::unique_ptr<tobj> image = gLevelHooks().makeStaticImage(s.col * map.TileWidth(), s.row * map.TileHeight(), s.tile,
                                                       map.TileWidth(), map.TileHeight());
        if (!image)
            continue;
        image->levelObject = true;
        Objects.AddLater(std::move(image));
    }
}

void tworld::StartMusic()
{
    const std::string& music = Info.Music;
    if (music.empty() || music == MusicName || !gSound.available)
        return;
    if (!IsSafeMemberName(music + ".mid")) {
        LogLine("music name %s not allowed", music.c_str());
        return;
    }
    const std::string file = MusicFileName(music);
    if (!ResolveDataPath(file)) {
        LogLine("music %s not found, the current music goes on", file.c_str());
        return;
    }
    // The name changes only once the file is found, so a missing tune leaves the old name standing
    // and the next level that asks for it tries again.
    MusicName = music;
    PlayMusic(file); // does nothing while music is off; the name waits for it to come on
}

bool tworld::LoadLevel(std::string_view name, int32_t x, int32_t y, uint8_t kind, tobj* hero, bool allItems)
{
    if (name.empty())
        return false;
    if (switching_ || loading_) {
        LogRefused(name, "another level is being put in place");
        return false;
    }
    // What a refused level must give back.
    const TLevelInfo infoBefore = Info;
    const tvarlist varsBefore = Vars;
    const bool ambientBefore = gAmbient.on;
    const std::vector<std::string> ambientListBefore = gAmbient.list;
    const size_t queuedBefore = Objects.PendingAdditions();

    loadEdits_.clear();
    Info.AllResources = allItems;
    loading_ = true;
    const bool ran = tarvek::RunScript(std::string(name) + ".lvl", Context());
    loading_ = false;
    Info.AllResources = false;

    std::unique_ptr<tlevel> map;
    std::vector<MapStaticTile> statics;
    std::unique_ptr<TTileSet> tiles;
    bool ok = false;
    if (!ran)
        LogRefused(name, "no level script");
    else if (Info.Map.empty())
        LogRefused(name, "no map named");
    else
        ok = ReadLevelFiles(map, statics, tiles);
    if (!ok) {
        Objects.DropAdditionsFrom(queuedBefore);
        // The lists the script loaded stay loaded; their names must say so.
        TLevelInfo restored = infoBefore;
        restored.ItemList = Info.ItemList;
        restored.MonsterList = Info.MonsterList;
        Info = std::move(restored);
        Vars = varsBefore;
        gAmbient.on = ambientBefore;
        gAmbient.list = ambientListBefore;
        loadEdits_.clear();
        return false;
    }

    // From here on the level is accepted and the current one gives way, and so does a level
    // accepted earlier in this step that has not been put in place: its objects go with it.
    if (PendingMap) {
        Objects.DropAdditions(pendingQueuedFrom_, pendingQueuedTo_);
        const size_t dropped = pendingQueuedTo_ - pendingQueuedFrom_;
        pendingQueuedTo_ = Objects.PendingAdditions();
        pendingQueuedFrom_ = queuedBefore >= pendingQueuedFrom_ + dropped ? queuedBefore - dropped : pendingQueuedFrom_;
    } else {
        pendingQueuedFrom_ = queuedBefore;
        pendingQueuedTo_ = Objects.PendingAdditions();
    }
    StopLooping();
    Objects.RemoveLevelObjects();
    Objects.FlushRemovals();
    for (const TileEdit& e : loadEdits_)
        ApplyEdit(*map, e.layer, e.col, e.row, e.tile);
    loadEdits_.clear();
    map->Info = Info;
    PendingMap = std::move(map);
    pendingTiles_ = std::move(tiles);
    QueueStaticImages(statics);
    // The map's static images belong to the pending level too: a later load drops them with it.
    pendingQueuedTo_ = Objects.PendingAdditions();
    TransitionKind = kind;
    Player = hero;
    if (ShiftX != x)
        gView.cameraX = ShiftX - gDisplay.screenWidth / 2;
    if (ShiftY != y)
        gView.cameraY = ShiftY - gDisplay.screenHeight / 2;
    ShiftX = x;
    ShiftY = y;
    StartMusic();
    return true;
}

// The shift is added to positions at the switch: on a map 640 pixels wide, an object at x = 650
// that leaves to the right gets -640 and arrives at x = 10.
NeighbourLevel NeighbourOf(const tlevel& map, MapEdge edge)
{
    const TLevelInfo& exits = map.Info;
    const int32_t w = map.PixelWidth();
    const int32_t h = map.PixelHeight();
    switch (edge) {
    case MapEdge::Left:
        return {exits.LeftLevel, w, 0};
    case MapEdge::Right:
        return {exits.RightLevel, -w, 0};
    case MapEdge::Up:
        return {exits.UpLevel, 0, h};
    case MapEdge::Down:
        return {exits.DownLevel, 0, -h};
    }
    return {};
}

bool tworld::LoadNeighbour(MapEdge edge, tobj* hero)
{
    if (!LevelMap)
        return false;
    // An edge without an exit gives an empty level name, which LoadLevel refuses.
    const NeighbourLevel next = NeighbourOf(*LevelMap, edge);
    return LoadLevel(next.level, next.shiftX, next.shiftY, TransitionBlack, hero, false);
}

bool tworld::PlayerAlive() const
{
    // Compared by address only: the object may be gone (a boss that handed itself).
    if (!Player)
        return false;
    for (const tobj* obj : Objects.Snapshot())
        if (obj == Player)
            return true;
    return false;
}

void tworld::ClearTheWay()
{
    const tlevel& map = *LevelMap;
    const int64_t tx = TeleportX;
    const int64_t ty = TeleportY;
    // The points are 64-bit so that adding the offsets cannot overflow near the int32 limits. With
    // 32-pixel tiles, a teleport to (100, 100) checks cells (2, 4), (3, 4) and (2, 2).
    const int64_t points[3][2] = {{tx - 16, ty + 32}, {tx + 16, ty + 32}, {tx - 16, ty - 32}};
    for (const auto& p : points) {
        const int64_t col = FloorDiv(p[0], map.TileWidth());
        const int64_t row = FloorDiv(p[1], map.TileHeight());
        if (col < 0 || row < 0 || col >= map.Width() || row >= map.Height())
            continue;
        const auto c = static_cast<int32_t>(col);
        const auto r = static_cast<int32_t>(row);
        const TTile* tile = map.Tiles().Get(map.GetCell(c, r));
        // A cuttable or burnable tile at the arrival point gives way to the first entry of its cut
        // list; other tiles stay.
        if (tile && (tile->Cuttable || tile->Burnable))
            LevelMap->SetCell(c, r, tile->CutList[0]);
    }
}

void tworld::SwitchLevel()
{
    if (!PendingMap || switching_)
        return;
    switching_ = true;
    // The destructor lowers the flag on every way out, exceptions included; a flag left up would
    // make LoadLevel refuse from then on.
    struct EndSwitch {
        bool& flag;
        ~EndSwitch() { flag = false; }
    } endSwitch{switching_};

    Presenter& out = CurrentPresenter();
    Image& screen = out.Screen();
    Image& oldScreen = FitToScreen(gRes.spare1, screen);
    Image& newScreen = FitToScreen(gRes.spare2, screen);
    if (LevelMap) {
        gSession.ciderFlag = false;
        if (TransitionKind != TransitionFlash)
            PresentBlack(out);
        // The old picture must be saved before the new map is drawn, since drawmap writes into the
        // same screen.
        Blit(oldScreen, 0, 0, screen, false, BlitOpaque);
        LevelMap.reset();
    }
    LevelMap = std::move(PendingMap);
    // TilesetName follows gTileSet only here, so a level that is refused or superseded never
    // claims a set that was not installed.
    if (pendingTiles_) {
        gTileSet = std::move(*pendingTiles_);
        pendingTiles_.reset();
        TilesetName = LevelMap->Info.Tileset;
    }
    Objects.ForEach([this](tobj& obj) { obj.shift(ShiftX, ShiftY); });
    // This comes after the shift because the arrival point is a final position, which the shift
    // would move away. The flag is cleared even when the player is gone.
    if (TeleportPending) {
        ClearTheWay();
        if (PlayerAlive()) {
            Player->x = TeleportX;
            Player->y = TeleportY;
        }
        TeleportPending = false;
    }
    // The new level is drawn only for transitions that need its picture; CalcAll runs first so
    // that objects have been calculated before the drawing.
    if (TransitionKind != TransitionBlack) {
        Objects.CalcAll();
        LevelMap->drawmap(gView.x, gView.y, screen);
        LevelMap->overmap(gView.x, gView.y, screen);
        Blit(newScreen, 0, 0, screen, false, BlitOpaque);
        RunTransition(TransitionKind, oldScreen, newScreen, out);
    } else {
        PresentBlack(out);
    }
    // Removal must precede FlushAdditions, or newly queued objects below the keep-marker would be
    // removed with the old ones.
    Objects.RemoveBelow(kKeepPersistence);
    Objects.FlushAdditions();
    pendingQueuedFrom_ = pendingQueuedTo_ = 0;
}

} // namespace tarvek
