/*
 * Runs the real backend executable as a child process and talks to it over loopback HTTP. Start
 * launches the server, reads its standard output through a pipe until it announces its address,
 * and keeps the port for Post and Get. The server's standard error goes to a file, which the log
 * methods read afresh each time. A positive pid_ means there is a child to end, and Kill and Stop
 * both wait for it and reset the field. RunBackendCommand handles commands that finish by
 * themselves.
 */
#include "backend/server/backend_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace backend::testing {

namespace {

// The pointers lead into the given strings, so those must stay alive and unchanged until execv has
// run. execv finds the end of the list by the null pointer.
std::vector<char*> Argv(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    // The false turns parse exceptions off; text that is not JSON then gives a discarded value,
    // which becomes null below.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    if (reply.body.is_discarded()) reply.body = nullptr;
    return reply;
}

}  // namespace

std::string Reply::ErrorCode() const {
    // A reply without an error object gives an empty code, so tests can compare codes without
    // checking the body's shape first.
    if (!body.is_object() || !body.contains("error")) return "";
    return body["error"].value("code", "");
}

BackendProcess::BackendProcess(std::filesystem::path dataFolder, std::string postgres,
                               std::vector<std::string> extraArguments)
    : dataFolder_(std::move(dataFolder)),
      postgres_(std::move(postgres)),
      extraArguments_(std::move(extraArguments)) {}

BackendProcess::~BackendProcess() {
    if (pid_ > 0) Kill();
}

bool BackendProcess::Start() {
    // Port 0 lets the system choose a free port, so servers running side by side do not collide.
    std::vector<std::string> arguments{THAW_BACKEND_EXECUTABLE, "serve", "--port", "0", "--data",
                                       dataFolder_.string()};
    if (!postgres_.empty())
        arguments.insert(arguments.end(), {"--store", "postgres", "--postgres", postgres_});
    arguments.insert(arguments.end(), extraArguments_.begin(), extraArguments_.end());

    std::filesystem::create_directories(dataFolder_);
    int out[2];
    if (pipe(out) != 0) return false;
    const std::string log = (dataFolder_ / "requests.log").string();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        // Opened for appending, so a server started again on the same folder keeps the log of the
        // earlier run.
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(err, STDERR_FILENO);
        close(out[0]);
        setenv("THAW_BACKEND_SECRET", kTestSecret, 1);
        // The request log of a test server is read by the test; the leak report would only add noise.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv = Argv(arguments);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the buffers that fork copied from the test process.
        _exit(127);
    }
    // While the parent held this end open, read could not report the end of the output, and a
    // server that died early would be noticed only at the deadline.
    close(out[1]);

    // Waits for "thaw-backend listening on http://127.0.0.1:PORT".
    std::string printed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{60};
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{out[0], POLLIN, 0};
        // Waits 100 ms at most, so the deadline is also checked while the server prints nothing.
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        printed.append(buffer, static_cast<std::size_t>(got));
        // The line may arrive in pieces, so the search runs over all the text so far and waits for
        // the line break. Otherwise port 40123 could be read as 401.
        const auto at = printed.find("listening on http://");
        const auto end = at == std::string::npos ? at : printed.find('\n', at);
        if (end != std::string::npos) {
            // Searching backwards from the line's end finds the colon before the port, not the one
            // after http.
            port_ = std::stoi(printed.substr(printed.rfind(':', end) + 1));
            // The rest of what it prints is not needed; a closed pipe is ignored by the server.
            close(out[0]);
            return true;
        }
    }
    close(out[0]);
    failure_ = "thaw-backend did not start: " + printed + Log();
    // Needed even if the server has already exited: the wait inside removes the dead process and
    // clears pid_.
    Kill();
    return false;
}

void BackendProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// Waits without a time limit and returns the status as waitpid gives it, so an exit code has to be
// extracted with WEXITSTATUS.
int BackendProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

std::string BackendProcess::Log() const {
    std::ifstream in(dataFolder_ / "requests.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string BackendProcess::LogOnceItHolds(const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
    std::string log = Log();
    while (log.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
        log = Log();
    }
    return log;
}

Reply PostTo(int port, const std::string& path, const std::string& body, const std::string& ticket) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds{10});
    client.set_tcp_nodelay(true);
    client.set_read_timeout(std::chrono::seconds{30});
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
    return ToReply(client.Post(path.c_str(), headers, body, "application/json"));
}

Reply GetFrom(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds{10});
    client.set_tcp_nodelay(true);
    return ToReply(client.Get(path.c_str()));
}

Reply BackendProcess::Post(const std::string& path, const std::string& body,
                           const std::string& ticket) const {
    return PostTo(port_, path, body, ticket);
}

Reply BackendProcess::Post(const std::string& path, const nlohmann::json& body,
                           const std::string& ticket) const {
    return Post(path, body.dump(), ticket);
}

Reply BackendProcess::Get(const std::string& path) const { return GetFrom(port_, path); }

// The order matters: the input is written and closed, the output read to its end, and only then is
// the command waited for.
CommandRun RunBackendCommand(const std::vector<std::string>& arguments, const std::string& input) {
    std::vector<std::string> all{THAW_BACKEND_EXECUTABLE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(in[1]);
        close(out[0]);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv = Argv(all);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // Small inputs only: the whole text fits the pipe before the command reads it.
    const bool written = input.empty() || write(in[1], input.data(), input.size()) == ssize_t(input.size());
    // Marks the end of the input; a command reading to the end would otherwise wait forever, and
    // the loop below with it.
    close(in[1]);
    CommandRun run;
    char buffer[512];
    ssize_t got = 0;
    // Emptying the pipe before waitpid keeps a command with much output from blocking on a full
    // pipe and never exiting.
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A command ended by a signal, or one whose input was not fully written, gives -1, which no
    // exit code can equal.
    run.status = written && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace backend::testing
