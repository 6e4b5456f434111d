#include "engine/app/application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/data_directory.h"
#include "engine/core/durable_file.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

struct State {
    std::optional<std::string> deviceId;
    std::filesystem::path deviceIdDirectory;
    std::function<bool(const std::string&)> urlOpener;
    std::function<std::optional<std::string>()> recovery;
    bool quitRequested = false;
    int exitStatus = 0;
};

State& AppState() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Opens the address with the desktop's opener. The address is one argument of the opener, never part of
// a command line, so nothing in it is interpreted. The opener runs detached: a middle process starts it
// and ends at once, so no finished child is left behind.
bool OpenWithDesktop(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsOpenableUrl(const std::string& url) {
    const std::string lower = Lower(url.substr(0, 8));
    const std::size_t schemeLength = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

}  // namespace

std::string Application::ProductName() { return THAW_PRODUCT_NAME; }
std::string Application::Version() { return THAW_VERSION; }

namespace {

// Why the stored identifier cannot be used, or none when it can: `id` then holds it.
std::optional<std::string> ReadDeviceIdentifier(const std::filesystem::path& file, std::string& id) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return "it is missing";
    if (status.type() == std::filesystem::file_type::directory) return "it is a folder";
    std::ifstream in{file, std::ios::binary};
    if (!in) return "it cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    id = Trimmed(text.str());
    if (id.empty()) return "it is empty";
    if (!IsUuid(id)) return "it holds no identifier";
    return std::nullopt;
}

}  // namespace

std::string Application::DeviceUniqueIdentifier() {
    State& state = AppState();
    const std::filesystem::path directory = DataDirectory();
    if (state.deviceId && state.deviceIdDirectory == directory) return *state.deviceId;

    const std::filesystem::path file = directory / "device_id";
    std::string id;
    const std::optional<std::string> fault = ReadDeviceIdentifier(file, id);
    if (!fault) {
        state.deviceId = id;
        state.deviceIdDirectory = directory;
        return id;
    }
    std::string account = "The device identifier in " + file.string() + " cannot be used: " + *fault;
    // Whatever stands there is kept, under a name of its own, and the path is free for the identifier.
    if (*fault != "it is missing") {
        std::error_code error;
        const std::filesystem::path aside = MoveAside(file, error);
        account += aside.empty() ? " (and it cannot be moved aside: " + error.message() + ")"
                                 : " (it is kept as " + aside.string() + ")";
    }
    const std::optional<std::string> recovered = state.recovery ? state.recovery() : std::nullopt;
    if (recovered) {
        id = *recovered;
        Log::Error(account +
                   "; the identifier of the account last played on this device is recovered: " + id + ".");
    } else {
        id = NewUuid();
        const std::string message =
            account +
            "; no earlier account is known on this device, so a new identifier starts a new account: " + id +
            ".";
        // The first start of a device is no fault, but it is never silent either.
        if (*fault == "it is missing")
            Log::Info(message);
        else
            Log::Error(message);
    }
    if (const std::error_code error = WriteFileDurably(file, id + "\n"))
        Log::Error("The device identifier cannot be stored in " + file.string() + " (" + error.message() +
                   "); this run keeps it, the next start looks for it again.");
    state.deviceId = id;
    state.deviceIdDirectory = directory;
    return id;
}

void Application::SetDeviceIdentifierRecovery(std::function<std::optional<std::string>()> recovery) {
    AppState().recovery = std::move(recovery);
}

float Application::ScreenDpi() { return Screen::Dpi(); }

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("The address \"" + url + "\" is not opened: only http and https addresses are.");
        return false;
    }
    const auto& opener = AppState().urlOpener;
    return opener ? opener(url) : OpenWithDesktop(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string& url)> opener) {
    AppState().urlOpener = std::move(opener);
}

void Application::Quit(int exitStatus) {
    AppState().quitRequested = true;
    if (AppState().exitStatus == 0) AppState().exitStatus = exitStatus;
}
int Application::ExitStatus() { return AppState().exitStatus; }
bool Application::IsQuitRequested() { return AppState().quitRequested; }

std::string NewUuid() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const unsigned int word = device();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // Version 4: random.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // The standard variant.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (text[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace engine
