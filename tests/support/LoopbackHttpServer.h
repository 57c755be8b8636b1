#pragma once
// A cpp-httplib server on 127.0.0.1 at a free port, serving on its own thread for the guard's
// lifetime. Add routes through server() before Start().
//   LoopbackHttpServer http;
//   http.server().Post("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
//   http.Start();  // http.Url("/x")
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class LoopbackHttpServer {
public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket listens already, but stop() is ignored until the accept loop runs: wait for it (bounded).
        for (int i = 0; i < 1000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};
