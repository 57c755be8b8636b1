// The reachability verifier against a loopback check server: which answers each method accepts, the
// retry waits after an error and an unexpected answer, the device's network coming and going, and
// the subscribers. Time is game time from the frame loop; requests are real HTTP.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "platform/NetworkInterfaces.h"
#include "services/QDInternetReachabilityVerifier.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using Verifier = QDInternetReachabilityVerifier;
using Method = Verifier::CaptivePortalDetectionMethod;
using Status = Verifier::Status;
using platform::NetworkInterfaces;
using platform::NetworkReachability;

// The HTTP handler runs on a server thread while the tests run on their own, so the answer, the
// recorded paths and the query are read and written under mutex_, and the hit counter is atomic.
// The frame loop and the subscriber callbacks stay on the test's side.
class ReachabilityVerifierTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        NetworkInterfaces::SetOverride(NetworkReachability::ViaLocalArea);
        // One handler takes every path and records it, so a verifier that asks for the wrong page
        // still gets the scripted answer and is caught by the path comparison, not by a stray 404.
        http_.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            {
                std::lock_guard lock(mutex_);
                paths_.push_back(req.path);
                // A request without the parameter gives an empty string here, which later fails
                // the digits-only match.
                query_ = req.get_param_value("z");
                res.status = answerStatus_;
                res.body = answerBody_;
            }
        });
        http_.Start();
        std::string error;
        nlohmann::json hosts = nlohmann::json::object();
        // Custom has no entry because its address comes from customMethodURL, and
        // DefaultByPlatform needs none because it asks for the same page as Google204.
        for (const char* name : {"Google204", "GoogleBlank", "MicrosoftNCSI", "Apple", "Ubuntu", "Apple2"})
            hosts[name] = http_.Url();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against the built-in hosts when the loopback addresses are refused.
        ASSERT_TRUE(Verifier::ApplySettings({{"hosts", hosts}}, error)) << error;
    }
    void TearDown() override {
        // The verifier is destroyed and given a frame while the server and its settings still
        // stand, and only then are those taken away. Stopping the server first could turn a
        // running request into an error during the teardown.
        if (object_) engine::SceneObject::Destroy(object_);
        Frame();
        http_.Stop();
        Verifier::ResetSettings();
        NetworkInterfaces::SetOverride(std::nullopt);
        VantorTest::TearDown();
    }
    // Status and body change under one lock, so that a request arriving in between can't get the
    // new status with the old body.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        answerStatus_ = status;
        answerBody_ = std::move(body);
    }
    // Keeps at most one verifier alive: the previous object is destroyed and a frame runs before
    // the next one is created, so its requests don't mix into the counts of the new one.
    Verifier* Make(Method method, std::function<void(Verifier&)> setUp = {}) {
        if (object_) {
            engine::SceneObject::Destroy(object_);
            Frame();
        }
        object_ = engine::SceneObject::Create("Verifier");
        // The object is inactive while the method, the setUp callback and the subscriber are put
        // in place. Switching it on last means the first check already sees the full setup and its
        // status changes are recorded.
        object_->SetActive(false);
        auto* verifier = object_->AddComponent<Verifier>();
        verifier->captivePortalDetectionMethod = method;
        if (setUp) setUp(*verifier);
        // Emptied for each new verifier, because the tests find a change by counting back from the
        // end of this list.
        changes_.clear();
        verifier->Subscribe([this](Status s) { changes_.push_back({s, engine::time::Now()}); });
        object_->SetActive(true);
        return verifier;
    }
    // Frames (with real time for the request) until the status is no longer PendingVerification.
    Status Settle(Verifier& verifier) {
        // Returns at once when the status is already something else, so it suits a verifier that
        // has just begun a check. The limit of 2000 rounds at 2 ms each gives a request at least 4
        // s of real time; after that the caller gets PendingVerification and its comparison fails
        // instead of hanging.
        for (int i = 0; i < 2000 && verifier.status() == Status::PendingVerification; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return verifier.status();
    }
    // Frames until the status is `target`, at most `seconds` of game time (a request takes real time).
    bool WaitFor(Verifier& verifier, Status target, double seconds) {
        // The game-time limit does not cut off a request in flight: past `end` the loop goes on
        // while the status is PendingVerification, since frames use up game time faster than the
        // server answers. The 5000 rounds are the final stop. A target reached late in this way
        // still returns true.
        const double end = engine::time::Now() + seconds;
        for (int i = 0; i < 5000 && verifier.status() != target; ++i) {
            if (engine::time::Now() >= end && verifier.status() != Status::PendingVerification) break;
            Frame();
            if (verifier.status() == Status::PendingVerification)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return verifier.status() == target;
    }
    // Game seconds of frames, letting any request finish in real time.
    void Seconds(double seconds) {
        // Ends on game time alone, so a request begun in the last frames may still be pending on
        // return. It relies on Frame moving the engine clock forward, as there is no limit on the
        // rounds.
        const double end = engine::time::Now() + seconds;
        while (engine::time::Now() < end) {
            Frame();
            if (object_ && object_->GetComponent<Verifier>()->status() == Status::PendingVerification)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Hands out a copy, so callers can look at it without holding the lock while the server thread
    // appends.
    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    struct Change {
        Status status;
        // Game time, from which the retry waits are measured.
        double at;
    };
    LoopbackHttpServer http_;
    std::mutex mutex_;
    // Until Answer is called, the server replies 200 with an empty body.
    int answerStatus_ = 200;
    std::string answerBody_;
    std::vector<std::string> paths_;
    std::string query_;
    std::atomic<int> hits_{0};
    // Null until the first Make; TearDown and Seconds check for that.
    engine::SceneObject* object_ = nullptr;
    std::vector<Change> changes_;
};

TEST_F(ReachabilityVerifierTest, EachMethodAcceptsOnlyItsOwnAnswer) {
    // Here the <BODY> tag begins at index 41 (6 + 6 + 7 + 7 + 8 + 7) and the page is accepted. The
    // same text behind 60 blanks begins at index 60 and is refused, so the position counts and not
    // just the presence of the marker.
    const std::string apple = "<HTML><HEAD><TITLE>Success</TITLE></HEAD><BODY>Success</BODY></HTML>";
    const std::string late(60, ' ');
    // Puts the expected text at index 109. Dropping one character with substr(1) moves it to 108,
    // which has to be a mismatch: the text is compared at a fixed place, not searched for.
    const std::string ubuntuPrefix(109, '.');
    struct Case {
        const char* name;
        Method method;
        int status;
        std::string body;
        Status expected;
        const char* path;  // the page asked for
    };
    // Neighbouring rows differ in one thing each. An empty 200 is a mismatch for the 204 method
    // and a success for the blank page, and the correct Apple page sent with 404 is still an
    // error, so the HTTP status outranks the body.
    const Case cases[] = {
        {"204", Method::Google204, 204, "", Status::NetVerified, "/generate_204"},
        {"default is 204", Method::DefaultByPlatform, 204, "", Status::NetVerified, "/generate_204"},
        {"200 instead of 204", Method::Google204, 200, "", Status::Mismatch, "/generate_204"},
        {"portal page for 204", Method::Google204, 200, "<html>Sign in</html>", Status::Mismatch, "/generate_204"},
        {"blank", Method::GoogleBlank, 200, "", Status::NetVerified, "/blank.html"},
        {"blank with content", Method::GoogleBlank, 200, "x", Status::Mismatch, "/blank.html"},
        {"ncsi", Method::MicrosoftNCSI, 200, "Microsoft NCSI", Status::NetVerified, "/ncsi.txt"},
        {"ncsi later", Method::MicrosoftNCSI, 200, " Microsoft NCSI", Status::Mismatch, "/ncsi.txt"},
        {"apple", Method::Apple, 200, apple, Status::NetVerified, "/library/test/success.html"},
        {"apple marker at 60", Method::Apple, 200, late + "<BODY>Success</BODY>", Status::Mismatch,
         "/library/test/success.html"},
        {"apple without marker", Method::Apple, 200, "<html>portal</html>", Status::Mismatch,
         "/library/test/success.html"},
        {"ubuntu at 109", Method::Ubuntu, 200, ubuntuPrefix + "Lorem ipsum dolor sit amet", Status::NetVerified,
         "/connectivity-check"},
        {"ubuntu at 108", Method::Ubuntu, 200, ubuntuPrefix.substr(1) + "Lorem ipsum dolor sit amet", Status::Mismatch,
         "/connectivity-check"},
        {"not found", Method::Apple, 404, apple, Status::Error, "/library/test/success.html"},
        {"server error", Method::Google204, 500, "", Status::Error, "/generate_204"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.status, c.body);
        // Taken before Make, since switching the component on starts the request. The list keeps
        // growing over all rows, so only the difference of one tells that this verifier asked
        // exactly once.
        const size_t before = Paths().size();
        Verifier* verifier = Make(c.method);
        EXPECT_EQ(Settle(*verifier), c.expected);
        // Has to be fatal: without any request in the first row, back() below would read from an
        // empty vector.
        ASSERT_EQ(Paths().size(), before + 1);
        EXPECT_EQ(Paths().back(), c.path);
        if (c.expected == Status::Error) {
            EXPECT_EQ(verifier->lastError(), "HTTP " + std::to_string(c.status));
        }
    }

    // Custom: the expected start, a fresh cache buster per request, or the verifier delegate.
    struct Custom {
        const char* name;
        std::string expectedData;
        bool delegate;
        std::string body;
        Status expected;
    };
    const Custom customs[] = {
        {"starts with OK", "OK", false, "OK fine", Status::NetVerified},
        {"other text", "OK", false, "NO", Status::Mismatch},
        {"empty expectation, empty body", "", false, "", Status::NetVerified},
        {"empty expectation, a body", "", false, "x", Status::Mismatch},
        {"delegate decides", "OK", true, "anything", Status::NetVerified},
    };
    std::vector<std::string> busters;
    for (const Custom& c : customs) {
        SCOPED_TRACE(c.name);
        Answer(200, c.body);
        // The callback runs inside Make while the object is still inactive, so the address and the
        // expectation are there before the first request.
        Verifier* verifier = Make(Method::Custom, [&](Verifier& v) {
            v.customMethodURL = http_.Url("/mine");
            v.customMethodExpectedData = c.expectedData;
            if (c.delegate)
                v.customMethodVerifierDelegate = [](const engine::net::HttpResponse& r, const std::string& expected) {
                    // The body "anything" does not start with "OK", so a verified result can come
                    // only from this delegate. It also shows that the delegate is handed both the
                    // response and the configured expectation.
                    return r.body == "anything" && expected == "OK";
                };
        });
        EXPECT_EQ(Settle(*verifier), c.expected);
        EXPECT_EQ(Paths().back(), "/mine");
        // Held to the end of the round because query_ is read twice. Paths() takes the same
        // non-recursive mutex, so it must be called before this line; calling it below would lock
        // the mutex twice on one thread.
        std::lock_guard lock(mutex_);
        EXPECT_TRUE(std::regex_match(query_, std::regex("[0-9]+"))) << query_;
        busters.push_back(query_);
    }
    // Two verifiers with the same address, made one after the other, must not share a value, or a
    // cache could answer the second.
    EXPECT_NE(busters[0], busters[1]);

    // Apple2: 8 letters, "/", 8 letters, made once.
    Answer(200, apple);
    Verifier* verifier = Make(Method::Apple2);
    EXPECT_EQ(Settle(*verifier), Status::NetVerified);
    // The match covers the whole path, 18 characters with both slashes. The query is not part of
    // req.path and so does not disturb it.
    EXPECT_TRUE(std::regex_match(Paths().back(), std::regex("/[a-z]{8}/[a-z]{8}"))) << Paths().back();
}

TEST_F(ReachabilityVerifierTest, ErrorsRetryAfter30SecondsMismatchesAfter7AndAVerifiedNetIsNotAskedAgain) {
    Answer(500, "");
    Verifier* verifier = Make(Method::Google204);
    ASSERT_EQ(Settle(*verifier), Status::Error);
    const double errorAt = changes_.back().at;
    // The next answer is set before the wait runs out, so the retry is the request that meets it.
    Answer(200, "<html>portal</html>");
    // Stops half a second short of the 30 s to show that nothing is sent early; the WaitFor below
    // covers the rest.
    Seconds(29.5);
    EXPECT_EQ(hits_.load(), 1);
    ASSERT_TRUE(WaitFor(*verifier, Status::Mismatch, 1));  // the retry
    EXPECT_EQ(hits_.load(), 2);
    // Error, PendingVerification and Mismatch are the least that must have been recorded before
    // the list is indexed from its end.
    ASSERT_GE(changes_.size(), 3u);
    // The second to last change is the moment the retry began. Measuring to it and not to the
    // answer leaves out the time the request took; the 0.1 s allows for whole frames.
    EXPECT_NEAR(changes_[changes_.size() - 2].at - errorAt, 30.0, 0.1);  // PendingVerification again

    const double mismatchAt = changes_.back().at;
    Answer(204, "");
    // The shorter wait counts from the unexpected answer, not from the earlier error: silent up to
    // 6.5 s, asked again near 7.
    Seconds(6.5);
    EXPECT_EQ(hits_.load(), 2);
    ASSERT_TRUE(WaitFor(*verifier, Status::NetVerified, 1));
    EXPECT_NEAR(changes_[changes_.size() - 2].at - mismatchAt, 7.0, 0.1);

    // Verified: no further request while the device keeps its network.
    Seconds(60);
    // The 60 s are longer than both retry waits, so a retry left running after success would have
    // raised the count above 3.
    EXPECT_EQ(hits_.load(), 3);
    EXPECT_EQ(verifier->getTimeWithoutInternetConnection(), 0.0f);

    // The network goes: Offline within 5 s; it comes back: one new request within 5 s.
    NetworkInterfaces::SetOverride(NetworkReachability::NotReachable);
    const double lostAt = engine::time::Now();
    Seconds(5.1);
    EXPECT_EQ(verifier->status(), Status::Offline);
    // The 0.05 s above the limit of 5 s leave room for the frame in which the loss is noticed.
    EXPECT_LE(changes_.back().at - lostAt, 5.05);
    // Comes back as a different kind of connection than before, which has to start a check just
    // the same.
    NetworkInterfaces::SetOverride(NetworkReachability::ViaCarrierData);
    EXPECT_TRUE(WaitFor(*verifier, Status::NetVerified, 5.1));
    // Four requests in all: the error, the mismatch, the success and the check after the network's
    // return.
    EXPECT_EQ(hits_.load(), 4);
}

TEST_F(ReachabilityVerifierTest, OfflineAtStartMakesNoRequestAndSubscribersHearEachChangeOnce) {
    // Set before Make, so the verifier finds no network from its very first look.
    NetworkInterfaces::SetOverride(NetworkReachability::NotReachable);
    Answer(204, "");
    Verifier* verifier = Make(Method::Google204);
    std::string heard;
    // These two join after Make has switched the component on, so they hear nothing about its
    // start. The 12 s below span two of the 5 s periods within which a returning network is
    // noticed, and must stay silent.
    verifier->Subscribe([&](Status s) { heard += std::string("a:") + Verifier::StatusName(s) + ";"; });
    const int second = verifier->Subscribe([&](Status s) { heard += std::string("b:") + Verifier::StatusName(s) + ";"; });
    Seconds(12);
    EXPECT_EQ(verifier->status(), Status::Offline);
    EXPECT_EQ(hits_.load(), 0);
    EXPECT_EQ(heard, "");
    verifier->SetStatus(Status::Offline);  // the same status again calls nobody
    EXPECT_EQ(heard, "");

    NetworkInterfaces::SetOverride(NetworkReachability::ViaLocalArea);
    EXPECT_TRUE(WaitFor(*verifier, Status::NetVerified, 5.1));
    // Each change reaches the subscribers in the order they joined, and one status is told to both
    // before the next follows.
    EXPECT_EQ(heard, "a:PendingVerification;b:PendingVerification;a:NetVerified;b:NetVerified;");
    EXPECT_EQ(hits_.load(), 1);
    // Only the given id is removed; the first subscriber still hears the change that follows.
    verifier->Unsubscribe(second);
    verifier->SetStatus(Status::Offline);
    EXPECT_EQ(heard, "a:PendingVerification;b:PendingVerification;a:NetVerified;b:NetVerified;a:Offline;");
}

TEST_F(ReachabilityVerifierTest, ACustomMethodWithoutAddressSwitchesTheComponentOff) {
    // Without a setUp callback customMethodURL is never filled in, which is the case under test:
    // the component must disable itself and must not leave its activity flag set.
    Verifier* verifier = Make(Method::Custom);
    Seconds(1);
    EXPECT_FALSE(verifier->enabled());
    EXPECT_FALSE(verifier->netActivityRunning);
    EXPECT_EQ(hits_.load(), 0);
}

TEST(NetworkInterfacesTest, TheInterfacesUpDecideTheConnectionType) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("th_net_" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> interfaces;  // name, operstate
        NetworkReachability expected;
    };
    // Only "up" counts: a loopback in state "unknown", "down" and "dormant" are all passed over.
    // With a modem and wifi both up, the local network wins over carrier data.
    const Case cases[] = {
        {"loopback only", {{"lo", "unknown"}}, NetworkReachability::NotReachable},
        {"ethernet down", {{"lo", "unknown"}, {"eth0", "down"}}, NetworkReachability::NotReachable},
        {"ethernet up", {{"eth0", "up"}}, NetworkReachability::ViaLocalArea},
        {"modem up", {{"wwan0", "up"}, {"wlan0", "dormant"}}, NetworkReachability::ViaCarrierData},
        {"modem and wifi", {{"wwan0", "up"}, {"wlan0", "up"}}, NetworkReachability::ViaLocalArea},
        {"no folder", {}, NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the interfaces of the previous row. As the root is created only along with an
        // interface folder, the last row has no root at all and also covers a missing directory.
        fs::remove_all(root);
        for (const auto& [name, state] : c.interfaces) {
            fs::create_directories(root / name);
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before ReadFrom looks. The line break means that the state can't be compared with
            // the raw file content.
            std::ofstream(root / name / "operstate") << state << "\n";
        }
        EXPECT_EQ(NetworkInterfaces::ReadFrom(root), c.expected);
    }
    fs::remove_all(root);
}

}  // namespace
