// The name checks of the data and save folders: whatever name they accept must stay inside its
// folder, read as a plain path or resolved against a real folder that holds links leading out.
#include "media/Stuff.h"
#include "platform/Files.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <unistd.h>

using namespace tarvek;

namespace {

// data/ holds a file, a folder with a file, a link to each inside, and links leading out to
// outside/.
struct Folders {
    fs::path root, data, realData;

    Folders()
    {
        root = fs::temp_directory_path() / ("tarvek-fuzz-names-" + std::to_string(::getpid()));
        data = root / "data";
        fs::remove_all(root);
        fs::create_directories(data / "Art16");
        fs::create_directories(root / "outside");
        std::ofstream(data / "game.cfg") << "1";
        std::ofstream(data / "Art16" / "letter.vsp") << "2";
        std::ofstream(root / "outside" / "secret") << "3";
        std::ofstream(root / "secret") << "4";
        fs::create_symlink("game.cfg", data / "alias.cfg");
        fs::create_symlink("../game.cfg", data / "Art16" / "up.cfg");
        fs::create_symlink("../outside/secret", data / "out.lvl");
        fs::create_symlink(root / "outside", data / "Music");
        fs::create_symlink("..", data / "Parent");
        realData = fs::canonical(data);
    }
    ~Folders() { fs::remove_all(root); }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
};

bool Inside(const fs::path& dir, const fs::path& path)
{
    auto [d, p] = std::mismatch(dir.begin(), dir.end(), path.begin(), path.end());
    return d == dir.end() && p != path.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Folders folders;
    if (size > 256)
        return 0;
    const std::string_view name(reinterpret_cast<const char*>(data), size);

    const bool safe = IsSafeRelativeName(name);
    const bool plain = IsPlainFileName(name);
    const bool loose = IsLooseOverrideName(name);
    if ((plain && !safe) || (loose && !plain))
        std::abort();
    if (safe) {
        // Taken as a path (backslashes as separators), it stays below the folder.
        std::string path(name);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        const fs::path joined = (fs::path("/base") / path).lexically_normal();
        if (!Inside("/base", joined))
            std::abort();
        if (plain && joined.parent_path() != "/base")
            std::abort();
    }
    if (auto resolved = ResolveIn(folders.data, name)) {
        if (!safe)
            std::abort();
        std::error_code ec;
        const fs::path real = fs::canonical(*resolved, ec);
        if (ec || !Inside(folders.realData, real) || !fs::is_regular_file(real, ec))
            std::abort();
    }
    return 0;
}
