#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets the locale variables for one test (unset unless given) and puts back what was there before.
class ScopedLocaleEnvironment {
public:
    explicit ScopedLocaleEnvironment(const std::map<std::string, std::string>& values = {}) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ScopedLocaleEnvironment(const std::string& name, const std::string& value)
        : ScopedLocaleEnvironment(std::map<std::string, std::string>{{name, value}}) {}
    ~ScopedLocaleEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
    ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

private:
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved;
};
