// thaw-backend: the game backend's HTTP server, and the operator's commands on its store.
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "backend/game_backend_core.h"
#include "backend/server/api_error.h"
#include "backend/server/front_door.h"
#include "backend/server/http_api.h"
#include "backend/server/http_server.h"
#include "backend/server/server_settings.h"
#include "backend/server/session_secret.h"
#include "backend/title_update.h"

namespace {

using backend::server::Command;
using backend::server::CommandKind;
using backend::server::ServerSettings;

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

int Fail(const std::string& message) {
    std::cerr << "thaw-backend: " << message << std::endl;
    return 1;
}

backend::Result<std::unique_ptr<backend::GameBackendCore>> OpenCore(
    const ServerSettings& settings, const backend::server::RequestLimits& limits) {
    backend::GameBackendOptions options;
    if (settings.store == backend::server::StoreKind::Postgres) {
        options.postgresConnection = settings.postgresConnection;
        options.postgresConnections = settings.postgresConnections;
    } else {
        options.databaseFile = settings.dataFolder / "backend.sqlite3";
    }
    options.limits.maxKeyLength = limits.maxKeyLength;
    options.limits.maxValueBytes = limits.maxValueBytes;
    options.limits.maxAmount = settings.maxAmount;
    return backend::GameBackendCore::Open(std::move(options));
}

// Seeds an empty store, and brings a seeded one up to the assets' seed; prints what it did.
bool UpdateTitle(backend::GameBackendCore& core, const ServerSettings& settings) {
    const std::filesystem::path folder = settings.assetsFolder / "Backend";
    auto report = backend::UpdateTitleFromFolder(core, folder);
    if (!report) {
        std::cerr << "thaw-backend: cannot seed the title: " << report.GetError().message << std::endl;
        return false;
    }
    std::cout << "title seeded from " << folder.string() << "\n"
              << backend::DescribeTitleUpdate(report.Value());
    std::cout.flush();
    return true;
}

int TitleDataGet(backend::GameBackendCore& core, const std::string& key) {
    auto data = core.GetTitleData({key});
    if (!data) return Fail(data.GetError().message);
    const auto entry = data.Value().find(key);
    if (entry == data.Value().end()) return Fail("the title has no data under the key \"" + key + "\"");
    std::cout << entry->second << std::endl;
    return 0;
}

int TitleDataSet(backend::GameBackendCore& core, const Command& command,
                 const backend::server::RequestLimits& limits) {
    try {
        backend::server::CheckKey(command.key, limits);
    } catch (const backend::server::ApiError& error) {
        return Fail(error.message);
    }
    std::ostringstream text;
    const std::string source = command.file ? command.file->string() : "standard input";
    if (command.file) {
        std::ifstream in(*command.file, std::ios::binary);
        if (!in) return Fail(source + ": cannot be read");
        text << in.rdbuf();
    } else {
        text << std::cin.rdbuf();
    }
    std::string value = text.str();
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
    // The game reads every title-data text as JSON; a text it cannot read would stop every login.
    if (nlohmann::json::parse(value, nullptr, false).is_discarded()) {
        return Fail(source + ": is not valid JSON; the title data under \"" + command.key +
                    "\" is unchanged");
    }
    if (auto stored = core.SetTitleData(command.key, value); !stored) return Fail(stored.GetError().message);
    std::cout << "title data " << command.key << ": stored " << value.size() << " bytes from " << source
              << std::endl;
    return 0;
}

// Each connection is a file descriptor: the limit on them is raised as far as the system lets this
// process, and the connections are held below it, with room for the store's files and the log.
std::size_t ConnectionsTheSystemAllows(int wanted) {
    constexpr rlim_t kKeptForFiles = 64;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return static_cast<std::size_t>(wanted);
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        (void)setrlimit(RLIMIT_NOFILE, &files);
        (void)getrlimit(RLIMIT_NOFILE, &files);
    }
    const rlim_t room = files.rlim_cur > kKeptForFiles * 2 ? files.rlim_cur - kKeptForFiles : kKeptForFiles;
    if (static_cast<rlim_t>(wanted) <= room) return static_cast<std::size_t>(wanted);
    std::cerr << "thaw-backend: the system allows this process " << files.rlim_cur
              << " open files; connections are held to " << room << " rather than " << wanted << std::endl;
    return static_cast<std::size_t>(room);
}

int Serve(backend::GameBackendCore& core, const ServerSettings& settings,
          const backend::server::RequestLimits& limits) {
    if (!UpdateTitle(core, settings)) return 1;
    std::string secret;
    try {
        const std::filesystem::path file =
            settings.secretFile.empty() ? settings.dataFolder / "session-secret" : settings.secretFile;
        secret = backend::server::LoadSessionSecret(Environment("THAW_BACKEND_SECRET"), file);
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
    const backend::server::SessionTickets tickets(std::move(secret), settings.ticketLifetime);
    const backend::SystemClock clock;
    std::mutex logMutex;
    const auto logLine = [&logMutex](const std::string& line) {
        const std::lock_guard lock(logMutex);
        // A line that could not be written (its disk full) leaves the
        // stream failed, and a failed stream writes nothing more, ever:
        // the log takes up again with the next line once there is space.
        std::cerr.clear();
        // One write of the whole line: the stream is unbuffered, and the
        // line and its end apart cost two system calls per request.
        std::string text;
        text.reserve(line.size() + 1);
        text.append(line).push_back('\n');
        std::cerr << text << std::flush;
    };
    backend::server::HttpApi api(core, tickets, clock, limits, settings.maxAmount, logLine);

    std::unique_ptr<backend::server::StaticSite> site;
    std::optional<backend::server::CrossOrigin> origins;
    try {
        if (settings.webFolder) site = std::make_unique<backend::server::StaticSite>(*settings.webFolder);
        origins.emplace(settings.allowedOrigins);
    } catch (const std::invalid_argument& failure) {
        return Fail(failure.what());
    }
    const backend::server::FrontDoor door(api, std::move(*origins), std::move(site));

    backend::server::HttpServerOptions options;
    options.host = settings.host;
    options.port = settings.port;
    options.threads = settings.threads;
    options.connections.maxConnections = ConnectionsTheSystemAllows(settings.maxConnections);
    options.connections.maxPerAddress = static_cast<std::size_t>(settings.maxConnectionsPerAddress);
    options.requestTime = settings.requestTimeout;
    options.idleTime = settings.idleTimeout;
    // The API's own limit answers a body just over it with its own error; one far over is cut off.
    options.maxBodyBytes = limits.maxBodyBytes * 2;
    backend::server::HttpServer server(
        options, [&door](const backend::server::HttpRequest& request) { return door.Handle(request); },
        logLine);
    std::string error;
    const int port = server.Listen(error);
    if (port < 0) return Fail(error);

    // SIGTERM and SIGINT stop the server after the requests in progress; signals go to this thread only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    stopper.detach();

    std::cout << "thaw-backend listening on http://" << settings.host << ":" << port << std::endl;
    server.Run();
    std::cout << "thaw-backend stopped" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocked before any thread starts, so that only the stopping thread receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A write past the file-size limit would kill the server with SIGXFSZ; ignored, the write fails
    // as on a full disk, the call that made it answers StorageFailure, and the server serves on.
    signal(SIGXFSZ, SIG_IGN);

    Command command;
    try {
        command = backend::server::ParseCommand(std::vector<std::string>(argv + 1, argv + argc), Environment,
                                                THAW_ASSETS_DIR);
    } catch (const std::invalid_argument& failure) {
        std::cerr << "thaw-backend: " << failure.what() << std::endl;
        return 2;
    }
    if (command.kind == CommandKind::Help) {
        std::cout << backend::server::HelpText();
        return 0;
    }

    const backend::server::RequestLimits limits;
    auto core = OpenCore(command.settings, limits);
    if (!core) return Fail(core.GetError().message);

    switch (command.kind) {
        case CommandKind::Serve:
            return Serve(*core.Value(), command.settings, limits);
        case CommandKind::Seed:
            return UpdateTitle(*core.Value(), command.settings) ? 0 : 1;
        case CommandKind::TitleDataGet:
            return TitleDataGet(*core.Value(), command.key);
        case CommandKind::TitleDataSet:
            return TitleDataSet(*core.Value(), command, limits);
        case CommandKind::Help:
            break;
    }
    return 0;
}
