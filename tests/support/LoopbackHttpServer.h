#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download tests: fixed answers by path, each able
// to wait before answering (a slow server), to redirect, or to close the connection early. One
// thread accepts; each connection gets its own thread. It counts the requests per path.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        std::string location;  // sent as Location (a redirect) when not empty
        int delayMs = 0;       // waits this long before answering
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Paths without an answer get 404.
    void Serve(const std::string& path, Answer answer);
    void ServeFile(const std::string& path, const std::string& file, const std::string& contentType);
    std::string Url(const std::string& path) const;
    int port() const { return port_; }
    int Requests(const std::string& path) const;
    // Stops answering and closes the port (a server that went down).
    void Stop();

private:
    void AcceptLoop();
    void Handle(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> running_{true};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> requests_;
    std::vector<std::thread> connections_;
};
