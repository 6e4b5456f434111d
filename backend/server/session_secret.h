#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace backend::server {

// The secret that signs session tickets, never built in and never logged: `fromEnvironment` when set,
// else the text of `file`, which is created on first start with 32 random bytes (as hexadecimal
// digits) and made readable by its owner only. Throws std::runtime_error naming the file, or saying
// why the secret is refused (shorter than 32 characters).
std::string LoadSessionSecret(const std::optional<std::string>& fromEnvironment,
                              const std::filesystem::path& file);

}  // namespace backend::server
