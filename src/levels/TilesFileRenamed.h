#pragma once
// The tile-file reader (levels/TilesFile.h) and the tile table (world/TTileSet.h) both name their
// list limits kMaxFrames, kMaxCutList and kMaxReplaceList. Including the reader through this
// header, before anything includes the table, renames the reader's limits to kTilesFile... so
// that one file can use both.

#define kMaxFrames kTilesFileMaxFrames
#define kMaxCutList kTilesFileMaxCutList
#define kMaxReplaceList kTilesFileMaxReplaceList
#include "levels/TilesFile.h"
#undef kMaxFrames
#undef kMaxCutList
#undef kMaxReplaceList
