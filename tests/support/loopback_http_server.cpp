/*
 * Runs a one-thread HTTP responder for tests on a loopback socket. The constructor binds and
 * listens on the caller's thread, so the port is known and clients can connect as soon as it
 * returns. The background thread then waits for a connection, reads the request head, asks the
 * handler for a response and writes it back before it accepts the next one. An atomic stop flag
 * links the destructor to that thread, which looks at it between short waits, so destruction may
 * have to wait for a request being read.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace test_support {
namespace {

// Returns a bound but not yet listening socket that the caller must close, or -1. The port is
// written only on success, so a caller that starts with 0 can tell failure from it.
int BindLoopback(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // bind gets port 0, and getsockname then overwrites the same struct with the port the system
    // chose.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        // Any other status still makes a well-formed status line, for example "HTTP/1.1 503
        // Status".
        default:
            return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler, int maxRequests, double lifetimeSeconds)
    : handler_(std::move(handler)), maxRequests_(maxRequests), lifetimeSeconds_(lifetimeSeconds) {
    uint16_t port = 0;
    listenFd_ = BindLoopback(port);
    // On failure port_ stays 0, so listening() reports false, and no thread is started.
    if (listenFd_ < 0 || ::listen(listenFd_, 8) != 0) {
        if (listenFd_ >= 0) {
            ::close(listenFd_);
        }
        listenFd_ = -1;
        return;
    }
    port_ = port;
    thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    if (thread_.joinable()) {
        // The join comes before listenFd_ is read, because Run closes the socket and changes that
        // field on its own thread.
        thread_.join();
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
    }
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Run() {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(lifetimeSeconds_));
    while (!stop_ && served_ < maxRequests_ && std::chrono::steady_clock::now() < deadline) {
        pollfd p{listenFd_, POLLIN, 0};
        // Waits at most 20 ms at a time so that the stop flag, the request limit and the lifetime
        // are checked again even when nobody connects.
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            Serve(client);
            ::close(client);
            // Counted once the connection is closed, whether or not an answer was sent. A client
            // can therefore hold its full answer a moment before the count rises.
            ++served_;
        }
    }
    // Later connections are refused rather than left hanging.
    ::close(listenFd_);
    listenFd_ = -1;
}

void LoopbackHttpServer::Serve(int client) {
    std::string request;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Reads up to the blank line that ends the head, within 2 s and about 64 KiB. If a limit is
    // reached first, the code goes on with what has arrived.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // Zero means the client closed its side, negative means an error; either way the handler
        // is not called.
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ');
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4,
    // "/a". If either space is missing, the handler gets an empty path.
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path =
        end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    // Runs on the server thread, so whatever the handler shares with the test needs its own
    // synchronisation.
    const Response response = handler_(path);
    const auto stallUntil = std::chrono::steady_clock::now() +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(response.stallSeconds));
    // Sleeps in 10 ms slices so that a long stall does not hold up the destructor.
    while (!stop_ && std::chrono::steady_clock::now() < stallUntil) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (stop_) {
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                      Reason(response.status) + "\r\nContent-Type: " + response.contentType +
                      "\r\nContent-Length: " + std::to_string(response.body.size()) +
                      "\r\nConnection: close\r\n\r\n";
    // Content-Length above gives the whole body, but this may send less: with a 100-byte body and
    // a limit of 10, the client is promised 100 bytes and gets 10. The default limit is npos,
    // which sends everything.
    out.append(response.body, 0, std::min(response.body.size(), response.closeAfterBodyBytes));
    size_t sent = 0;
    while (sent < out.size()) {
        // MSG_NOSIGNAL turns a vanished client into an error return; without it SIGPIPE could end
        // the test process. send may take only part of the data, hence the loop.
        const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

// Returns 0 when no socket could be bound.
uint16_t ClosedLoopbackPort() {
    uint16_t port = 0;
    const int fd = BindLoopback(port);
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

}  // namespace test_support
