// tarvek-item: item files between their readable text form and the game's tagged ".itm".

#include "ItemSource.h"
#include "ToolCommand.h"
#include "items/ItemFile.h"
#include "platform/Files.h"

#include <string>

namespace tarvek {

namespace {

const char kUsage[] =
    "usage: tarvek-item compile SRC.txt OUT.itm\n"
    "       tarvek-item decompile IN.itm OUT.txt\n"
    "\n"
    "compile     builds an item file from its text source (one field a line, by name)\n"
    "decompile   writes the text source of an item file; what the game would refuse or\n"
    "            change in it is said on stderr\n"
    "\n"
    "The text format is described in tools/tarvek-item/README.md.\n";

int problem(const std::string& text) { return ToolProblem("tarvek-item", text); }

// Nothing is written until the source has both parsed and encoded, so a fault in either step
// leaves an existing OUT file as it was.
int compile(const ToolCall& call)
{
    const std::string& in = call.in;
    const std::string& out = call.out;
    std::string text;
    if (!ReadTextFile(in, text))
        return problem(in + ": cannot read");
    TItemRecord record;
    SourceError error;
    // The parser is given the file name for its faults, so this message goes out without the "in:
    // " prefix that the others add.
    if (!ParseItemSource(text, in, record, error))
        return problem(error.text());
    std::vector<uint8_t> bytes;
    std::string fault;
    if (!WriteItemFile(record, bytes, fault))
        return problem(in + ": " + fault);
    if (!WriteFileAtomic(out, bytes))
        return problem(out + ": cannot write");
    return 0;
}

// Unlike compile, this is lenient: once the bytes are recognised as an item file, every later
// finding is a warning, and the text is still written with exit status 0.
int decompile(const ToolCall& call)
{
    const std::string& in = call.in;
    const std::string& out = call.out;
    auto bytes = ReadWholeFile(in);
    if (!bytes)
        return problem(in + ": cannot read");
    TItemRecord record;
    ItemFileReport report;
    if (!DecodeItemFile(*bytes, record, report))
        return problem(in + ": not an item file (it must start with \"itemfile\" and the byte 16)");
    auto warn = [&](const std::string& text) { ToolWarning("tarvek-item", in, text); };
    for (const std::string& note : report.notes)
        warn(note + "; the field keeps its default");
    // Damage is reported first because a damaged file has usually stopped short too; the else
    // keeps one cause from giving two warnings.
    if (report.damaged)
        warn("damaged after field " + std::to_string(report.fieldsRead));
    else if (report.fieldsRead < kItemFileFields)
        warn("stops after field " + std::to_string(report.fieldsRead) + " of " + std::to_string(kItemFileFields));
    // An empty string means the game accepts the item.
    if (const std::string refusal = ItemRefusal(record); !refusal.empty())
        warn("the game refuses this item: " + refusal);
    // These are separate from the game's refusal: a record may decode well and still have no text
    // that compile would take back.
    for (const std::string& source : SourceProblems(record))
        warn("compiling the text back will refuse it: " + source);
    if (!WriteTextFile(out, FormatItemSource(record)))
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
    return RunToolCommands(argc, argv, "tarvek-item", kUsage, commands);
}
