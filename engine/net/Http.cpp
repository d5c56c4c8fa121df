/*
 * Runs each GET on its own worker thread and hands the answer back through MainThread::Post, so
 * request objects are filled in and completions run on the main thread. Get copies the limits and
 * the current generation under the mutex, and the worker checks the address, calls Fetch, posts
 * the result and then signs itself off. The counters, thread lists and limits live in one Workers
 * object that its mutex guards. A player reset raises the generation, which makes results of
 * earlier requests fall away when their turn comes.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Player.h"

namespace eng {
namespace {

struct Workers {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::list<std::thread> threads;
    // Ids of workers that are about to return; a thread can't join itself, so the next Get does
    // it.
    std::list<std::thread::id> finished;
    HttpLimits limits;
    unsigned generation = 0;
    bool resetHooked = false;

    ~Workers() {
        // Every request ends within its own time-out; the process waits for them rather than
        // leaving a thread inside libcurl while it shuts down.
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }

    // Joins the workers that have ended. Called with the mutex held.
    void JoinFinished() {
        for (auto id : finished) {
            auto it = std::find_if(threads.begin(), threads.end(), [id](const std::thread& t) { return t.get_id() == id; });
            if (it == threads.end()) continue;
            it->join();
            threads.erase(it);
        }
        finished.clear();
    }
};

Workers& W() {
    static Workers workers;
    return workers;
}

struct Body {
    std::string data;
    std::size_t cap = 0;
    bool overCap = false;
};

// Refuses a whole chunk rather than cutting it: with a cap of 100 and 90 bytes held, a chunk of 20
// is dropped and the transfer ends. Returning less than n is what tells libcurl to stop.
size_t WriteBody(char* ptr, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->data.size() + n > body->cap) {
        body->overCap = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    body->data.append(ptr, n);
    return n;
}

HttpResponse Fetch(const std::string& url, const HttpLimits& limits) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.networkError = true;
        response.error = "cannot start a request";
        return response;
    }
    Body body;
    body.cap = limits.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Turns down a body whose announced size is too large before it is read; WriteBody catches
    // those that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // Keeps libcurl from using signals for time-outs, which would not work with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || body.overCap) {
        response.networkError = true;
        // The cap is tested first, since libcurl itself would report only a write error. Its error
        // buffer can stay empty, so the text for the code is the fallback.
        response.error = body.overCap || code == CURLE_FILESIZE_EXCEEDED
                             ? "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes"
                             : (errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code)));
        return response;
    }
    // A status such as 404 is an answer, not a network error: the body is kept and error reads
    // "status 404".
    if (!response.ok()) response.error = "status " + std::to_string(response.status);
    response.body = std::move(body.data);
    return response;
}

void HookReset() {
    auto& w = W();
    if (w.resetHooked) return;
    w.resetHooked = true;
    Player::OnReset([] {
        std::lock_guard lock(W().mutex);
        ++W().generation;
    });
}

}  // namespace

bool Http::IsWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t rest = 0;
    if (lower.starts_with("https://")) rest = 8;
    else if (lower.starts_with("http://")) rest = 7;
    else return false;
    return url.size() > rest && url[rest] != '/';
}

HttpLimits Http::Limits() {
    std::lock_guard lock(W().mutex);
    return W().limits;
}

void Http::SetLimits(const HttpLimits& limits) {
    std::lock_guard lock(W().mutex);
    W().limits = limits;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, Completion done) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HookReset();

    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    auto& w = W();
    std::lock_guard lock(w.mutex);
    w.JoinFinished();
    ++w.running;
    HttpLimits limits = w.limits;
    unsigned generation = w.generation;
    // The mutex is still held here, so even a very quick worker can't list its id before its
    // thread is in the list, where JoinFinished has to find it.
    w.threads.emplace_back([request, done = std::move(done), limits, generation] {
        HttpResponse response;
        if (IsWebAddress(request->url_)) {
            response = Fetch(request->url_, limits);
        } else {
            response.networkError = true;
            response.error = "not a web address";
        }
        MainThread::Post([request, done, generation, response = std::move(response)]() mutable {
            {
                // The lock ends with this block, before done runs, because the completion may call
                // Get, which takes the same mutex. A dropped request never becomes done.
                std::lock_guard lock(W().mutex);
                if (generation != W().generation) return;  // a request of an earlier game
            }
            request->response_ = std::move(response);
            request->done_ = true;
            if (done) done(request->response_);
        });
        // Comes after the Post, so once running reaches 0 every completion is already queued, as
        // WaitIdle promises.
        std::lock_guard lock(W().mutex);
        W().finished.push_back(std::this_thread::get_id());
        if (--W().running == 0) W().idle.notify_all();
    });
    return request;
}

int Http::InFlight() {
    std::lock_guard lock(W().mutex);
    return W().running;
}

bool Http::WaitIdle(double maxSeconds) {
    std::unique_lock lock(W().mutex);
    // The condition is tested before waiting, so an idle state returns true at once, even with
    // maxSeconds 0.
    return W().idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), [] { return W().running == 0; });
}

}  // namespace eng
