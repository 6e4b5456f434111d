/*
 * Drives StaticSite directly, with hand-made requests and no socket, and checks the status,
 * headers and body of what Serve returns. The fixture gives each test a fresh temporary folder: it
 * writes the site's files, links and a pipe first and then constructs the server over them, since
 * the constructor throws when the folder is missing. Requests come from Get, and Gunzip unpacks a
 * compressed body so that it can be compared with the plain one. The last test needs no files and
 * checks how names with a content hash are recognised.
 */
#include "backend/server/static_site.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/backend_fixture.h"

namespace backend::server {
namespace {

using backend::testing::TempFolder;

// Failures come back as a marker text instead of an exception, so the caller's comparison with the
// plain body fails and the test goes on to its next case.
std::string Gunzip(const std::string& data) {
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 makes it accept a gzip wrapper only: a bare zlib
    // or deflate stream ends up as "(not gzip)".
    constexpr int kGzipWindow = 15 + 16;
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) return "(no zlib)";
    std::string out(std::size_t{1} << 20, '\0');  // more than any file here
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Everything is unpacked in one call, so Z_STREAM_END means that the whole stream, its
    // trailing checksum included, was read and fitted into the buffer. A cut stream, or one that
    // unpacks to more than 1 MiB, gives another result.
    const int result = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : "(not gzip)";
}

// An existing file is replaced, which is how a test publishes a new version. The temporary stream
// closes at the end of its statement, so the text is in the file before the next request.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The target is passed on raw, with its query and percent escapes, so decoding and checking it is
// left to Serve.
HttpRequest Get(std::string target, std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpRequest request;
    request.method = "GET";
    request.target = std::move(target);
    request.headers = std::move(headers);
    return request;
}

// A site as the web build lays it out, and a secret beside it that no request may reach.
class StaticSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        site_ = folder_.Path() / "site";
        // The long runs of one character here and in the files below compress very well, so the
        // test that a packed body is smaller than the plain one has a wide margin.
        page_ = "<!doctype html><title>Thaw</title>" + std::string(600, ' ') + "<canvas></canvas>";
        Write(site_ / "index.html", page_);
        Write(site_ / "thaw.js", "var Module = {};" + std::string(2000, ';'));
        // The length is given because the text starts with a zero byte, where a string made from a
        // plain literal would end. 8 + 4000 bytes make the 4008 that the HEAD test expects.
        Write(site_ / "thaw.wasm", std::string("\0asm\1\0\0\0", 8) + std::string(4000, '\0'));
        Write(site_ / "thaw.data", std::string(3000, 'd'));
        Write(site_ / "service-worker.js",
              "self.addEventListener('fetch', () => {});" + std::string(400, ' '));
        Write(site_ / "manifest.webmanifest", R"({"name":"Thaw"})");
        Write(site_ / "icons" / "icon-192.png", std::string("\x89PNG", 4) + std::string(500, 'p'));
        Write(site_ / "sounds" / "pop.ogg", "OggS" + std::string(500, 'o'));
        Write(site_ / "thaw.3f9a0c12.wasm", std::string(300, 'w'));
        Write(site_ / "levels" / "index.html", "levels");
        Write(site_ / ".git" / "config", "secret");
        Write(folder_.Path() / "secret.txt", "secret");
        std::filesystem::create_symlink(folder_.Path() / "secret.txt", site_ / "escape.txt");
        // This link leads to the site's parent, so "/up/site/index.html" names a file that is in
        // the site, but by a way that leaves it.
        std::filesystem::create_directory_symlink(folder_.Path(), site_ / "up");
        // A relative link target is resolved from the link's own folder, so this one stays inside
        // the site and is expected to be served.
        std::filesystem::create_symlink("thaw.data", site_ / "alias.data");
        // Opening a pipe for reading normally waits for a writer, and none comes here, so a server
        // that opened it would hang. Its .js ending means that the name alone does not rule it
        // out.
        mkfifo((site_ / "pipe.js").c_str(), 0600);
        site_server_ = std::make_unique<StaticSite>(site_);
    }

    TempFolder folder_;
    std::filesystem::path site_;
    std::string page_;
    std::unique_ptr<StaticSite> site_server_;
};

TEST_F(StaticSiteTest, EachFileGoesWithItsTypeCompressionAndCacheRule) {
    struct Case {
        std::string target;
        std::string type;
        bool gzipped;  // asked for with Accept-Encoding: gzip
        // True expects "no-cache", which lets a browser keep a copy but ask before using it. False
        // expects a lifetime of 31536000 seconds, or 365 days, without asking.
        bool revalidated;
    };
    const std::vector<Case> cases{
        {"/", "text/html; charset=utf-8", true, true},
        {"/index.html", "text/html; charset=utf-8", true, true},
        {"/thaw.js", "text/javascript; charset=utf-8", true, true},
        {"/service-worker.js", "text/javascript; charset=utf-8", true, true},
        {"/thaw.wasm", "application/wasm", true, true},
        {"/thaw.data", "application/octet-stream", true, true},
        {"/manifest.webmanifest", "application/manifest+json", false, true},  // too short to gain
        {"/icons/icon-192.png", "image/png", false, true},
        {"/sounds/pop.ogg", "audio/ogg", false, true},
        {"/thaw.3f9a0c12.wasm", "application/wasm", true, false},
        {"/levels/", "text/html; charset=utf-8", false, true},
        {"/alias.data", "application/octet-stream", true, true},  // a link that stays in the site
        {"/index.html?v=2", "text/html; charset=utf-8", true, true},
    };
    for (const Case& c : cases) {
        const HttpResponse plain = site_server_->Serve(Get(c.target));
        ASSERT_EQ(plain.status, 200) << c.target << ": " << plain.body;
        EXPECT_EQ(plain.Header("Content-Type"), c.type) << c.target;
        EXPECT_EQ(plain.Header("Content-Encoding"), "") << c.target;
        EXPECT_EQ(plain.Header("Cache-Control"),
                  c.revalidated ? "no-cache" : "public, max-age=31536000, immutable")
            << c.target;
        EXPECT_FALSE(plain.Header("ETag").empty()) << c.target;

        // gzip is listed second and with a lower weight, so the server has to read the whole list,
        // pass over br and still find it.
        const HttpResponse packed =
            site_server_->Serve(Get(c.target, {{"Accept-Encoding", "br, gzip;q=0.8"}}));
        ASSERT_EQ(packed.status, 200) << c.target;
        EXPECT_EQ(packed.Header("Content-Encoding"), c.gzipped ? "gzip" : "") << c.target;
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of bytes of binary
        // data.
        EXPECT_TRUE((c.gzipped ? Gunzip(packed.body) : packed.body) == plain.body) << c.target;
        if (c.gzipped) {
            EXPECT_LT(packed.body.size(), plain.body.size()) << c.target;
            EXPECT_NE(packed.Header("ETag"), plain.Header("ETag")) << "a cache would mix the two up";
        }
    }
    EXPECT_EQ(site_server_->Serve(Get("/")).body, page_);
    const HttpResponse refused = site_server_->Serve(Get("/thaw.js", {{"Accept-Encoding", "gzip;q=0, br"}}));
    EXPECT_EQ(refused.Header("Content-Encoding"), "") << "q=0 refuses gzip";
}

TEST_F(StaticSiteTest, NoRequestReachesAFileOutsideTheSiteOrOneNotForServing) {
    // The targets mix climbing out with plain and escaped dots, links that lead out, a hidden
    // folder, a zero byte, a backslash, a pipe, a broken escape and a file named as a folder.
    // Escapes count after decoding: "/%2egit/config" is "/.git/config". All get the same 404, so
    // the status does not tell a forbidden file from a missing one.
    for (const char* target :
         {"/../secret.txt", "/..%2fsecret.txt", "/%2e%2e/secret.txt", "/levels/../../secret.txt",
          "/escape.txt", "/up/secret.txt", "/up/site/index.html", "/.git/config", "/%2egit/config",
          "/index.html%00.png", "/..\\secret.txt", "/pipe.js", "/nothing.html", "/bad%zzescape",
          "/levels/%2f..%2f..%2fsecret.txt", "/thaw.js/", "//etc/passwd"}) {
        const HttpResponse response = site_server_->Serve(Get(target));
        EXPECT_EQ(response.status, 404) << target;
        // Several targets contain the word themselves, so this also fails if the reply repeats the
        // requested path.
        EXPECT_EQ(response.body.find("secret"), std::string::npos) << target;
    }
}

TEST_F(StaticSiteTest, RevalidationHeadAndFoldersAnswerAsBrowsersExpect) {
    const HttpResponse first = site_server_->Serve(Get("/service-worker.js"));
    const std::string tag(first.Header("ETag"));
    const HttpResponse same = site_server_->Serve(Get("/service-worker.js", {{"If-None-Match", tag}}));
    EXPECT_EQ(same.status, 304);
    EXPECT_TRUE(same.body.empty());
    EXPECT_EQ(same.Header("ETag"), tag);
    // The header may list several tags, and the W/ prefix marks a weak one. Revalidation compares
    // tags weakly, so the prefix must not prevent the match.
    EXPECT_EQ(
        site_server_->Serve(Get("/service-worker.js", {{"If-None-Match", "\"other\", W/" + tag}})).status,
        304);
    EXPECT_EQ(site_server_->Serve(Get("/service-worker.js", {{"If-None-Match", "\"other\""}})).status, 200);
    // A new version of the file is a new tag: the player's copy is replaced.
    Write(site_ / "service-worker.js", "self.version = 2;");
    const HttpResponse changed = site_server_->Serve(Get("/service-worker.js", {{"If-None-Match", tag}}));
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "self.version = 2;");

    HttpRequest head = Get("/thaw.wasm");
    head.method = "HEAD";
    const HttpResponse headers = site_server_->Serve(head);
    EXPECT_EQ(headers.status, 200);
    // The body is still filled in, so that its length can be announced, and headersOnly records
    // that the reply is for headers alone.
    EXPECT_TRUE(headers.headersOnly);
    EXPECT_EQ(headers.body.size(), 4008u) << "the length a GET would have";

    // Without the closing slash a browser would resolve the page's relative links against the
    // parent folder. The redirect adds the slash and has to carry the query along.
    const HttpResponse folder = site_server_->Serve(Get("/levels?from=title"));
    EXPECT_EQ(folder.status, 301);
    EXPECT_EQ(folder.Header("Location"), "/levels/?from=title");

    HttpRequest post = Get("/index.html");
    post.method = "POST";
    const HttpResponse refused = site_server_->Serve(post);
    EXPECT_EQ(refused.status, 405);
    EXPECT_EQ(refused.Header("Allow"), "GET, HEAD");
}

// A hash counts when it is at least 8 lowercase hex digits standing between a dot or dash and the
// extension: 3f9a0c12 passes, while 3f9a0c1 is one digit short. "deadbeefcafe.js" is all hex but
// has no name before it. A false match would let browsers keep an outdated file for a year.
TEST(StaticSiteNames, ContentHashesAreToldFromOrdinaryNames) {
    struct Case {
        const char* name;
        bool hashed;
    };
    for (const Case& c : std::vector<Case>{{"thaw.3f9a0c12.wasm", true},
                                           {"app-0123456789abcdef.js", true},
                                           {"thaw.wasm", false},
                                           {"service-worker.js", false},
                                           {"index.html", false},
                                           {"deadbeefcafe.js", false},
                                           {"thaw.3f9a0c1.wasm", false},
                                           {"thaw.3F9A0C12.wasm", false}}) {
        EXPECT_EQ(StaticSite::IsContentHashed(c.name), c.hashed) << c.name;
    }
    EXPECT_THROW(StaticSite(std::filesystem::path("/nonexistent/site")), std::invalid_argument);
}

}  // namespace
}  // namespace backend::server
