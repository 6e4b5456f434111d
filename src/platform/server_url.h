#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the game server listens, from an address such as "http://127.0.0.1:8080" or
// "https://play.example.com/thaw".
struct ServerUrl {
    std::string scheme;  // "http" or "https"
    std::string host;
    int port = 0;
    // The path every call's path goes under: "" or "/thaw", never ending in '/'.
    std::string basePath;

    // "scheme://host:port", as a client connects to it.
    std::string Origin() const;
    // The whole address, for messages.
    std::string Text() const;
};

struct ServerUrlParse {
    std::optional<ServerUrl> url;
    // Why the text is not a server address; empty when it is.
    std::string error;
};

ServerUrlParse ParseServerUrl(std::string_view text);

// The server the game is told to use: `commandLine` (--server) when given, else the THAW_SERVER
// environment variable when set and not empty. Neither: no url and no error, and the game keeps its
// embedded backend.
ServerUrlParse ChosenServer(const std::optional<std::string>& commandLine);
