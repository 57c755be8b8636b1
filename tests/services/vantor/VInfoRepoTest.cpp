/*
 * Checks the facts about device and player that are stored in the shared pool or worked out once
 * per run. NextRun separates two runs of the app: stored values survive it, while the session
 * number is counted anew. Several values are fixed at their first read, so the tests prepare the
 * pool, the clock or the id sources before they ask.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/device/Device.h"
#include "engine/storage/AtomicWrite.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VPlayerInfoRepo.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;

class VInfoRepoTest : public VantorTest {};

TEST_F(VInfoRepoTest, SessionCountsUpOncePerRunFromTheStoredCount) {
    ASSERT_TRUE(engine::AtomicWrite(*VDataPool::Instance().file().Path(), R"({"Session_Count":"4"})"));
    VDataPool::Instance().Reload();
    // The stored 4 is raised to 5 at the first read, and the second read in the same run does not
    // count again. After NextRun the stored 5 gives 6.
    EXPECT_EQ(VPlayerInfoRepo::SessionId(), 5);
    EXPECT_EQ(VPlayerInfoRepo::SessionId(), 5);
    NextRun();
    EXPECT_EQ(VPlayerInfoRepo::SessionId(), 6);
}

TEST_F(VInfoRepoTest, FirstLoginIsFixedAtTheFirstRunAndKept) {
    VTime::SetFakeNowMillis(1'700'000'000'000);
    VPlayerInfoRepo::Init();
    EXPECT_EQ(VDataPool::Instance().GetText("CREATE_DATE"), "1700000000000");
    const std::string firstDate = VPlayerInfoRepo::FirstLogInDateTime();
    EXPECT_EQ(firstDate, VTime::LocalDateTimeText(1'700'000'000'000));
    EXPECT_EQ(VPlayerInfoRepo::FirstLoginDate(), VTime::DateToString(1'700'000'000'000));

    NextRun();
    // One day later. The second Init must find the stored date and leave it alone, or the first
    // login would move with each run.
    VTime::AdvanceFakeMillis(86'400'000);
    VPlayerInfoRepo::Init();
    EXPECT_EQ(VPlayerInfoRepo::FirstLogInMillis(), 1'700'000'000'000);
    EXPECT_EQ(VPlayerInfoRepo::FirstLogInDateTime(), firstDate);
    EXPECT_EQ(VPlayerInfoRepo::InstallVersion(), VDeviceInfoRepo::AppVersion());
}

TEST_F(VInfoRepoTest, DeviceIdTakesTheFirstAcceptableCandidateAndKeepsIt) {
    struct Case {
        const char* name;
        std::vector<VDeviceInfoRepo::IdSource> sources;
        std::string expected;  // empty: the random fallback
    };
    auto value = [](std::string v) { return VDeviceInfoRepo::IdSource([v] { return v; }); };
    auto throwing = VDeviceInfoRepo::IdSource([]() -> std::string { throw std::runtime_error("no service"); });
    // Together the rows give the rule: "UNKNOWN", an empty text and the three characters of "abc"
    // are refused, while the four of "0000" pass. A source that throws counts as one without an
    // answer.
    const Case cases[] = {
        {"unknown skips to the next", {value("UNKNOWN"), value("0000")}, "0000"},
        {"a failing bridge skips to the next", {throwing, value("ad-id-1")}, "ad-id-1"},
        {"three characters are refused", {value("abc"), value("")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen id is stored, so without this the id of the previous case would be returned
        // and the new sources ignored.
        VDataPool::Instance().Delete(VDeviceInfoRepo::kDeviceIdKey);
        VDeviceInfoRepo::SetIdSources(c.sources);
        const std::string id = VDeviceInfoRepo::DeviceId();
        EXPECT_EQ(id, c.expected.empty() ? engine::Device::InstallationId() : c.expected);
        // A later change of the sources must not alter an id that is already fixed.
        VDeviceInfoRepo::SetIdSources({value("changed-later")});
        EXPECT_EQ(VDeviceInfoRepo::DeviceId(), id);
        EXPECT_EQ(VPlayerInfoRepo::AccountID(), id);  // no account id stored
        // The account id falls back to the device id at each read and is not stored, so the pool
        // does not come to hold a device id as an account.
        EXPECT_FALSE(VDataPool::Instance().HasKey(VPlayerInfoRepo::kAccountIdKey));
    }
}

TEST_F(VInfoRepoTest, PlayerCountersAndProperties) {
    VPlayerInfoRepo::SetMaxPassedLevel(5);
    // A lower level is ignored, so the stored value can only rise: 5, then 3, stays 5.
    VPlayerInfoRepo::SetMaxPassedLevel(3);
    EXPECT_EQ(VPlayerInfoRepo::MaxPassedLevel(), 5);

    EXPECT_EQ(VPlayerInfoRepo::Ad::IncrementAdCount(AdType::Reward), 1);
    EXPECT_EQ(VPlayerInfoRepo::Ad::IncrementAdCount(AdType::Reward), 2);
    EXPECT_EQ(VDataPool::Instance().GetText("Analytic_SDK_Data_Reward_Ad_Count"), "2");
    EXPECT_EQ(VPlayerInfoRepo::Ad::AdCountOf(AdType::Banner), 0);
    // Nothing stored is nullopt and not 0, so callers can tell an unknown value from a real zero.
    // The ad counters differ: an absent count reads as 0.
    EXPECT_EQ(VPlayerInfoRepo::Ad::AdLtv(), std::nullopt);
    VPlayerInfoRepo::Ad::SetAdLtv(0.5);
    EXPECT_EQ(VPlayerInfoRepo::Ad::AdLtv(), 0.5);

    VPlayerInfoRepo::SelfDefine::AddProperties({{"a", 1}, {"b", "x"}});
    // Adding an existing name replaces its value: a goes from 1 to 2, and with b removed {"a": 2}
    // is left.
    VPlayerInfoRepo::SelfDefine::AddProperty("a", 2);
    VPlayerInfoRepo::SelfDefine::RemoveProperty("b");
    EXPECT_EQ(VPlayerInfoRepo::SelfDefine::Properties(), nlohmann::json({{"a", 2}}));
    // The checks after this read what went through the pool, not what the setters left in memory.
    NextRun();
    EXPECT_EQ(VPlayerInfoRepo::Ad::AdCountOf(AdType::Reward), 2);
    EXPECT_EQ(VPlayerInfoRepo::SelfDefine::Properties(), nlohmann::json({{"a", 2}}));
}

TEST_F(VInfoRepoTest, DeviceFactsAreLowerCase) {
    VDeviceInfoRepo::SetPackageName("Com.Example.Game");
    VDeviceInfoRepo::Init();
    EXPECT_EQ(VDeviceInfoRepo::PackageName(), "com.example.game");
    EXPECT_EQ(VDeviceInfoRepo::Platform(), "android");
    EXPECT_EQ(VDeviceInfoRepo::SdkCoreVersion(), "2.2.4");
    // Tests for the capitals A to Z alone; digits, signs and other bytes may appear.
    for (const std::string& fact : {VDeviceInfoRepo::DeviceName(), VDeviceInfoRepo::DeviceOs(), VDeviceInfoRepo::DeviceModel()})
        for (char c : fact) EXPECT_FALSE(c >= 'A' && c <= 'Z') << fact;
    EXPECT_FALSE(VDeviceInfoRepo::Language().empty());
}

}  // namespace
