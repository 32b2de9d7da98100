#include "engine/services/web_client.h"

#include "tests/support/loopback_http_server.h"
#include "tests/support/scratch_dir.h"
#include "tools/promo_sample/video_sample.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace engine {
namespace {

using test_support::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

WebRequest Get(std::string url) {
    WebRequest r;
    r.url = std::move(url);
    return r;
}

Response Answer(int status, std::string body, std::string type = "text/plain") {
    Response r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(type);
    return r;
}

// Ticks the client until `got` is set, for at most `seconds` of real time.
WebResponse Await(CurlWebClient& client, WebRequest request, double seconds = 10.0) {
    std::optional<WebResponse> got;
    client.Send(std::move(request), [&got](WebResponse& r) { got = std::move(r); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!got && std::chrono::steady_clock::now() < until) {
        client.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(got.has_value()) << "no answer within " << seconds << " s";
    return got.value_or(WebResponse{});
}

TEST(WebClient, AnswersArriveOnlyFromTick) {
    LoopbackHttpServer server([](const std::string&) { return Answer(200, "{\"a\":1}"); }, 1);
    CurlWebClient client;
    bool called = false;
    client.Send(Get(server.Url("/list")), [&called](WebResponse& r) {
        called = true;
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.body, "{\"a\":1}");
    });
    EXPECT_EQ(client.pending(), 1u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.requestsServed() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(called);  // finished on the worker, not delivered yet
    while (!called && std::chrono::steady_clock::now() < until) {
        client.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(client.pending(), 0u);
}

TEST(WebClient, MisbehavingServersFailWithAReason) {
    const std::string big(5000, 'x');
    struct {
        const char* name;
        Response response;
        const char* errorHas;
    } cases[] = {
        {"larger than the cap", Answer(200, big), "larger than"},
        {"an HTTP error", Answer(404, "gone"), "HTTP 404"},
        {"closes mid-body", Answer(200, big), ""},
        {"stalls", Answer(200, "late"), ""},
    };
    cases[2].response.closeAfterBodyBytes = 100;
    cases[3].response.stallSeconds = 3.0;
    for (const auto& c : cases) {
        LoopbackHttpServer server([&c](const std::string&) { return c.response; }, 1);
        CurlWebClient client;
        WebRequest request = Get(server.Url("/x"));
        request.maxBytes = 1000;
        request.timeoutSeconds = 0.5f;
        const auto start = std::chrono::steady_clock::now();
        const WebResponse r = Await(client, request);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.body.empty()) << c.name;
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.name << ": " << r.error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.name;
    }
}

TEST(WebClient, OnlyWebAddressesAndTheAllowedFolderAreRead) {
    const auto dir = testsupport::FreshScratchDir();
    std::filesystem::create_directories(dir / "cache");
    std::ofstream(dir / "cache/a.txt") << "cached";
    std::ofstream(dir / "secret.txt") << "secret";
    CurlWebClient client;
    WebRequest inside = Get("file://" + (dir / "cache/a.txt").string());
    inside.allowedFolder = (dir / "cache").string();
    const WebResponse ok = Await(client, inside);
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.body, "cached");
    for (const std::string& url :
         {"file://" + (dir / "cache/../secret.txt").string(),
          "file://" + (dir / "secret.txt").string(), std::string("file:secret.txt"),
          std::string("javascript:alert(1)"), std::string("ftp://127.0.0.1/x")}) {
        WebRequest request = Get(url);
        request.allowedFolder = (dir / "cache").string();
        const WebResponse r = Await(client, request);
        EXPECT_FALSE(r.ok) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

TEST(WebClient, PicturesAreDecodedOnTheWorker) {
    const uint8_t red[3] = {220, 30, 30};
    const auto png = promo_sample::SamplePng(32, red);
    const std::string pngBody(png.begin(), png.end());
    LoopbackHttpServer server(
        [&pngBody](const std::string& path) {
            return path == "/icon.png" ? Answer(200, pngBody, "image/png")
                                       : Answer(200, "<html>not a picture</html>", "text/html");
        },
        2);
    CurlWebClient client;
    WebRequest picture = Get(server.Url("/icon.png"));
    picture.decodeImage = true;
    const WebResponse r = Await(client, picture);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.width, 32);
    EXPECT_EQ(r.height, 32);
    ASSERT_EQ(r.rgba.size(), 32u * 32u * 4u);
    const uint8_t* middle = &r.rgba[(16 * 32 + 16) * 4];
    EXPECT_GT(middle[0], 200);   // the lighter disc of a red tile
    EXPECT_EQ(r.body, pngBody);  // the bytes stay for the cache file

    WebRequest page = Get(server.Url("/page"));
    page.decodeImage = true;
    const WebResponse bad = Await(client, page);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("not a picture"), std::string::npos) << bad.error;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WebClient, AnswersAreKeptAsFilesOnlyInTheirFolderAndOnlyOnceVerified) {
    const auto dir = testsupport::FreshScratchDir();
    const std::string cache = (dir / "cache").string();
    LoopbackHttpServer server([](const std::string&) { return Answer(200, "new bytes"); }, 10);
    CurlWebClient client;
    std::ofstream(dir / "old.txt") << "old";

    WebRequest keep = Get(server.Url("/a"));
    keep.allowedFolder = cache;
    keep.saveAs = cache + "/a.bin";
    WebResponse r = Await(client, keep);
    EXPECT_TRUE(r.ok && r.saved) << r.error << r.saveError;
    std::ifstream in(cache + "/a.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new bytes");

    WebRequest refused = keep;
    refused.verify = [](const std::string&, std::string& error) {
        error = "not what was promised";
        return false;
    };
    refused.saveAs = cache + "/b.bin";
    r = Await(client, refused);
    EXPECT_TRUE(r.ok);  // the answer itself arrived
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.saveError, "not what was promised");
    EXPECT_FALSE(std::filesystem::exists(cache + "/b.bin"));
    EXPECT_FALSE(std::filesystem::exists(cache + "/b.bin.part"));

    for (const std::string& target :
         {cache + "/../old.txt", (dir / "old.txt").string(), cache + "/sub/x", cache + "/.x"}) {
        WebRequest outside = keep;
        outside.saveAs = target;
        r = Await(client, outside);
        EXPECT_FALSE(r.saved) << target;
        EXPECT_FALSE(r.saveError.empty()) << target;
    }
    std::ifstream old(dir / "old.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
}

}  // namespace
}  // namespace engine
