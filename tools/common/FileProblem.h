#pragma once
// Tool messages name the file first, then what is wrong with it.

#include "platform/Files.h"

#include <filesystem>
#include <string>

namespace tarvek {

inline std::string FileProblem(const std::filesystem::path& path, const std::string& problem)
{
    return path.string() + ": " + problem;
}

// Reads a whole file and hands its bytes to decode(bytes, error); the file's name is put in
// front of any error.
template <typename Decode> auto DecodeFile(const std::filesystem::path& path, std::string& error, Decode decode)
{
    using Result = decltype(decode(std::span<const uint8_t>(), error));
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        error = FileProblem(path, "cannot read the file");
        return Result();
    }
    Result result = decode(std::span<const uint8_t>(*bytes), error);
    if (!result)
        error = FileProblem(path, error);
    return result;
}

} // namespace tarvek
