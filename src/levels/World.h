#pragma once
// The world: the level on screen and the one about to replace it, the level header, the story
// variables and every world object. A level is loaded by name (its script runs, its map and, when
// the name changes, its tile set are read) and put in place at the start of the next world step,
// behind one of the screen transitions.

#include "world/LevelInfo.h"
#include "levels/MapFile.h"
#include "levels/Script.h"
#include "levels/ScriptMembers.h"
#include "levels/Transitions.h"
#include "levels/VarList.h"
#include "levels/WorldScriptPart.h"
#include "world/tlevel.h"
#include "world/tobjlist.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tStuff;

// The level beyond an edge of a map and the shift that puts what crosses on its far side (the
// map's pixel width or height, so the neighbours of a region share their size).
struct NeighbourLevel {
    std::string level;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
};
NeighbourLevel NeighbourOf(const tlevel& map, MapEdge edge);

// The level archive every level script, map and tile set comes from.
inline constexpr std::string_view kLevelArchiveName = "maps_n_levels_n_junk.stuff";

class tworld {
public:
    // Runs "init.lvl" with a scratch header, then sets param1, param2, ... to the arguments.
    // Without an archive nothing loads (every script and map is missing).
    explicit tworld(tStuff* levelArchive, std::span<const std::string> params = {});
    ~tworld();
    tworld(const tworld&) = delete;
    tworld& operator=(const tworld&) = delete;

    // A new game: every object and variable goes, the parameters come back, "init.lvl" runs
    // again; header, shift, tile-set and music names and any pending level are forgotten.
    void RestartWorld();

    // Runs name + ".lvl" and reads the map it names (and its tile set when the name differs from
    // the one loaded); the switch happens at the next SwitchLevel. x, y is the shift that every
    // object gets at the switch, kind the transition (0 to 7), hero the object a teleport moves.
    // A missing script, no map name, or a map or tile set that is missing or malformed refuses
    // the level: the objects the script queued are dropped, header and variables are put back,
    // the current level (its objects, map, tile set, looping sound) is left as it was, and the
    // answer is false. Refused too while a switch
    // runs (an object's calc during the transition).
    bool LoadLevel(std::string_view name, int32_t x, int32_t y, uint8_t kind, tobj* hero, bool allItems);

    // The hero walked off an edge of the map on screen: loads the neighbour named by that exit
    // with the shift that puts him on its far side (the map's pixel width or height, so the
    // neighbours of a region share their size) and the black transition. False without a map on
    // screen, without an exit that way, or when the neighbour is refused.
    bool LoadNeighbour(MapEdge edge, tobj* hero);

    // First in every world step: puts the pending level in place (tile set, shift, teleport,
    // transition), frees every object below the keep-marker and adds the queued objects at the
    // front. Nothing while no level is pending.
    void SwitchLevel();
    bool LevelPending() const { return PendingMap != nullptr; }
    // True while LoadLevel runs a level script: what the script makes belongs to the pending
    // level (queue it), not to the one on screen.
    bool LoadingLevel() const { return loading_; }

    // An event script ("chest.readlevel", "letter.iteminfo") with the world's header, variables
    // and host. False when the member is missing or its name is refused.
    bool RunScript(std::string_view member);
    ScriptContext Context() { return ScriptContext{Info, Vars, host_, *members_}; }

    // Tile edits of scripts: layer 1 or 3, while a level loads on the pending map (applied when
    // it is read), otherwise on the map on screen. False when there is no map to change.
    bool ChangeTile(int32_t layer, int32_t col, int32_t row, int32_t tile);

    // The world's statement part comes first; the modules above add theirs.
    ScriptHost& ScriptHostOfWorld() { return host_; }

    int32_t ShiftX = 0;
    int32_t ShiftY = 0;
    uint8_t TransitionKind = 0;
    std::unique_ptr<tlevel> LevelMap;   // on screen; none before the first level
    std::unique_ptr<tlevel> PendingMap; // waiting for SwitchLevel
    tobj* Player = nullptr;             // moved to the arrival point of a teleport, if still alive
    std::string MusicName;
    TLevelInfo Info;
    tvarlist Vars;
    tobjlist Objects;
    std::string TilesetName;
    int32_t TeleportX = 0;
    int32_t TeleportY = 0;
    bool TeleportPending = false;

private:
    struct TileEdit {
        int32_t layer, col, row, tile;
    };

    void RunInit();
    void SetParams();
    bool ReadLevelFiles(std::unique_ptr<tlevel>& map, std::vector<MapStaticTile>& statics,
                        std::unique_ptr<TTileSet>& tiles);
    void QueueStaticImages(const std::vector<MapStaticTile>& statics);
    void StartMusic();
    void ClearTheWay();
    bool PlayerAlive() const;

    tStuff* archive_;
    std::unique_ptr<ScriptMembers> members_;
    ScriptHost host_;
    std::vector<std::string> params_;
    std::unique_ptr<TTileSet> pendingTiles_; // the pending level's tile set when its name differs
    std::vector<TileEdit> loadEdits_;        // tile edits of the level script now loading
    bool loading_ = false;
    // The additions the pending level's script queued: a later load in the same step drops them.
    size_t pendingQueuedFrom_ = 0;
    size_t pendingQueuedTo_ = 0;
    bool switching_ = false;
};

} // namespace tarvek
