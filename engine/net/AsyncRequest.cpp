/*
 * Runs one blocking Send on its own thread and publishes the answer through done_.
 */
#include "engine/net/AsyncRequest.h"

#include <system_error>

namespace engine::net {

AsyncRequest::AsyncRequest(HttpRequest request, HttpClient client)
    : request_(std::move(request)), client_(std::move(client)) {
    try {
        thread_ = std::thread([this] {
            response_ = client_.Send(request_, &cancel_);
            // Pairs with the acquire load in IsDone: whoever sees true also sees the finished
            // response_.
            done_.store(true, std::memory_order_release);
        });
    } catch (const std::system_error& e) {
        // No thread exists here, so the constructor publishes the failure itself and pollers still
        // finish.
        response_.transportError = TransportError::Other;
        response_.errorText = std::string("could not start the request thread: ") + e.what();
        done_.store(true, std::memory_order_release);
    }
}

AsyncRequest::~AsyncRequest() {
    // Cancelled before the join, which would otherwise last as long as the transfer.
    cancel_.Cancel();
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine::net
