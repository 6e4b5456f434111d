/*
 * Turns the command line and the environment into one Command for main to run, and builds the help
 * text. The table kOptions drives both: ParseCommand first sorts the arguments into words and
 * option values, then walks the table, taking an option from the command line or else from its
 * environment variable and passing it to Apply. The words are matched to a command last, once the
 * settings are complete. Bad input is thrown as std::invalid_argument, which main prints before it
 * returns 2. An option given in neither place keeps the value the settings started with.
 */
#include "backend/server/server_settings.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace backend::server {

namespace {

// A row ties together an option's flag, its variable and its help. A new row also needs a branch
// in Apply, which passes over a flag it has no branch for without an error.
struct Option {
    const char* flag;
    const char* variable;
    // Printed by HelpText and used for nothing else: a default named here sets nothing and has to
    // be kept in step with the real one by hand.
    const char* meaning;
};

// Every option of `serve` (and of the commands that open the store), with its environment variable.
constexpr Option kOptions[] = {
    {"--host", "THAW_BACKEND_HOST", "address to listen on (default 127.0.0.1)"},
    {"--port", "THAW_BACKEND_PORT", "port to listen on, 0 for any free one (default 8080)"},
    {"--data", "THAW_BACKEND_DATA",
     "data folder: the SQLite store and the session secret (default thaw-backend-data)"},
    {"--store", "THAW_BACKEND_STORE", "sqlite or postgres (default sqlite)"},
    {"--postgres", "THAW_BACKEND_POSTGRES", "PostgreSQL connection: postgresql://... or key=value settings"},
    {"--assets", "THAW_BACKEND_ASSETS", "the game's assets; the title is seeded from its Backend/ folder"},
    {"--ticket-lifetime", "THAW_BACKEND_TICKET_LIFETIME",
     "seconds a session ticket stays valid (default 86400)"},
    {"--secret-file", "THAW_BACKEND_SECRET_FILE",
     "file holding the ticket-signing secret (default DATA/session-secret)"},
    {"--max-amount", "THAW_BACKEND_MAX_AMOUNT", "largest single currency add or subtract (default 1000000)"},
    {"--threads", "THAW_BACKEND_THREADS",
     "threads serving the connections and their calls (default one a core, 4 to 16)"},
    {"--postgres-connections", "THAW_BACKEND_POSTGRES_CONNECTIONS",
     "connections to PostgreSQL: that many transactions at once (default 8)"},
    {"--web", "THAW_BACKEND_WEB", "a folder of static files (the web build) served at /, beside the API"},
    {"--allow-origin", "THAW_BACKEND_ALLOW_ORIGIN",
     "an origin (https://host[:port]) whose pages may call the API; repeatable"},
    {"--request-timeout", "THAW_BACKEND_REQUEST_TIMEOUT",
     "seconds a whole request may take to arrive, header and body (default 10)"},
    {"--idle-timeout", "THAW_BACKEND_IDLE_TIMEOUT",
     "seconds a kept-alive connection may wait for its next request (default 60)"},
    {"--max-connections", "THAW_BACKEND_MAX_CONNECTIONS",
     "open connections at most; a new one past it closes the longest idle (default 10000)"},
    {"--max-connections-per-address", "THAW_BACKEND_MAX_CONNECTIONS_PER_ADDRESS",
     "open connections of one client address (an IPv6 /64) at most (default 128)"},
};

// `where` is the flag or the variable the text came from, so the message points at the source to
// correct.
std::int64_t Number(const std::string& text, const std::string& where, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared too: "80x"
    // yields 80 but is refused. Empty text, a leading space or plus sign, and a number past 64
    // bits come back as errors.
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        throw std::invalid_argument(where + ": \"" + text + "\" is not a whole number from " +
                                    std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

// Stores one value under its flag, overwriting the earlier one except for --allow-origin, which
// appends. The numbers cast to int have upper bounds of at most 1,000,000, so the casts lose
// nothing.
void Apply(ServerSettings& settings, const std::string& flag, const std::string& value,
           const std::string& where) {
    if (flag == "--host") {
        settings.host = value;
    } else if (flag == "--port") {
        settings.port = static_cast<int>(Number(value, where, 0, 65535));
    } else if (flag == "--data") {
        settings.dataFolder = value;
    } else if (flag == "--store") {
        if (value == "sqlite") {
            settings.store = StoreKind::Sqlite;
        } else if (value == "postgres") {
            settings.store = StoreKind::Postgres;
        } else {
            throw std::invalid_argument(where + ": \"" + value + "\" is neither sqlite nor postgres");
        }
    } else if (flag == "--postgres") {
        settings.postgresConnection = value;
    } else if (flag == "--assets") {
        settings.assetsFolder = value;
    } else if (flag == "--ticket-lifetime") {
        // At most 365 days, which is 31,536,000 seconds.
        settings.ticketLifetime = std::chrono::seconds{Number(value, where, 1, 365LL * 24 * 60 * 60)};
    } else if (flag == "--secret-file") {
        settings.secretFile = value;
    } else if (flag == "--max-amount") {
        settings.maxAmount = Number(value, where, 1, 1'000'000'000);
    } else if (flag == "--threads") {
        settings.threads = static_cast<int>(Number(value, where, 1, 256));
    } else if (flag == "--postgres-connections") {
        settings.postgresConnections = static_cast<int>(Number(value, where, 1, 256));
    } else if (flag == "--web") {
        // Serve builds a StaticSite whenever webFolder is set, so an empty path from `--web=` is
        // stopped here. An empty variable never gets this far, as ParseCommand skips it.
        if (value.empty()) throw std::invalid_argument(where + " needs a folder");
        settings.webFolder = value;
    } else if (flag == "--allow-origin") {
        // Kept as written: Serve hands the list to CrossOrigin and reports the
        // std::invalid_argument thrown there.
        settings.allowedOrigins.push_back(value);
    } else if (flag == "--request-timeout") {
        settings.requestTimeout = std::chrono::seconds{Number(value, where, 1, 300)};
    } else if (flag == "--idle-timeout") {
        settings.idleTimeout = std::chrono::seconds{Number(value, where, 1, 3600)};
    } else if (flag == "--max-connections") {
        settings.maxConnections = static_cast<int>(Number(value, where, 1, 1'000'000));
    } else if (flag == "--max-connections-per-address") {
        settings.maxConnectionsPerAddress = static_cast<int>(Number(value, where, 1, 1'000'000));
    }
}

}  // namespace

// 2 cores give 4 threads, 8 give 8 and 64 give 16; an unknown count of 0 gives 4. The bounds hold
// for the default alone, as --threads takes 1 to 256.
int DefaultThreads() {
    constexpr int kFewest = 4;
    constexpr int kMost = 16;
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());  // 0 when unknown
    return std::clamp(cores, kFewest, kMost);
}

Command ParseCommand(const std::vector<std::string>& arguments,
                     const std::function<std::optional<std::string>(const char*)>& environment,
                     const std::filesystem::path& defaultAssets) {
    Command command;
    // Set before the options are applied, so that --assets or its variable replaces it.
    command.settings.assetsFolder = defaultAssets;
    std::vector<std::string> words;
    std::map<std::string, std::vector<std::string>> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Returns before the environment is read, so a bad variable cannot keep the help from
        // showing. An option still waiting for its value takes the next argument whatever it is,
        // even --help.
        if (argument == "--help" || argument == "-h") return command;
        if (argument.rfind("--", 0) != 0) {
            words.push_back(argument);
            continue;
        }
        std::string flag = argument;
        std::string value;
        // Split at the first equals sign only: `--postgres=host=db` gives the flag --postgres and
        // the value host=db.
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            flag = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        } else {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(flag + " needs a value");
            // Moves the loop past the value, so it is not read again as a word or a flag.
            value = arguments[++i];
        }
        bool known = false;
        for (const Option& option : kOptions) known = known || flag == option.flag;
        if (!known) throw std::invalid_argument("unknown option " + flag + " (see thaw-backend --help)");
        // Only --allow-origin takes more than one; for the rest the last one given holds.
        if (flag != "--allow-origin") given[flag].clear();
        // Values are only collected here and checked later, so one that a repeat replaced is never
        // looked at: `--port x --port 80` is accepted as 80.
        given[flag].push_back(value);
    }
    for (const Option& option : kOptions) {
        // A flag on the command line shuts out its variable altogether: origins from
        // --allow-origin are not added to those in the environment.
        if (const auto values = given.find(option.flag); values != given.end()) {
            for (const std::string& value : values->second)
                Apply(command.settings, option.flag, value, option.flag);
        } else if (const auto variable = environment(option.variable); variable && !variable->empty()) {
            // Wrapped in a string_view to compare the text; two plain char pointers would be
            // compared by address.
            if (std::string_view(option.flag) != "--allow-origin") {
                Apply(command.settings, option.flag, *variable, option.variable);
                continue;
            }
            // Splits on any run of white space, so a variable holding only blanks adds no origin.
            std::istringstream list(*variable);
            for (std::string origin; list >> origin;)
                Apply(command.settings, option.flag, origin, option.variable);
        }
    }
    // Checked after the whole table, since the store and its connection may come from different
    // sources, such as a flag and a variable.
    if (command.settings.store == StoreKind::Postgres && command.settings.postgresConnection.empty()) {
        throw std::invalid_argument("--store postgres needs --postgres (or THAW_BACKEND_POSTGRES)");
    }

    // The kind stays as Command was constructed, just as for --help above.
    if (words.empty() || words[0] == "help") return command;
    if (words[0] == "serve" && words.size() == 1) {
        command.kind = CommandKind::Serve;
    } else if (words[0] == "seed" && words.size() == 1) {
        command.kind = CommandKind::Seed;
    } else if (words[0] == "title-data" && words.size() == 3 && words[1] == "get") {
        command.kind = CommandKind::TitleDataGet;
        // Taken unchecked; for a set, TitleDataSet runs CheckKey on it before storing.
        command.key = words[2];
    } else if (words[0] == "title-data" && (words.size() == 3 || words.size() == 4) && words[1] == "set") {
        command.kind = CommandKind::TitleDataSet;
        command.key = words[2];
        // Left unset without a fourth word, which makes TitleDataSet read standard input.
        if (words.size() == 4) command.file = words[3];
    } else {
        std::string line;
        for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
        throw std::invalid_argument("unknown command \"" + line + "\" (see thaw-backend --help)");
    }
    return command;
}

// The options come from kOptions and follow it by themselves, while the commands are written out
// by hand and must match the words ParseCommand accepts.
std::string HelpText() {
    std::string text =
        "thaw-backend: the game backend of Thaw over HTTP.\n"
        "\n"
        "Commands:\n"
        "  serve                        answer the HTTP API (seeds the title from the assets first)\n"
        "  seed                         bring the stored title up to the assets' seed, and say what changed\n"
        "  title-data get KEY           print the title-data text of KEY\n"
        "  title-data set KEY [FILE]    store FILE's JSON text (standard input without FILE) under KEY\n"
        "  --help                       this text\n"
        "\n"
        "Options (each also read from its environment variable when not given):\n";
    for (const Option& option : kOptions) {
        constexpr std::size_t kColumn = 26;
        // "  --host VALUE" is 14 characters and gets 12 spaces to reach column 26; "
        // --postgres-connections VALUE" is 30, so its variable starts on the next line at that
        // column.
        const std::string flag = std::string("  ") + option.flag + " VALUE";
        // A flag too long for its column gets a line of its own rather than losing its end.
        text += flag.size() < kColumn ? flag + std::string(kColumn - flag.size(), ' ')
                                      : flag + "\n" + std::string(kColumn, ' ');
        text += std::string(option.variable) + "\n" + std::string(kColumn, ' ') + option.meaning + "\n";
    }
    // THAW_BACKEND_SECRET has no row in kOptions, hence no flag; Serve reads it from the
    // environment itself.
    text +=
        "\n"
        "THAW_BACKEND_SECRET, when set, is the ticket-signing secret itself (at least 32 characters); it is\n"
        "read from the environment only, so it never shows in a process list. Servers that share one\n"
        "PostgreSQL database must share the secret too.\n"
        "\n"
        "With --web DIR, serve answers the files of DIR at / (DIR/index.html for /) and the API under /v1/,\n"
        "from one origin: a page served so calls its own server without CORS. Pages elsewhere may call the\n"
        "API only from the origins --allow-origin lists (thaw-backend serve --web build/web --allow-origin\n"
        "https://play.example.com), or THAW_BACKEND_ALLOW_ORIGIN as origins split by spaces; a browser's\n"
        "call from any other page is refused with 403.\n";
    return text;
}

}  // namespace backend::server
