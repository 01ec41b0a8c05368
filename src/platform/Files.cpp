#include "platform/Files.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tarvek {

namespace {
fs::path gDataDir = ".";
fs::path gSaveDir;
bool gSaveDirReady = false;

std::vector<std::string_view> Components(std::string_view name)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

fs::path DefaultSaveDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "tarvek";
    if (const char* home = std::getenv("HOME"); home && home[0])
        return fs::path(home) / ".local" / "share" / "tarvek";
    return fs::current_path() / "saves";
}
}

void SetDataDir(const fs::path& dir) { gDataDir = dir; }
const fs::path& DataDir() { return gDataDir; }

bool IsSafeRelativeName(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    for (std::string_view part : Components(name))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

bool IsPlainFileName(std::string_view name)
{
    return IsSafeRelativeName(name) && name.find_first_of("/\\") == std::string_view::npos;
}

std::optional<fs::path> ResolveIn(const fs::path& dir, std::string_view name)
{
    if (!IsSafeRelativeName(name))
        return std::nullopt;
    fs::path current = dir;
    std::error_code ec;
    for (std::string_view part : Components(name)) {
        fs::path exact = current / std::string(part);
        if (fs::exists(fs::symlink_status(exact, ec))) {
            current = exact;
            continue;
        }
        bool found = false;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (EqualsIgnoreCase(it->path().filename().string(), part)) {
                current = it->path();
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    if (!fs::is_regular_file(current, ec))
        return std::nullopt;
    return current;
}

std::optional<fs::path> ResolveDataPath(std::string_view name) { return ResolveIn(gDataDir, name); }

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadDataFile(std::string_view name)
{
    auto path = ResolveDataPath(name);
    if (!path)
        return std::nullopt;
    return ReadWholeFile(*path);
}

void SetSaveDir(const fs::path& dir)
{
    gSaveDir = dir;
    gSaveDirReady = false;
}

const fs::path& SaveDir()
{
    if (gSaveDir.empty())
        gSaveDir = DefaultSaveDir();
    if (!gSaveDirReady) {
        std::error_code ec;
        fs::create_directories(gSaveDir, ec);
        gSaveDirReady = true;
    }
    return gSaveDir;
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes)
{
    fs::path temp = path;
    temp += ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok)
        fs::rename(temp, path, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool MatchMask(std::string_view name, std::string_view mask)
{
    // Iterative '*' matching with one backtrack point: linear enough for file names.
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

std::vector<std::string> ListFiles(const fs::path& dir, std::string_view mask)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !it->is_regular_file(ec))
            continue;
        if (MatchMask(name, mask))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
    });
    return names;
}

} // namespace tarvek
