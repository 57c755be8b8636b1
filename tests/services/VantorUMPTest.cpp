// The publisher SDK's consent flow: the first-open wait for the A/B configuration, the three modes
// and their callback order, and the mediation consent from whole provider ids.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/Prefs.h"
#include "platform/ConsentSdk.h"
#include "services/VantorUMP.h"
#include "services/vantor/VConfigRepo.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using platform::ConsentSdk;

// The consent flow keeps state in statics and in stored preferences, so both are cleared before
// each test. Every test therefore begins as a first open with no additional consent stored.
class VantorUMPTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        StartHost();
        VantorUMP::Reset();
        ConsentSdk::Instance().Reset();
        ConsentSdk::Instance().SetMode(ConsentSdk::Mode::Scripted);
        engine::Prefs::Instance().DeleteKey(VantorUMP::kFirstOpenPref);
        engine::Prefs::Instance().DeleteKey(VantorUMP::kAddtlConsentPref);
    }
    void TearDown() override {
        VantorUMP::Reset();
        ConsentSdk::Instance().Reset();
        VantorTest::TearDown();
    }
    // Stores a configuration that holds only the consent mode, for example
    // {"configs":{"v_ump_consent":2}}.
    void Mode(int mode) {
        Vantor::VConfigRepo::Store(Vantor::ConfigResponse::FromJson(
            nlohmann::json{{"configs", {{"v_ump_consent", mode}}}}, "test"));
    }
    // Each callback appends its name to one string, so a single comparison shows which ones ran,
    // in what order, how often, and what the mediation was told.
    void Start() {
        VantorUMP::ShowConsentForm([this](bool c) { order_ += c ? "mediation(true);" : "mediation(false);"; },
                                   [this] { order_ += "admob;"; }, [this] { order_ += "att;"; });
    }
    void Seconds(double s) {
        // The 0.5 rounds to the nearest whole frame; a quotient of 287.999 would otherwise lose a
        // frame to truncation.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) Frame();
    }
    std::string order_;
};

TEST_F(VantorUMPTest, TheAdditionalConsentListMatchesWholeProviderIds) {
    struct Case {
        const char* text;
        bool listed;
    };
    // The ids stand between the two tildes, separated by dots. 12878 and 28780 contain the digits
    // of 2878 but are other providers, so a plain text search would wrongly accept them. An empty
    // text or an empty list holds nobody.
    for (const Case c : {Case{"2~1.2878.35~dv.", true}, Case{"2~2878~dv.", true}, Case{"2~12878~dv.", false},
                         Case{"2~28780.3~dv.", false}, Case{"", false}, Case{"2~~dv.", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VantorUMP::ListsProvider(c.text, VantorUMP::kMediationProviderId), c.listed);
    }
}

TEST_F(VantorUMPTest, TheFirstOpenWaitsFiveSecondsForTheConfigurationAndTheSecondNot) {
    Start();
    // Stays just short of the five seconds; the next half second brings it to 5.3 and past them.
    Seconds(4.8);
    EXPECT_EQ(order_, "");
    Seconds(0.5);
    // The default mode 1: the mediation has consent at once, then the form, the ATT step, AdMob.
    EXPECT_EQ(order_, "mediation(true);att;admob;");
    // The default of 1 is what a missing key would return, so 0 proves that the flow has stored
    // the value.
    EXPECT_EQ(engine::Prefs::Instance().GetInt(VantorUMP::kFirstOpenPref, 1), 0);

    order_.clear();
    ConsentSdk::Instance().ScriptFormError(4, "no form");
    Start();
    // Three frames are enough only because the first-open wait is gone.
    Frame(3);
    EXPECT_EQ(order_, "mediation(true);att;");  // an error skips AdMob, never the ATT step
}

TEST_F(VantorUMPTest, ModesDecideWhatIsAskedAndTheMediationHearsTheListedProvider) {
    // Marks the first open as past, so each row finishes within three frames.
    engine::Prefs::Instance().SetInt(VantorUMP::kFirstOpenPref, 0);
    struct Case {
        int mode;
        const char* addtl;  // null: absent
        const char* order;
        int updates;
    };
    // Mode 0 shows no form: no consent update is requested, and AdMob starts before the ATT step.
    // In mode 2 the mediation's answer follows the stored list, and a missing list means no
    // consent, the same as a list without the provider.
    const Case cases[] = {
        {0, nullptr, "mediation(true);admob;att;", 0},
        {2, "2~1.2878.35~dv.", "mediation(true);att;admob;", 1},
        {2, "2~12878~dv.", "mediation(false);att;admob;", 1},
        {2, nullptr, "mediation(false);att;admob;", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.addtl ? c.addtl : " absent"));
        // Sets the update counter back for every row, so the expected 0 or 1 stands for this row
        // alone.
        ConsentSdk::Instance().Reset();
        ConsentSdk::Instance().SetMode(ConsentSdk::Mode::Scripted);
        if (c.addtl)
            engine::Prefs::Instance().SetString(VantorUMP::kAddtlConsentPref, c.addtl);
        else
            engine::Prefs::Instance().DeleteKey(VantorUMP::kAddtlConsentPref);
        Mode(c.mode);
        order_.clear();
        Start();
        Frame(3);
        EXPECT_EQ(order_, c.order);
        EXPECT_EQ(ConsentSdk::Instance().updateCount(), c.updates);
    }
}

}  // namespace
