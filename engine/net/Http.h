#pragma once
// Downloads over HTTP and HTTPS (libcurl). A request runs on a worker thread and completes on the
// main thread, in a later frame than the one that asked for it. Only http:// and https://
// addresses are fetched, redirects only to such addresses; every request has a connect and a total
// time-out and a cap on the body's size, so a slow or hostile server can neither hold the game nor
// fill its memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpResponse {
    // No answer at all: a refused address, no connection, a time-out, a body over the cap.
    bool networkError = false;
    long status = 0;
    std::string body;
    std::string error;  // what went wrong, for the log
    bool ok() const { return !networkError && status >= 200 && status < 300; }
};

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;
    std::size_t maxBodyBytes = 32u * 1024u * 1024u;
    int maxRedirects = 5;
};

// One request as the routine that waits for it sees it.
class HttpRequest {
public:
    const std::string& url() const { return url_; }
    // Set on the main thread when the request has completed.
    bool isDone() const { return done_; }
    const HttpResponse& response() const { return response_; }

private:
    friend class Http;
    std::string url_;
    bool done_ = false;
    HttpResponse response_;
};

class Http {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    // Starts a GET. `done`, when given, runs on the main thread once the request completes; a new
    // game (Player::Reset) drops the completions of the old one.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, Completion done = nullptr);
    // True for an address this layer fetches: http:// or https:// with a host.
    static bool IsWebAddress(const std::string& url);

    static HttpLimits Limits();
    static void SetLimits(const HttpLimits& limits);

    // Requests whose worker has not finished yet.
    static int InFlight();
    // Waits (real time, at most maxSeconds) until no worker runs; their completions are then queued
    // for the next frame. For tests and for shutting down; false when time ran out.
    static bool WaitIdle(double maxSeconds);
};

}  // namespace eng
