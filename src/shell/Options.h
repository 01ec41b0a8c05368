#pragma once
// The command line: engine options are --name or --name=value (or --name value) before an
// optional bare "--"; every other argument reaches the level scripts as param1, param2, ...

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvek {

struct ProgramOptions {
    bool window = false;     // windowed play; missing files are reported
    bool noMusic = false;
    bool noSound = false;
    std::string dataDir;     // empty: the data beside the program or the installed share folder
    std::string saveDir;     // empty: $XDG_DATA_HOME/tarvek
    int scale = 0;           // 0: the settings file's scale
    std::string settings;    // empty: $XDG_CONFIG_HOME/tarvek/settings.ini (none in headless runs)
    std::optional<uint64_t> seed;
    bool headless = false;
    std::string script;
    std::string record;
    std::string shotDir;     // empty: shots go in the working folder
    uint32_t timeoutMs = 600000;
    bool log = false;
    bool force555 = false;
    bool help = false;
    std::vector<std::string> params; // at most 255 characters each
};

struct ParsedOptions {
    ProgramOptions options;
    std::string error; // empty when the command line is good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* OptionsHelp();

} // namespace tarvek
