#pragma once

#include <filesystem>

namespace engine {

// The folder where this device keeps the player's files (the embedded backend's store, the device id,
// achievements, analytics): `$XDG_DATA_HOME/thaw/` when that variable holds an absolute path, else
// `~/.local/share/thaw/`. The folder is not created here; whoever writes into it creates it.
std::filesystem::path DataDirectory();

// Tests and tools point every later DataDirectory() at `path`; an empty path goes back to the default.
void SetDataDirectoryOverride(std::filesystem::path path);

}  // namespace engine
