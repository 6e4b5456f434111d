/*
 * Supplies the secret that session tickets are signed with. LoadSessionSecret prefers the
 * environment and otherwise reads a file, which it first creates with random digits if there is
 * none. Either way the secret must pass the same length check, and failures are thrown as
 * exceptions that stop the server from starting.
 */
#include "backend/server/session_secret.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace backend::server {

namespace {

constexpr std::size_t kMinimumLength = 32;

// Drops the line end that CreateSecretFile or a text editor leaves, which is not part of the
// secret. Spaces at the front stay.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// `where` is the variable or file to name in the message; the secret itself is never put there.
std::string Checked(std::string secret, const std::string& where) {
    if (secret.size() < kMinimumLength) {
        throw std::runtime_error(where + ": the session secret must be at least " +
                                 std::to_string(kMinimumLength) + " characters long");
    }
    return secret;
}

// Writes a fresh secret to `file`, unless another server starting on the same folder got there first.
void CreateSecretFile(const std::filesystem::path& file) {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the session secret");
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        // High half first: the byte 0xAF becomes "af", and 32 bytes become 64 digits, twice the
        // minimum.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    hex += '\n';
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // O_EXCL makes the call fail when the file already exists, so an existing secret is never
    // overwritten. Mode 0600 keeps other users from reading it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        // Not a failure: the digits made here are dropped and LoadSessionSecret reads the file
        // that is there.
        if (errno == EEXIST) return;
        throw std::runtime_error(file.string() +
                                 ": cannot create the session secret: " + std::strerror(errno));
    }
    // The fsync puts the secret on disk before any ticket is signed with it.
    const bool written =
        ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) throw std::runtime_error(file.string() + ": cannot write the session secret");
}

}  // namespace

std::string LoadSessionSecret(const std::optional<std::string>& fromEnvironment,
                              const std::filesystem::path& file) {
    // The variable is used exactly as set, without trimming; an empty one counts as unset.
    if (fromEnvironment && !fromEnvironment->empty()) return Checked(*fromEnvironment, "THAW_BACKEND_SECRET");
    // Created only when missing, so a restart keeps the secret and earlier tickets still match it.
    if (!std::filesystem::exists(file)) CreateSecretFile(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the session secret");
    std::ostringstream text;
    text << in.rdbuf();
    return Checked(Trimmed(text.str()), file.string());
}

}  // namespace backend::server
