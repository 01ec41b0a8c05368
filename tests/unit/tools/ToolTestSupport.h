#pragma once
// Shared by the content tool tests: a scratch folder removed afterwards, and running a built tool.

#include "Png.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarvek {

class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvek-tools-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool ok() const { return !path_.empty(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct ToolRun {
    int status = -1;
    std::string output; // stdout and stderr together
};

// Runs build/tools/<tool> with the arguments (each quoted for the shell).
inline ToolRun RunTool(const std::string& tool, std::initializer_list<std::string> args)
{
    std::string command = "'" TARVEK_BINARY_DIR "/tools/" + tool + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A w x h picture whose pixels are given by colour(x, y) -> {r, g, b, a}.
template <typename Colour> RgbaImage MakeRgba(int w, int h, Colour colour)
{
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = colour(x, y);
            uint8_t* p = image.pixel(x, y);
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<uint8_t>(c[i]);
        }
    return image;
}

} // namespace tarvek
