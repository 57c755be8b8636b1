/*
 * Registers fixed-answer routes on a LoopbackHttpServer while constructing, so a test can request
 * them as soon as the object exists. The route handlers run on the server's threads and share a
 * hit counter and, for stalling, a mutex, a condition variable and two state fields with the test
 * thread. A test of a slow answer sends its request, calls WaitUntilStalled, acts, then calls
 * Release. ClosedPort stands apart and serves connection failures.
 */
#pragma once
// A loopback HTTP server for the tests that talk to the network, with one route per behaviour:
// /json, /fail (500), /empty, /stall (waits until released, bounded), /big, /big-chunked, POST /echo.
// Stalled handlers wait at most five seconds, so the server always stops by itself.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/LoopbackHttpServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace tidyhome_test {

constexpr size_t kBigBody = 64 * 1024;

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content(R"({"variant":"B","weight":0.5})", "application/json");
            res.set_header("X-Trace", "one");
        });
        server_.Get("/fail", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/empty", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = 200;
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            {
                std::unique_lock lock(mutex_);
                ++stalled_;
                changed_.notify_all();
                // Waiting gives up the mutex, so several requests can stall at once. The predicate
                // also covers a Release that came earlier: the handler then passes straight
                // through. Released or timed out, the answer is the same 200 with "late".
                changed_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
            }
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content(std::string(kBigBody, 'b'), "application/octet-stream");
        });
        server_.Get("/big-chunked", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            // Sent without a Content-Length, unlike /big. The provider is called again with the
            // offset reached so far: 64 chunks of 1024 bytes bring it to 65536, and the next call
            // ends the body.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= kBigBody) {
                    sink.done();
                    return true;
                }
                const std::string chunk(1024, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            // A missing header leaves its field empty: a text/plain POST of "hi" without a key
            // gives "POST|text/plain||hi".
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Api-Key") + "|" + req.body,
                            "text/plain");
        });
        http_.Start();
    }

    ~LoopbackServer() {
        // Must precede Stop, which would otherwise wait for stalled handlers to run out their
        // time.
        Release();
        http_.Stop();
    }

    std::string Url(const std::string& path, const char* host = "127.0.0.1") const {
        return "http://" + std::string(host) + ":" + std::to_string(http_.port()) + path;
    }
    int Port() const { return http_.port(); }
    int Hits() const { return hits_; }

    // Counts every stall since construction, as stalled_ never goes down. A time-out returns
    // silently.
    void WaitUntilStalled(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return stalled_ >= count; });
    }
    // Lasts for the object's lifetime: nothing sets released_ back, so later /stall requests do
    // not wait.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    LoopbackHttpServer http_;
    // Refers into http_, which therefore has to be declared first.
    httplib::Server& server_ = http_.server();
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    int stalled_ = 0;
    bool released_ = false;
};

// A port nothing listens on: bound once to learn a free number, then closed.
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to choose a free one; getsockname then reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace tidyhome_test
