#include "engine/core/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeThenTheHomeFolderAndTheOverrideWins) {
    struct Case {
        const char* name;
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/var/lib/players", "/var/lib/players/thaw"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/tester/.local/share/thaw"},
        {"XDG_DATA_HOME empty", "", "/home/tester/.local/share/thaw"},
        {"XDG_DATA_HOME relative, which XDG says to ignore", "data", "/home/tester/.local/share/thaw"},
    };
    ScopedEnvironment home("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(engine::DataDirectory(), c.expected);
        engine::SetDataDirectoryOverride("/tmp/thaw-test");
        EXPECT_EQ(engine::DataDirectory(), "/tmp/thaw-test");
        engine::SetDataDirectoryOverride({});
        EXPECT_EQ(engine::DataDirectory(), c.expected);
    }
}

}  // namespace
