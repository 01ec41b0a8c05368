/*
 * Carries out the pack, list and extract commands. RunStuffTool picks one by the first argument
 * and hands it the rest; the returned number is 0 for success, 1 when the work failed and 2 for
 * wrong usage. Pack reads all its inputs into memory before it writes the archive, so an input
 * that cannot be read stops it before the output is touched. Extract sends its members one at a
 * time through ExtractOne, and a failure there changes the result but does not stop the others.
 */
#include "StuffTool.h"

#include "StuffWriter.h"
#include "media/Stuff.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

namespace tarvek {

namespace {

constexpr const char* Usage =
    "usage: tarvek-stuff pack OUT.stuff DIR|FILE...\n"
    "       tarvek-stuff list ARCHIVE.stuff\n"
    "       tarvek-stuff extract ARCHIVE.stuff [NAME...] [-C DIR]\n"
    "\n"
    "pack     writes the files given, and the files in each folder given (sorted by name),\n"
    "         as members named after the files; names must be at most 32 bytes and must not\n"
    "         differ only in letter case\n"
    "list     prints each member's name (bytes other than printable ASCII as \\xHH, a\n"
    "         backslash as \\\\), size and offset\n"
    "extract  writes the members named (letter case ignored), or all of them, into DIR\n"
    "         (default: the current folder); members with names pack would refuse are not\n"
    "         written\n";

// Only the last part of the path becomes the member name, so files from different folders can end
// up with the same one.
bool AddFile(const fs::path& file, std::vector<StuffEntry>& members, std::ostream& err)
{
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        err << "tarvek-stuff: cannot read " << ShownName(file.string()) << "\n";
        return false;
    }
    members.push_back({file.filename().string(), std::move(*bytes)});
    return true;
}

// Compares the files themselves, so two spellings of one path match. An error, such as an output
// that does not exist yet, counts as "not the same".
bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

int Pack(std::span<const std::string> args, std::ostream& err)
{
    if (args.size() < 2) {
        err << "tarvek-stuff: pack needs an output archive and at least one folder or file\n" << Usage;
        return 2;
    }
    const fs::path outPath = args[0];
    std::vector<StuffEntry> members;
    for (const auto& arg : args.subspan(1)) {
        const fs::path input = arg;
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(input, ec)) {
                const std::string name = entry.path().filename().string();
                // Comes before the folder test, so hidden folders are skipped too instead of
                // stopping the pack. A dot file named directly on the command line is still
                // packed.
                if (name.starts_with("."))
                    continue;
                if (entry.is_directory(ec)) {
                    err << "tarvek-stuff: " << entry.path().string() << ": archives hold no folders\n";
                    return 1;
                }
                // The archive may be written into the folder being packed; without this, a second
                // run would pack the previous archive into the new one.
                if (!SameFile(entry.path(), outPath))
                    files.push_back(entry.path());
            }
            // A folder that cannot be opened gives a loop with no turns and ec set, which must not
            // pass for an empty folder.
            if (ec) {
                err << "tarvek-stuff: cannot list " << input.string() << ": " << ec.message() << "\n";
                return 1;
            }
            // Directory order is unspecified, so sorting keeps the member order repeatable. It
            // applies within one folder; the arguments keep the order they were given in.
            std::sort(files.begin(), files.end(),
                      [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
            for (const auto& file : files)
                if (!AddFile(file, members, err))
                    return 1;
        } else if (fs::is_regular_file(input, ec)) {
            if (!AddFile(input, members, err))
                return 1;
        } else {
            err << "tarvek-stuff: " << arg << ": no such file or folder\n";
            return 1;
        }
    }
    std::string error;
    if (!WriteStuffFile(outPath, members, error)) {
        err << "tarvek-stuff: " << error << "\n";
        return 1;
    }
    return 0;
}

int List(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "tarvek-stuff: list needs exactly one archive\n" << Usage;
        return 2;
    }
    auto archive = tStuff::Open(args[0]);
    if (!archive) {
        err << "tarvek-stuff: " << args[0] << ": not a readable stuff archive\n";
        return 1;
    }
    bool damaged = false;
    for (const auto& member : archive->Members()) {
        char line[256];
        std::snprintf(line, sizeof line, "%-32s %10d %10d%s\n", ShownName(member.name).c_str(), member.size, member.offset,
                      member.readable ? "" : "  (outside the file)");
        out << line;
        // A member outside the file is still listed, but one is enough to make the result 1.
        damaged = damaged || !member.readable;
    }
    return damaged ? 1 : 0;
}

bool ExtractOne(tStuff& archive, const std::string& request, const fs::path& dir, std::ostream& err)
{
    // Has to come first: the calls below work on the member it selects.
    if (!archive.FindMember(request)) {
        err << "tarvek-stuff: no member \"" << ShownName(request) << "\"\n";
        return false;
    }
    // The file gets the name stored in the archive, not the one requested, so the letter case may
    // differ from what was typed.
    const StuffMember& member = *archive.CurrentEntry();
    // The name comes from the archive: only a name pack would take, so it stays a file inside dir.
    if (std::string problem = StuffNameProblem(member.name); !problem.empty()) {
        err << "tarvek-stuff: " << problem << "; not extracted\n";
        return false;
    }
    if (!WriteFileAtomic(dir / member.name, archive.CurrentMember())) {
        err << "tarvek-stuff: cannot write " << ShownName((dir / member.name).string()) << "\n";
        return false;
    }
    return true;
}

int Extract(std::span<const std::string> args, std::ostream& err)
{
    fs::path dir = ".";
    std::string archivePath;
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        // May stand anywhere among the arguments; the increment below steps over its folder, and
        // the last -C wins. The first other argument is the archive, the rest are member names.
        if (args[i] == "-C") {
            if (i + 1 == args.size()) {
                err << "tarvek-stuff: -C needs a folder\n";
                return 2;
            }
            dir = args[++i];
        } else if (archivePath.empty()) {
            archivePath = args[i];
        } else {
            names.push_back(args[i]);
        }
    }
    if (archivePath.empty()) {
        err << "tarvek-stuff: extract needs an archive\n" << Usage;
        return 2;
    }
    auto archive = tStuff::Open(archivePath);
    if (!archive) {
        err << "tarvek-stuff: " << archivePath << ": not a readable stuff archive\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Tests the outcome instead of the error from the call above, so a folder that was already
    // there is accepted and a plain file of that name is not.
    if (!fs::is_directory(dir, ec)) {
        err << "tarvek-stuff: cannot make folder " << dir.string() << "\n";
        return 1;
    }
    bool ok = true;
    const auto& members = archive->Members();
    if (names.empty()) {
        for (size_t i = 0; i < members.size(); ++i) {
            const auto& member = members[i];
            if (!member.readable) {
                err << "tarvek-stuff: member \"" << ShownName(member.name) << "\" lies outside the file; not extracted\n";
                ok = false;
                continue;
            }
            // The game only ever sees the first of names that differ in letter case.
            auto first = std::find_if(members.begin(), members.begin() + static_cast<ptrdiff_t>(i), [&](const StuffMember& m) {
                // Looks only at members before this one, and an unreadable one hides nothing. With
                // "A.TXT" then "a.txt", the second is reported and skipped.
                return m.readable && StuffNamesEqual(m.name, member.name);
            });
            // The end of the searched range means no match. A hidden member leaves ok as it was,
            // unlike an unreadable one.
            if (first != members.begin() + static_cast<ptrdiff_t>(i)) {
                err << "tarvek-stuff: member \"" << ShownName(member.name) << "\" is hidden by \""
                    << ShownName(first->name) << "\"; not extracted\n";
                continue;
            }
            // The call stands left of && so that it still runs after an earlier failure; swapped,
            // the first failure would skip the remaining members.
            ok = ExtractOne(*archive, member.name, dir, err) && ok;
        }
    } else {
        for (const auto& name : names)
            ok = ExtractOne(*archive, name, dir, err) && ok;
    }
    return ok ? 0 : 1;
}

}

int RunStuffTool(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    // Checked before anything else, so "pack a b -h" prints the usage to out, returns 0 and packs
    // nothing.
    if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
        out << Usage;
        return 0;
    }
    if (args.empty()) {
        err << Usage;
        return 2;
    }
    const std::string& command = args[0];
    // subspan(1) needs at least one argument, which the test above ensures.
    const auto rest = args.subspan(1);
    if (command == "pack")
        return Pack(rest, err);
    if (command == "list")
        return List(rest, out, err);
    if (command == "extract")
        return Extract(rest, err);
    err << "tarvek-stuff: unknown command \"" << command << "\"\n" << Usage;
    return 2;
}

} // namespace tarvek
