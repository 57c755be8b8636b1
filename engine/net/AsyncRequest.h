#pragma once
// One HTTP exchange on a thread of its own, for callers on the main thread that poll once per frame
// instead of blocking. The answer is read through Response() once IsDone() is true. Destroying the
// request cancels it and waits for its thread, which notices the cancellation within the client's
// poll interval (about 20 ms), so the owner may go away at any time.
#include <atomic>
#include <thread>

#include "engine/net/CancelToken.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {

class AsyncRequest {
public:
    explicit AsyncRequest(HttpRequest request, HttpClient client = {});
    ~AsyncRequest();
    AsyncRequest(const AsyncRequest&) = delete;
    AsyncRequest& operator=(const AsyncRequest&) = delete;

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The answer; only valid once IsDone() is true.
    const HttpResponse& Response() const { return response_; }
    const HttpRequest& Request() const { return request_; }
    // Stops the transfer; it ends with TransportError::Cancelled unless it had already finished.
    void Cancel() { cancel_.Cancel(); }

private:
    const HttpRequest request_;
    const HttpClient client_;
    CancelToken cancel_;
    HttpResponse response_;  // written by the thread before done_ is set
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace engine::net
