/*
 * Starts the real server with a web folder and one allowed foreign origin, then talks to it over
 * HTTP on the loopback address. One test checks that pages and API calls are answered on the same
 * port, the other how calls from pages of other origins are let in or turned away. The fixture
 * supplies the folder and the command-line options, and its two request helpers open a new
 * connection for each call.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/server/server_fixture.h"

namespace backend::testing {
namespace {

using nlohmann::json;

constexpr const char* kListedOrigin = "http://localhost:8000";

// The web build's folder served beside the API, one other origin allowed.
class WebSiteTest : public ServerTest {
protected:
    // The base fixture can reach the ServeOptions override only once this object is constructed,
    // so the site's files are in place by the time the options are asked for.
    WebSiteTest() {
        std::filesystem::create_directories(site_);
        std::ofstream(site_ / "index.html")
            << "<!doctype html><canvas id=\"game\"></canvas>" << std::string(500, ' ');
        // The explicit length keeps the leading zero byte. The file is 5004 bytes, nearly all one
        // letter, so its compressed form stays far below the 1000 bytes tested later.
        std::ofstream(site_ / "thaw.wasm", std::ios::binary)
            << std::string("\0asm", 4) << std::string(5000, 'w');
        std::ofstream(folder_.Path() / "secret.txt") << "secret";
    }
    std::vector<std::string> ServeOptions() const override {
        return {"--web", site_.string(), "--allow-origin", kListedOrigin};
    }

    httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) const {
        httplib::Client client("127.0.0.1", server_->Port());
        // Keeps the body as it was sent. Otherwise the client could unpack it, and its size would
        // say nothing about compression.
        client.set_decompress(false);
        return client.Get(path, headers);
    }
    httplib::Result Call(const std::string& method, const std::string& origin,
                         const std::string& body = "") const {
        httplib::Client client("127.0.0.1", server_->Port());
        httplib::Headers headers{{"Origin", origin}};
        // Stands for the preflight that a browser sends before a cross-origin POST with JSON. The
        // body argument is not used on this path.
        if (method == "OPTIONS") {
            headers.emplace("Access-Control-Request-Method", "POST");
            return client.Options("/v1/title/data/get", headers);
        }
        return client.Post("/v1/title/data/get", headers, body, "application/json");
    }

    // folder_ belongs to the base class and is therefore constructed before this initialiser reads
    // it.
    std::filesystem::path site_ = folder_.Path() / "site";
};

TEST_F(WebSiteTest, ThePageAndTheApiComeFromOneOrigin) {
    const auto page = Get("/");
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    EXPECT_NE(page->body.find("<canvas"), std::string::npos);

    const auto code = Get("/thaw.wasm", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(code);
    EXPECT_EQ(code->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(code->get_header_value("Content-Encoding"), "gzip");
    EXPECT_LT(code->body.size(), 1000u);
    const auto tag = code->get_header_value("ETag");
    // The encoding is asked for again because the plain and the compressed form carry different
    // tags: without it, this tag would not match.
    const auto again = Get("/thaw.wasm", {{"Accept-Encoding", "gzip"}, {"If-None-Match", tag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);

    const auto escape = Get("/../secret.txt");
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->status, 404);
    EXPECT_EQ(escape->body.find("secret\""), std::string::npos);

    // The page's own calls (the browser names the page's origin, the server's own) and the game's.
    const std::string own = "http://127.0.0.1:" + std::to_string(server_->Port());
    // This origin is not on the allowed list, so the call has to pass because it matches the
    // server's own address, including the port known only at run time.
    const auto call = Call("POST", own, "{}");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->status, 200) << call->body;
    EXPECT_EQ(server_->Get("/healthz").status, 200);
    EXPECT_EQ(server_->Get("/v1/nowhere").status, 404) << "the API's paths never fall to the site";
}

TEST_F(WebSiteTest, PagesOfOtherOriginsCallOnlyWhenListed) {
    struct Case {
        std::string origin;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{{kListedOrigin, true}, {"https://elsewhere.example", false}}) {
        const auto preflight = Call("OPTIONS", c.origin);
        ASSERT_TRUE(preflight) << c.origin;
        // 204 tells the browser to go ahead with the real call. A header that is absent reads as
        // an empty string here, so the refused case checks that no permission is given.
        EXPECT_EQ(preflight->status, c.allowed ? 204 : 403) << c.origin;
        EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
            << c.origin;

        // The POST is judged by its own Origin header: it travels on another connection, and
        // nothing ties it to the preflight before it.
        const auto call = Call("POST", c.origin, "{}");
        ASSERT_TRUE(call) << c.origin;
        EXPECT_EQ(call->status, c.allowed ? 200 : 403) << c.origin << ": " << call->body;
        // A successful reply needs the header too, because without it the browser would withhold
        // the answer from the page that asked.
        EXPECT_EQ(call->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
            << c.origin;
        if (!c.allowed) {
            EXPECT_EQ(json::parse(call->body)["error"]["code"], "OriginNotAllowed");
        }
    }
}

}  // namespace
}  // namespace backend::testing
