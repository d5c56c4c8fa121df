/*
 * Serves fixed answers over real sockets. The constructor listens and starts the accept thread,
 * which gives each connection a thread running Handle: read the request head, count the path, wait
 * out the delay, send one answer and close. The answers, counts and thread list share one mutex,
 * and the running_ flag tells the loops to end. Stop joins all the threads, so none of them
 * outlives the server.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return; otherwise SIGPIPE could end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        default: return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running side by side do not clash;
    // getsockname then reads back the number that Url needs.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("test server: cannot listen on loopback");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

void LoopbackHttpServer::Stop() {
    // Only the first call gets past the exchange, so the destructor can follow an explicit Stop.
    if (!running_.exchange(false)) return;
    // The accept thread ends first, so no connection is added after this and the socket is not
    // closed while it is being polled.
    acceptThread_.join();
    ::close(listenFd_);
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // The threads are taken out under the lock but joined outside it, because Handle needs the
        // same mutex to finish.
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
}

void LoopbackHttpServer::Serve(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

void LoopbackHttpServer::ServeFile(const std::string& path, const std::string& file, const std::string& contentType) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("test server: cannot read " + file);
    std::ostringstream data;
    // The file is read whole now, so later changes to it are not served.
    data << in.rdbuf();
    Serve(path, Answer{200, data.str(), contentType, "", 0});
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    // Paths without an answer are counted too, since Handle counts before it looks for one.
    return it == requests_.end() ? 0 : it->second;
}

void LoopbackHttpServer::AcceptLoop() {
    while (running_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms limit brings the loop back to running_ regularly, so Stop does not wait for
        // another client.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // Finished threads stay in the list until Stop joins them.
        connections_.emplace_back([this, fd] { Handle(fd); });
    }
}

void LoopbackHttpServer::Handle(int fd) {
    std::string request;
    char buf[4096];
    // Reads up to the blank line that ends the headers. It gives up after two seconds of silence
    // or once 65536 bytes are in, then goes on with what it has.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    std::string path;
    if (auto sp = request.find(' '); sp != std::string::npos) {
        auto end = request.find(' ', sp + 1);
        // The path is the second word of the request line. In "GET /a.zip HTTP/1.1" the spaces are
        // at 3 and 10, so 6 characters from position 4 give "/a.zip". A query string stays part of
        // the path.
        path = request.substr(sp + 1, end == std::string::npos ? std::string::npos : end - sp - 1);
    }
    Answer answer{404, "not here", "text/plain", "", 0};
    {
        std::lock_guard lock(mutex_);
        ++requests_[path];
        // Copied so that the delay and the sending run without the lock and do not hold up other
        // connections.
        if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    // A slow server: wait in small steps so stopping the server is not held up.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delayMs);
    while (running_ && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 20);
        // The poll above serves both as the 20 ms pause and as the check for a client that has
        // gone, which ends the wait early.
        if (p.revents & (POLLHUP | POLLERR)) break;
        if (p.revents & POLLIN) {
            // The client gave up and closed the connection.
            if (::recv(fd, buf, sizeof buf, MSG_PEEK) <= 0) break;
        }
    }
    std::ostringstream head;
    head << "HTTP/1.1 " << answer.status << ' ' << Reason(answer.status) << "\r\n"
         << "Content-Type: " << answer.contentType << "\r\n"
         << "Content-Length: " << answer.body.size() << "\r\n"
         << "Connection: close\r\n";
    if (!answer.location.empty()) head << "Location: " << answer.location << "\r\n";
    head << "\r\n";
    SendAll(fd, head.str() + answer.body);
    ::close(fd);
}
