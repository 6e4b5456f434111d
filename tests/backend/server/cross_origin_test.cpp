/*
 * Checks which web origins may call the server and which headers tell a browser so. One table of
 * requests goes through the refusal, the headers added to an answer and the preflight, and the
 * three have to agree on every row. A second test covers the constructor, which throws on a
 * malformed origin.
 */
#include "backend/server/cross_origin.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace backend::server {
namespace {

// An empty origin leaves the header out instead of sending it empty. The default host matters: the
// rows for the server's own page match their origin against it.
HttpRequest Call(std::string method, std::string origin, std::string host = "game.example:8080") {
    HttpRequest request;
    request.method = std::move(method);
    request.target = "/v1/player/data/get";
    request.headers.emplace_back("Host", std::move(host));
    if (!origin.empty()) request.headers.emplace_back("Origin", std::move(origin));
    return request;
}

TEST(CrossOrigin, OnlyTheServersOwnPageAndListedOriginsMayCall) {
    const CrossOrigin origins({"https://play.example", "http://localhost:8000"});
    struct Case {
        const char* what;
        HttpRequest request;
        bool allowed;
    };
    // The server's own page is recognised by host and port, whichever of the two schemes it has. A
    // listed origin must match as a whole: scheme, host and port. Browsers send the literal "null"
    // for a sandboxed page.
    const std::vector<Case> cases{
        {"no origin: not a browser's page", Call("POST", ""), true},
        {"a listed origin", Call("POST", "https://play.example"), true},
        {"another listed origin", Call("POST", "http://localhost:8000"), true},
        {"the server's own page", Call("POST", "http://game.example:8080"), true},
        {"its own page behind a TLS proxy", Call("POST", "https://game.example:8080"), true},
        {"an origin not listed", Call("POST", "https://evil.example"), false},
        {"a listed host on another scheme", Call("POST", "http://play.example"), false},
        {"a listed host on another port", Call("POST", "http://localhost:8001"), false},
        {"a listed origin as a prefix", Call("POST", "https://play.example.evil"), false},
        {"a sandboxed page", Call("POST", "null"), false},
    };
    for (const Case& c : cases) {
        const auto refusal = origins.Refusal(c.request);
        EXPECT_EQ(!refusal.has_value(), c.allowed) << c.what;
        if (refusal) {
            EXPECT_EQ(refusal->status, 403) << c.what;
            EXPECT_NE(refusal->body.find("OriginNotAllowed"), std::string::npos) << c.what;
        }
        HttpResponse answer;
        origins.AddHeaders(c.request, answer);
        // Without an Origin both sides are empty and compare equal, so the check below also
        // requires the header to be present.
        const bool named = answer.Header("Access-Control-Allow-Origin") == c.request.Header("Origin");
        EXPECT_EQ(!answer.Header("Access-Control-Allow-Origin").empty() && named,
                  c.allowed && !c.request.Header("Origin").empty())
            << c.what;
        // Expected on refused answers too: a cache must not hand one origin's answer to another.
        EXPECT_EQ(answer.Header("Vary"), "Origin") << c.what;

        // The same origin asked again as OPTIONS. A request without an origin may call, yet its
        // preflight gets 403.
        const HttpResponse preflight =
            origins.Preflight(Call("OPTIONS", std::string(c.request.Header("Origin"))));
        const bool answered = preflight.status == 204;
        EXPECT_EQ(answered, c.allowed && !c.request.Header("Origin").empty()) << c.what;
        if (answered) {
            EXPECT_NE(preflight.Header("Access-Control-Allow-Headers").find("Authorization"),
                      std::string::npos);
            EXPECT_NE(preflight.Header("Access-Control-Allow-Methods").find("POST"), std::string::npos);
        } else {
            EXPECT_EQ(preflight.status, 403) << c.what;
        }
    }
}

TEST(CrossOrigin, AnOriginThatIsNotOneIsRefusedAtStart) {
    // An origin is scheme, host and optional port, so even a trailing slash is refused, as is a
    // capital letter in the host.
    for (const char* bad : {"play.example", "https://play.example/", "https://play.example/game", "*",
                            "ftp://play.example", "https://", "https://Play.example"}) {
        EXPECT_THROW(CrossOrigin({bad}), std::invalid_argument) << bad;
    }
    EXPECT_NO_THROW(CrossOrigin({"https://play.example", "http://127.0.0.1:8080", "http://[::1]:8080"}));
}

}  // namespace
}  // namespace backend::server
