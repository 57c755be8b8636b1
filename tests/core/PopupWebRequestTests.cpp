// PopupBase::StartWebRequest through the real frame loop against a loopback server: the answer comes
// on a later frame, a popup closed or hidden before it gets no callback, and a failed exchange hands
// over an empty body (logged) or the response with its error.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "PopupTestSupport.h"
#include "engine/log/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "tests/support/LoopbackServer.h"

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::TransportError;

class PopupWebRequestTest : public PopupTest {
protected:
    PopupWebRequestTest() { BuildStandardSystem(); }

    static HttpRequest Get(const std::string& url) {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = 5;
        return request;
    }
    // Frames until `done` holds; the exchange runs on its own thread, so give it real time (bounded).
    template <class Pred>
    void FramesUntil(Pred done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    tidyhome_test::LoopbackServer server_;
};

TEST_F(PopupWebRequestTest, TheAnswerComesOnALaterFrameToAnOpenPopup) {
    ProbePopup* popup = Open(PopupType::PopupHint);
    ASSERT_TRUE(popup);
    Frame();
    std::optional<std::string> body;
    uint64_t answeredFrame = 0;
    const uint64_t askedFrame = world_.time().frameCount;
    popup->StartWebRequest(Get(server_.Url("/json")), [&](const std::string& text) {
        body = text;
        answeredFrame = world_.time().frameCount;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // even a finished exchange waits for a frame
    EXPECT_FALSE(body);
    FramesUntil([&] { return body.has_value(); });
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, R"({"variant":"B","weight":0.5})");
    EXPECT_GT(answeredFrame, askedFrame);
}

TEST_F(PopupWebRequestTest, APopupClosedOrHiddenBeforeTheAnswerGetsNoCallback) {
    struct Case {
        const char* name;
        bool hide;  // hidden under another popup (HideTemporary) and shown again, else closed for good
    };
    for (const Case& c : {Case{"closed", false}, Case{"hidden", true}}) {
        SCOPED_TRACE(c.name);
        tidyhome_test::LoopbackServer server;
        ProbePopup* popup = Open(PopupType::PopupHint);
        ASSERT_TRUE(popup);
        Frame();
        int calls = 0;
        popup->StartWebRequest(Get(server.Url("/stall")), [&](const HttpResponse&) { ++calls; });
        server.WaitUntilStalled(1);
        if (c.hide) {
            Open(PopupType::PopupRate, CurrentPopupBehaviour::HideTemporary);
            Frame();
            EXPECT_FALSE(popup->gameObject()->activeSelf());
        } else {
            system_->ClosePopup();
        }
        Frames(3);
        server.Release();  // the server answers now, after the popup went away
        Frames(30);
        if (c.hide) {
            system_->ClosePopup();  // the hidden popup comes back; its request stays stopped
            Frames(30);
            EXPECT_TRUE(popup->gameObject()->activeSelf());
        }
        EXPECT_EQ(calls, 0);
        system_->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(PopupWebRequestTest, AFailedExchangeHandsOverAnEmptyBodyOrTheError) {
    ProbePopup* popup = Open(PopupType::PopupHint);
    ASSERT_TRUE(popup);
    Frame();
    const std::string refused = "http://127.0.0.1:" + std::to_string(tidyhome_test::ClosedPort()) + "/x";
    engine::log::ScopedCapture capture;
    std::optional<std::string> body;
    std::optional<HttpResponse> response;
    std::optional<std::string> errorBody;
    popup->StartWebRequest(Get(refused), [&](const std::string& text) { body = text; });
    popup->StartWebRequest(Get(refused), [&](const HttpResponse& r) { response = r; });
    popup->StartWebRequest(Get(server_.Url("/fail")), [&](const std::string& text) { errorBody = text; });
    FramesUntil([&] { return body && response && errorBody; });
    ASSERT_TRUE(body && response && errorBody);
    EXPECT_EQ(*body, "");
    EXPECT_TRUE(capture.Contains("Popup web request failed: ConnectionFailed"));
    EXPECT_EQ(response->transportError, TransportError::ConnectionFailed);
    EXPECT_EQ(*errorBody, "boom") << "an HTTP error still has its body";
    EXPECT_TRUE(capture.Contains("Popup web request answered with status 500"));

    // An inactive popup starts nothing.
    popup->gameObject()->SetActive(false);
    EXPECT_FALSE(popup->StartWebRequest(Get(server_.Url("/json")), [](const std::string&) {}).id);
}

}  // namespace
