// LoopbackHttpServer: a tiny HTTP/1.1 server on 127.0.0.1 for tests. It binds port 0 (the
// system picks a free port), answers each GET from a handler on its own thread, one request per
// connection, and stops by itself after `maxRequests` requests or `lifetimeSeconds`, whichever
// comes first. It never listens on any other address. Bodies may be binary.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace test_support {

class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // Misbehaviours for client tests: wait this long before answering (the server serves
        // nothing else meanwhile), or close the connection after this many bytes of the body
        // (the header still announces the whole body).
        double stallSeconds = 0.0;
        size_t closeAfterBodyBytes = std::string::npos;
    };
    using Handler = std::function<Response(const std::string& path)>;

    LoopbackHttpServer(Handler handler, int maxRequests, double lifetimeSeconds = 10.0);
    ~LoopbackHttpServer();  // stops and waits for the thread
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool listening() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    std::string Url(const std::string& path) const;
    int requestsServed() const { return served_.load(); }

private:
    void Run();
    void Serve(int client);

    Handler handler_;
    int maxRequests_;
    double lifetimeSeconds_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<int> served_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A loopback port that nothing listens on (bound, then closed at once).
uint16_t ClosedLoopbackPort();

}  // namespace test_support
