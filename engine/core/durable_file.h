#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Writes `text` as `file` so that it survives a crash or a power cut whole or not at all: written to a
// temporary file beside it, synced, renamed over it, and the folder synced. The folder is created when
// missing. Returns what failed, if anything; `file` is then as it was.
std::error_code WriteFileDurably(const std::filesystem::path& file, std::string_view text);

// `file` with the time put before its extension, "backend.sqlite3" -> "backend.20261225T024543Z.sqlite3":
// the name a file gets when it is moved aside, so that the next one moved aside never overwrites it.
std::filesystem::path NameWithTime(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point time);

// NameWithTime(file, now), or that name with a counter ("...Z-2.json") when a file of that name exists.
std::filesystem::path FreeNameWithTime(const std::filesystem::path& file);

// Renames `path` (a file or a folder) to NameWithTime(path, now), or to that name with a counter when it is
// taken. Returns where it went, or an empty path (and `error`) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error);

}  // namespace engine
