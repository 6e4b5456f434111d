#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend::testing {

// The secret the tests give the server, so that they can sign tickets of their own.
inline constexpr const char* kTestSecret = "a test secret, long enough to sign session tickets";

// One answer of the server: its status and its JSON body (null when the body is not JSON).
struct Reply {
    int status = 0;
    nlohmann::json body;

    std::string ErrorCode() const;
};

// POSTs `body` as it stands (any bytes) to `path` on 127.0.0.1:`port`, with `ticket` as the bearer when not
// empty; a reply of status 0 when none came.
Reply PostTo(int port, const std::string& path, const std::string& body, const std::string& ticket = "");
Reply GetFrom(int port, const std::string& path);

// A real thaw-backend process: `serve` on a free loopback port, with its data folder, its store (the
// test's PostgreSQL database on the "postgres/" pass) and the test secret. Its request log goes to a
// file the test can read. Killed when the object goes.
class BackendProcess {
public:
    // `postgres`: the settings of a database to serve from; empty for SQLite in `dataFolder`.
    BackendProcess(std::filesystem::path dataFolder, std::string postgres,
                   std::vector<std::string> extraArguments = {});
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // Starts the process and waits until it listens; false (with the reason in `Failure`) if it exits.
    bool Start();
    // SIGKILL, as a crash or an operator's kill -9: no request in progress gets to finish.
    void Kill();
    // SIGTERM; the exit status.
    int Stop();

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    const std::string& Failure() const { return failure_; }
    // Everything the server has logged so far.
    std::string Log() const;
    // The log once it holds `text`, or as it stands after a 30 s guard: the server writes a request's
    // line once the reply is out, so the line of the last reply may trail it.
    std::string LogOnceItHolds(const std::string& text) const;

    // POSTs `body` as it stands (any bytes) to `path`, with `ticket` as the bearer when not empty.
    Reply Post(const std::string& path, const std::string& body, const std::string& ticket = "") const;
    Reply Post(const std::string& path, const nlohmann::json& body, const std::string& ticket = "") const;
    Reply Get(const std::string& path) const;

private:
    std::filesystem::path dataFolder_;
    std::string postgres_;
    std::vector<std::string> extraArguments_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string failure_;
};

// Runs `thaw-backend ARGUMENTS` to its end: its exit status and what it printed (standard output, then
// standard error).
struct CommandRun {
    int status = -1;
    std::string output;
};
CommandRun RunBackendCommand(const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace backend::testing
