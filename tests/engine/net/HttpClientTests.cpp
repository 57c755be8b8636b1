/*
 * Sends real requests from HttpClient to a small server on this machine and checks the
 * HttpResponse that comes back. Failures of any tested kind are reported as values in the
 * response: a transport error, a status and an error text. The server counts its hits, which lets
 * the tests prove that refused or cancelled requests never connected. The URL rules are also
 * tested directly through CheckUrl, without a server. Stalling requests are ended by a short
 * time-out or by a CancelToken from another thread.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/detail/UrlPolicy.h"
#include "tests/support/LoopbackServer.h"

namespace {

using tidyhome_test::ClosedPort;
using tidyhome_test::kBigBody;
using tidyhome_test::LoopbackServer;
using engine::net::CancelToken;
using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::TransportError;

HttpRequest Get(std::string url, double timeoutSeconds = 5) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

// Members are destroyed in reverse order, so the client goes away before the server it talks to.
class HttpClientTest : public ::testing::Test {
protected:
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, AnswersAndTransportFailures) {
    struct Case {
        const char* name;
        std::string url;
        double timeoutSeconds;
        size_t maxBodyBytes;
        TransportError error;
        long status;
        bool ok;
        std::string body;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/json";
    // The status tells how far a request came: it is 0 if no answer arrived, but 200 for a body
    // over the cap, because the status line comes before the body. The cap is inclusive, so a body
    // of exactly kBigBody bytes passes and a cap one byte lower fails. A chunked answer does not
    // announce its total size, so there the limit has to be noticed while reading. An HTTP 500 is
    // not a transport error: ok is false, yet the body is kept.
    const Case cases[] = {
        {"200 with JSON", server.Url("/json"), 5, 1024, TransportError::None, 200, true,
         R"({"variant":"B","weight":0.5})"},
        {"500 keeps its body", server.Url("/fail"), 5, 1024, TransportError::None, 500, false, "boom"},
        {"empty body", server.Url("/empty"), 5, 1024, TransportError::None, 200, true, ""},
        {"localhost is loopback", server.Url("/json", "localhost"), 5, 1024, TransportError::None, 200, true,
         R"({"variant":"B","weight":0.5})"},
        {"body exactly at the cap", server.Url("/big"), 5, kBigBody, TransportError::None, 200, true,
         std::string(kBigBody, 'b')},
        {"sized body over the cap", server.Url("/big"), 5, kBigBody - 1, TransportError::BodyTooLarge, 200, false, ""},
        {"chunked body over the cap", server.Url("/big-chunked"), 5, 4096, TransportError::BodyTooLarge, 200, false,
         ""},
        {"stall past the time-out", server.Url("/stall"), 0.3, 1024, TransportError::Timeout, 0, false, ""},
        {"refused connection", refused, 5, 1024, TransportError::ConnectionFailed, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeoutSeconds;
        request.maxBodyBytes = c.maxBodyBytes;
        HttpResponse response;
        // Transport failures have to come back inside the response; an exception here would be a
        // failure of its own.
        EXPECT_NO_THROW(response = client.Send(request));
        EXPECT_EQ(response.transportError, c.error) << engine::net::TransportErrorName(response.transportError)
                                                    << ": " << response.errorText;
        EXPECT_EQ(response.ok, c.ok);
        EXPECT_EQ(response.status, c.status);
        // The error text is filled exactly when there is a transport error, so it stays empty for
        // the 500 answer.
        EXPECT_EQ(response.errorText.empty(), c.error == TransportError::None);
        // After a transport error the body is left unchecked, as it carries no promise.
        if (c.error == TransportError::None) {
            EXPECT_EQ(response.body, c.body);
        }
    }
}

TEST_F(HttpClientTest, ResponseHeadersHaveLowerCaseNames) {
    const HttpResponse response = client.Send(Get(server.Url("/json")));
    ASSERT_TRUE(response.ok) << response.errorText;
    // Map keys are case-sensitive, and at() throws for a missing key, so a name left in its
    // original case fails the test.
    EXPECT_EQ(response.headers.at("content-type"), "application/json");
    EXPECT_EQ(response.headers.at("x-trace"), "one");
}

TEST_F(HttpClientTest, PostJsonSendsBodyAndHeaders) {
    const std::string json = R"({"event":"level_start","n":3})";
    const HttpResponse response = client.PostJson(server.Url("/echo"), json, {{"X-Api-Key", "k-123"}}, 5);
    ASSERT_TRUE(response.ok) << response.errorText;
    // The echo answer joins method, content type, X-Api-Key and body with '|'. The second call
    // sends no key, which leaves its third field empty.
    EXPECT_EQ(response.body, "POST|application/json|k-123|" + json);

    // The header name is in lower case on purpose: it has to be recognised as the content type, so
    // that the JSON default does not replace it.
    const HttpResponse typed = client.PostJson(server.Url("/echo"), "{}", {{"content-type", "application/x-ndjson"}}, 5);
    EXPECT_EQ(typed.body, "POST|application/x-ndjson||{}") << "a caller's content type is kept";
}

TEST_F(HttpClientTest, CancellationBeforeAndDuringTheTransfer) {
    CancelToken early;
    early.Cancel();
    const HttpResponse before = client.Send(Get(server.Url("/json")), &early);
    EXPECT_EQ(before.transportError, TransportError::Cancelled);
    EXPECT_EQ(server.Hits(), 0) << "a cancelled request never connects";

    CancelToken token;
    auto pending = std::async(std::launch::async, [&] {
        // The time-out of 30 s is far longer than the test needs, so the cancellation, and not the
        // time-out, ends the request.
        return client.Send(Get(server.Url("/stall"), 30), &token);
    });
    // Waits until the server is holding the request. Cancelling earlier could hit the request
    // before it connects, which the first half of the test already covers.
    server.WaitUntilStalled(1);
    token.Cancel();
    const HttpResponse during = pending.get();
    EXPECT_EQ(during.transportError, TransportError::Cancelled);
    EXPECT_FALSE(during.ok);
}

TEST_F(HttpClientTest, RefusedUrlsNeverConnect) {
    struct Case {
        std::string url;
        TransportError error;
    };
    // 0.0.0.0 reaches this machine's listeners, so a wrongly allowed request would show up as a hit.
    const Case cases[] = {
        {"http://0.0.0.0:" + std::to_string(server.Port()) + "/json", TransportError::Insecure},
        {"", TransportError::InvalidUrl},
        {"not a url", TransportError::InvalidUrl},
        {"ftp://127.0.0.1:" + std::to_string(server.Port()) + "/json", TransportError::InvalidUrl},
        {"file:///etc/hostname", TransportError::InvalidUrl},
        {"127.0.0.1:" + std::to_string(server.Port()) + "/json", TransportError::InvalidUrl},
    };
    // A URL with an unsupported or missing scheme is invalid, while a well-formed plain http URL
    // to a host other than loopback is insecure. The two errors are kept apart here.
    for (const Case& c : cases) {
        HttpResponse response;
        EXPECT_NO_THROW(response = client.Send(Get(c.url)));
        EXPECT_EQ(response.transportError, c.error) << c.url << ": " << response.errorText;
        EXPECT_FALSE(response.errorText.empty());
    }
    EXPECT_EQ(server.Hits(), 0);
}

TEST(UrlPolicyTest, PlainHttpOnlyToLoopback) {
    using engine::net::detail::CheckUrl;
    using engine::net::detail::UrlVerdict;
    struct Case {
        const char* url;
        UrlVerdict verdict;
    };
    const Case cases[] = {
        {"https://collector.example.com/v1", UrlVerdict::Allowed},
        {"http://127.0.0.1/x", UrlVerdict::Allowed},
        {"http://127.255.3.4:8080/x", UrlVerdict::Allowed},
        {"http://localhost:1234/", UrlVerdict::Allowed},
        {"http://LOCALHOST/", UrlVerdict::Allowed},
        {"http://[::1]:8080/", UrlVerdict::Allowed},
        {"http://example.com/", UrlVerdict::Insecure},
        {"http://10.0.0.1/", UrlVerdict::Insecure},
        {"http://128.0.0.1/", UrlVerdict::Insecure},
        {"http://localhost.example.com/", UrlVerdict::Insecure},
        {"http://127.0.0.1.example.com/", UrlVerdict::Insecure},
        {"http://[::2]/", UrlVerdict::Insecure},
        {"http://user@example.com/", UrlVerdict::Insecure},
        {"gopher://127.0.0.1/", UrlVerdict::InvalidUrl},
        {"http://", UrlVerdict::InvalidUrl},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckUrl(c.url), c.verdict) << c.url;
}

TEST_F(HttpClientTest, ConcurrentSendsFromWorkerThreads) {
    std::vector<std::future<HttpResponse>> results;
    for (int i = 0; i < 8; ++i) {
        // Each task builds its own HttpClient, so this exercises what separate clients share in
        // the process and not one client used by several threads. The async policy forces real
        // threads, since a deferred task would run one by one inside get().
        results.push_back(std::async(std::launch::async, [&] { return HttpClient().Send(Get(server.Url("/json"))); }));
    }
    for (auto& result : results) {
        const HttpResponse response = result.get();
        EXPECT_TRUE(response.ok) << response.errorText;
        EXPECT_EQ(response.body, R"({"variant":"B","weight":0.5})");
    }
    // Eight requests and eight hits: none was lost, and none was sent twice.
    EXPECT_EQ(server.Hits(), 8);
}

}  // namespace
