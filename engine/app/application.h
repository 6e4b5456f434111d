#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application as the platform sees it: what it is called, where it keeps the player's files, the
// device it runs on, and the requests it makes of the system.
namespace Application {

// As built: the product's name and its version ("0.1.0").
std::string ProductName();
std::string Version();

// This device's identifier, kept as "device_id" in the player's data folder (engine::DataDirectory) so
// that it stays the same from run to run, written durably (a temporary file, synced, renamed over).
// When the file is missing or cannot be used (unreadable, empty, not an identifier, a folder), that is
// logged, whatever stood there is moved aside under a name with the time, and the identifier is the
// one the recovery finds, else a new random one. If it cannot be stored, that is logged and this run
// keeps it.
std::string DeviceUniqueIdentifier();
// Where a lost identifier is looked for: the game's local store knows the account it belonged to.
void SetDeviceIdentifierRecovery(std::function<std::optional<std::string>()> recovery);

float ScreenDpi();

// Hands a web address to the system's opener. Only http and https addresses without spaces or control
// characters are opened; anything else is logged and refused. Returns whether it was handed on.
bool OpenURL(const std::string& url);
// Replaces how addresses are opened (tests and headless runs record them instead).
void SetUrlOpener(std::function<bool(const std::string& url)> opener);

// Asks the main loop to end after the current frame. A status other than 0 says the application failed
// (it could not start); the first such status is the one the process exits with.
void Quit(int exitStatus = 0);
bool IsQuitRequested();
int ExitStatus();

}  // namespace Application

// A random version-4 identifier in its usual text form (8-4-4-4-12 lower-case hexadecimal digits).
std::string NewUuid();
bool IsUuid(std::string_view text);

}  // namespace engine
