#pragma once
// A blocking web request as an action: Invoke sends it on the calling thread and waits for the answer
// (at most Timeout). Never throws: a failure status, a time-out or no network ends with Exception set.
// Set the fields before Schedule/Invoke; read the outcome after Done or Exception.
#include <map>
#include <string>

#include "services/vantor/VAction.h"

namespace engine::net {
class HttpClient;
}

namespace Vantor {

class HttpRequest : public StartAction {
public:
    std::map<std::string, std::string> Headers;
    std::string JsonBody;        // sent as "application/json" when not blank
    std::string RequestType = "GET";
    double Timeout = 100.0;      // seconds
    std::string URL;

    std::exception_ptr Exception() const override;
    bool Done() const override;
    void Invoke() override;
    // Invoke, then the answer body (empty on failure).
    std::string InvokeAndGet();
    std::string Result() const;

    // Ends every SDK request in flight and refuses new ones (end of the run).
    static void CancelAll();
    static const engine::net::HttpClient& Client();

private:
    mutable std::mutex mutex_;
    std::exception_ptr exception_;
    bool isDone_ = false;
    std::string result_;
};

// Downloads URL into an SDK file (VFile name); done once the file is written.
class FileGetRequest : public StartAction {
public:
    std::string URL;
    std::string FileName;
    double Timeout = 100.0;

    std::exception_ptr Exception() const override;
    bool Done() const override;
    void Invoke() override;

private:
    mutable std::mutex mutex_;
    std::exception_ptr exception_;
    bool isDone_ = false;
};

// A connectivity check: done when URL answers with a success status within TimeoutMillis.
class NetCheckRequest : public StartAction {
public:
    std::string URL;
    int TimeoutMillis = 3000;

    std::exception_ptr Exception() const override;
    bool Done() const override;
    void Invoke() override;

private:
    mutable std::mutex mutex_;
    std::exception_ptr exception_;
    bool isDone_ = false;
};

// "InternalServerError" for 500, ...; the number for codes without a name.
std::string HttpStatusName(long status);

}  // namespace Vantor
