// tarvek-monster: monster files between their readable text form and the game's ".monster".

#include "MonsterSource.h"
#include "ToolCommand.h"
#include "actors/monsters/MonsterFile.h"
#include "platform/Files.h"

#include <string>

namespace tarvek {

namespace {

// The command names here must match the table in main, since nothing ties the two together.
const char kUsage[] =
    "usage: tarvek-monster compile SRC.txt OUT.monster\n"
    "       tarvek-monster decompile IN.monster OUT.txt\n"
    "\n"
    "compile     builds a monster file from its text source (one field a line, by name)\n"
    "decompile   writes the text source of a monster file the game would load\n"
    "\n"
    "The text format is described in tools/tarvek-monster/README.md.\n";

// Callers return its result directly as the exit status of the command.
int problem(const std::string& text) { return ToolProblem("tarvek-monster", text); }

// Nothing is written until the source has compiled and its bytes have been read back, so a
// rejected source leaves an existing output file as it was.
int compile(const ToolCall& call)
{
    const std::string& in = call.in;
    const std::string& out = call.out;
    std::string text;
    if (!ReadTextFile(in, text))
        return problem(in + ": cannot read");
    std::string error;
    const auto def = CompileMonster(text, error);
    // error already starts with its line number, so a bare colon joins the two: "bat.txt" and "12:
    // problem" give "bat.txt:12: problem".
    if (!def)
        return problem(in + ":" + error);
    const auto bytes = WriteMonsterFile(*def);
    // What the game would refuse (a sprite or sound name with a path) is refused here too.
    if (!ReadMonsterFile(bytes, in))
        return problem(in + ": the game would refuse this monster (names must be plain file names)");
    if (!WriteFileAtomic(out, bytes))
        return problem(out + ": cannot write");
    return 0;
}

// Goes through ReadMonsterFile, the same reader that compile uses for its final check, so whatever
// compile accepts can be opened here again.
int decompile(const ToolCall& call)
{
    const std::string& in = call.in;
    const std::string& out = call.out;
    auto bytes = ReadWholeFile(in);
    if (!bytes)
        return problem(in + ": cannot read");
    const auto def = ReadMonsterFile(*bytes, in);
    if (!def)
        return problem(in + ": not a monster file the game loads (run the game with --log for the reason)");
    if (!WriteTextFile(out, DecompileMonster(*def)))
        return problem(out + ": cannot write");
    return 0;
}

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    static const ToolCommand commands[] = {
        {"compile", compile},
        {"decompile", decompile},
    };
    return RunToolCommands(argc, argv, "tarvek-monster", kUsage, commands);
}
