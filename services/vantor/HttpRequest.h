#pragma once
// A blocking web request as an action: Invoke sends it on the calling thread and waits for the answer
// (at most Timeout). Never throws: a failure status, a time-out or no network ends with Exception set.
// Set the fields before Schedule/Invoke; read the outcome after Done or Exception.
#include <exception>
#include <map>
#include <mutex>
#include <string>

#include "services/vantor/VAction.h"

namespace engine::net {
class HttpClient;
}

namespace Vantor {

// A request that runs in Invoke; its outcome (done, or the exception it ended with) is kept under a lock.
class BlockingRequest : public StartAction {
public:
    std::exception_ptr Exception() const override;
    bool Done() const override;

protected:
    // Done when `error` is empty, else failed with it.
    void Finish(std::exception_ptr error);

    mutable std::mutex mutex_;
    std::exception_ptr exception_;
    bool isDone_ = false;
};

class HttpRequest : public BlockingRequest {
public:
    std::map<std::string, std::string> Headers;
    std::string JsonBody;        // sent as "application/json" when not blank
    std::string RequestType = "GET";
    double Timeout = 100.0;      // seconds
    std::string URL;

    void Invoke() override;
    // Invoke, then the answer body (empty on failure).
    std::string InvokeAndGet();
    std::string Result() const;

    // Ends every SDK request in flight and refuses new ones (end of the run).
    static void CancelAll();
    static const engine::net::HttpClient& Client();

private:
    std::string result_;
};

// Downloads URL into an SDK file (VFile name); done once the file is written.
class FileGetRequest : public BlockingRequest {
public:
    std::string URL;
    std::string FileName;
    double Timeout = 100.0;

    void Invoke() override;
};

// A connectivity check: done when URL answers with a success status within TimeoutMillis.
class NetCheckRequest : public BlockingRequest {
public:
    std::string URL;
    int TimeoutMillis = 3000;

    void Invoke() override;
};

// "InternalServerError" for 500, ...; the number for codes without a name.
std::string HttpStatusName(long status);

}  // namespace Vantor
