/*
 * Checks which answers Http reports as ok, which as network errors, and when callbacks run. A
 * callback runs inside a player frame after its transfer has ended, so tests wait with WaitIdle
 * and then run a frame. The fixture lowers the shared limits for each test and restores the saved
 * ones afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/net/Http.h"
#include "tests/support/LoopbackHttpServer.h"

using eng::Http;
using eng::HttpResponse;

namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Player::Reset();
        saved = Http::Limits();
        eng::HttpLimits limits = saved;
        limits.totalTimeoutMs = 600;
        limits.connectTimeoutMs = 500;
        limits.maxBodyBytes = 1000;
        Http::SetLimits(limits);
        server.Serve("/list", {200, "{\"Infos\":[]}", "application/json", "", 0});
        // One byte over the body limit of 1000.
        server.Serve("/big", {200, std::string(1001, 'x'), "text/plain", "", 0});
        // The delay goes far past the total time-out of 600 ms.
        server.Serve("/slow", {200, "late", "text/plain", "", 5000});
        server.Serve("/to-file", {302, "", "text/plain", "file:///etc/hostname", 0});
        server.Serve("/to-list", {302, "", "text/plain", server.Url("/list"), 0});
        server.Serve("/empty", {200, "", "text/plain", "", 0});
    }
    void TearDown() override {
        Http::WaitIdle(10);
        Http::SetLimits(saved);
        eng::Player::Reset();
    }

    // Asks for the address in one frame and runs frames until the answer arrives.
    HttpResponse Fetch(const std::string& url) {
        // Answers are collected in a list so that a callback running twice fails the size check
        // below.
        std::vector<HttpResponse> answers;
        Http::Get(url, [&](const HttpResponse& r) { answers.push_back(r); });
        for (int frame = 0; frame < 10 && answers.empty(); ++frame) {
            Http::WaitIdle(10);
            eng::Player::Get().Frame(1.0f / 70);
        }
        EXPECT_EQ(answers.size(), 1u) << url;
        return answers.empty() ? HttpResponse{} : answers.front();
    }

    eng::HttpLimits saved;
    LoopbackHttpServer server;
};

TEST_F(HttpTest, AnswersAndFailuresAsTheCallerSeesThem) {
    struct Case {
        std::string url;
        bool ok;
        bool networkError;
        long status;
        std::string body;
    };
    // A 404 is an answer from the server, so it is not ok but no network error either. A body over
    // the limit or a redirect to a refused scheme is a network error that keeps the status already
    // received, 200 and 302 here.
    const std::vector<Case> cases = {
        {server.Url("/list"), true, false, 200, "{\"Infos\":[]}"},
        {server.Url("/to-list"), true, false, 200, "{\"Infos\":[]}"},
        {server.Url("/empty"), true, false, 200, ""},
        {server.Url("/missing"), false, false, 404, ""},
        {server.Url("/big"), false, true, 200, ""},
        {server.Url("/slow"), false, true, 0, ""},
        {server.Url("/to-file"), false, true, 302, ""},
        {"file:///etc/hostname", false, true, 0, ""},
        {"ftp://127.0.0.1/list", false, true, 0, ""},
        {"", false, true, 0, ""},
    };
    for (const auto& c : cases) {
        HttpResponse r = Fetch(c.url);
        EXPECT_EQ(r.ok(), c.ok) << c.url << ": " << r.error;
        EXPECT_EQ(r.networkError, c.networkError) << c.url;
        // A status of 0 in the table means that the status is not checked.
        if (c.status) {
            EXPECT_EQ(r.status, c.status) << c.url;
        }
        if (c.ok) {
            EXPECT_EQ(r.body, c.body) << c.url;
        } else {
            EXPECT_FALSE(r.error.empty()) << c.url;
        }
    }
}

TEST_F(HttpTest, AServerThatWentDownIsANetworkError) {
    std::string url = server.Url("/list");
    server.Stop();
    HttpResponse r = Fetch(url);
    EXPECT_TRUE(r.networkError);
    EXPECT_FALSE(r.ok());
}

TEST_F(HttpTest, CompletesOnTheMainThreadInALaterFrame) {
    int calls = 0;
    auto request = Http::Get(server.Url("/list"), [&](const HttpResponse&) { ++calls; });
    Http::WaitIdle(10);
    EXPECT_EQ(calls, 0);
    // The transfer has had its wait, yet the request counts as done only once a frame has
    // delivered the answer.
    EXPECT_FALSE(request->isDone());
    eng::Player::Get().Frame(1.0f / 70);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->response().ok());
}

TEST_F(HttpTest, ANewGameDropsTheOldGamesAnswers) {
    int calls = 0;
    auto request = Http::Get(server.Url("/list"), [&](const HttpResponse&) { ++calls; });
    // The reset falls between the request and its delivery, so the answer belongs to a game that
    // is gone: the callback never runs and the request stays undone.
    eng::Player::Reset();
    Http::WaitIdle(10);
    eng::Player::Get().RunFrames(3, 1.0f / 70);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request->isDone());
}

}  // namespace
