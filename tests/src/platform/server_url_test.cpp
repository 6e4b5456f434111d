#include "platform/server_url.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets one environment variable for a scope, and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { before_ ? ::setenv(name_, before_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

TEST(ServerUrlTest, ReadsTheAddressesAnOperatorGivesAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* origin;  // nullptr: refused
        const char* basePath;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
        {"http://localhost", "http://localhost:80", ""},
        {"https://play.example.com/thaw/", "https://play.example.com:443", "/thaw"},
        {"http://[::1]:9000/", "http://[::1]:9000", ""},
        {"127.0.0.1:8080", nullptr, ""},
        {"ftp://example.com", nullptr, ""},
        {"http://", nullptr, ""},
        {"http://host:0", nullptr, ""},
        {"http://host:70000", nullptr, ""},
        {"http://host:80x", nullptr, ""},
        {"http://host:", nullptr, ""},
        {"http://user:secret@host", nullptr, ""},
        {"http://host/path?query", nullptr, ""},
    };
    for (const Case& expected : cases) {
        const ServerUrlParse parse = ParseServerUrl(expected.text);
        if (expected.origin == nullptr) {
            EXPECT_FALSE(parse.url) << expected.text;
            EXPECT_NE(parse.error.find(expected.text), std::string::npos) << parse.error;
            continue;
        }
        ASSERT_TRUE(parse.url) << expected.text << ": " << parse.error;
        EXPECT_EQ(parse.url->Origin(), expected.origin) << expected.text;
        EXPECT_EQ(parse.url->basePath, expected.basePath) << expected.text;
    }
}

TEST(ServerUrlTest, TheCommandLineWinsOverTheEnvironmentAndNeitherMeansTheEmbeddedBackend) {
    {
        ScopedEnvironment unset("THAW_SERVER", nullptr);
        const ServerUrlParse none = ChosenServer(std::nullopt);
        EXPECT_FALSE(none.url);
        EXPECT_EQ(none.error, "");
    }
    ScopedEnvironment set("THAW_SERVER", "http://from-environment:1");
    EXPECT_EQ(ChosenServer(std::nullopt).url->host, "from-environment");
    EXPECT_EQ(ChosenServer(std::string("http://from-command-line:2")).url->host, "from-command-line");
    ScopedEnvironment bad("THAW_SERVER", "from-environment");
    EXPECT_EQ(ChosenServer(std::nullopt).error.rfind("THAW_SERVER: ", 0), 0u);
}

}  // namespace
