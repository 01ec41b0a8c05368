#pragma once
// A fault in a text source read by a content tool: the file, the line (1-based; 0 when the
// fault is the file as a whole) and what is wrong.

#include <string>

namespace tarvek {

struct SourceError {
    std::string file;
    int line = 0;
    std::string message;

    std::string text() const
    {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
    }
};

} // namespace tarvek
