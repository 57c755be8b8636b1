// AudioManager: sounds by id under the saved switches, the looping effect, missing ids, vibration,
// and the shipped sound table.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "CoreTestSupport.h"
#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "platform/Haptics.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEventKind;

// Builds a silent clip whose length is its sample count over the rate: 1.5 s gives 1500 zero
// samples at 1000 per second.
std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, double seconds) {
    constexpr int kRate = 1000;  // the null backend needs only the length
    return engine::AudioClip::FromSamples(name, std::vector<int16_t>(static_cast<size_t>(seconds * kRate), 0), kRate);
}

// Prints one line per event for failure messages. The float field is left out, so two events that
// differ only there look the same in the output.
std::string Describe(const std::vector<AudioEvent>& events) {
    std::string out;
    for (const AudioEvent& e : events) {
        out += engine::Str(e.source, ":", engine::AudioEventKindName(e.kind), ":", e.clip, e.muted ? " muted" : "", "\n");
    }
    return out;
}

// Holds a manager wired to a null backend that records events instead of making sound. Tests call
// the manager, move the audio clock with Advance and compare the recorded events.
class AudioManagerTest : public CoreTest {
protected:
    // The member initialisers below run before this body, so the backend is already in the world
    // when the manager is created here.
    AudioManagerTest() {
        platform::Haptics::Reset();
        auto table = std::make_shared<AudioClipTable>();
        // Lose and Tearing have no row on purpose: tests use them as ids without a clip. The
        // lengths matter too, as tests advance the clock just past them.
        table->data = {{AudioClipId::ClickBtn, MakeClip("click", 0.1)},
                       {AudioClipId::Win, MakeClip("win", 1.5)},
                       {AudioClipId::KhanLau, MakeClip("wipe", 1.0)},
                       {AudioClipId::Notice, MakeClip("notice", 0.5)},
                       {AudioClipId::BGMusic, MakeClip("music", 10.0)}};
        // Fields are set before the creation hook, as a template would.
        world_.SuspendLifecycle();
        engine::SceneObject* object = engine::SceneObject::Create("AudioManager");
        manager = object->AddComponent<AudioManager>();
        manager->audioClipTable = table;
        world_.ResumeLifecycle();
        // The hook runs by hand once the table is assigned, because creation is when the manager
        // builds its dictionary from that table.
        world_.RunCreateHooks(object);
    }
    // The haptics state is static and outlives the fixture, so it is cleared on both sides of a
    // test.
    ~AudioManagerTest() override { platform::Haptics::Reset(); }

    // Returns a copy, so a size or list taken earlier does not change when later calls record more
    // events.
    std::vector<AudioEvent> Events() const { return null.Events(); }
    // Moves only the backend's playback clock. The world does not tick, so fades do not progress
    // here; tests of fades call world_.Tick instead.
    void Advance(double seconds) { null.Update(seconds); }

    // A service of the world, installed before the manager so that its sources bind to it.
    engine::NullAudioBackend& null = *engine::AudioSystem::Install(world_, /*headless=*/true).NullBackend();
    // Not owned here: the component was added to a scene object of the world, and this is only a
    // pointer to it.
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, CreationRegistersTheSingletonAndBuildsTheDictionary) {
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_EQ(manager->ClipOf(AudioClipId::Win)->Name(), "win");
    // The fixture's table has no row for Lose, and looking it up gives null rather than an error.
    EXPECT_EQ(manager->ClipOf(AudioClipId::Lose), nullptr);
    EXPECT_TRUE(manager->musicSource->Loop());
    EXPECT_FALSE(manager->effectsSource->Loop());
}

// Each call plays by id; the saved switches decide which source is muted.
struct SwitchCase {
    const char* name;
    bool music;
    bool sound;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that CoreTest already has.
class AudioSwitchTest : public AudioManagerTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(AudioSwitchTest, SoundsPlayByIdOnTheirSourceMutedByItsSwitch) {
    const SwitchCase c = GetParam();
    // The base fixture leaves no record loaded, so one must exist before its switches can be
    // written.
    PlayerData::current = std::make_shared<PlayerData>();
    PlayerData::current->settingData.musicState = c.music;
    PlayerData::current->settingData.soundState = c.sound;
    // What the start-up does with the saved switches.
    manager->SetMusicEnable(PlayerData::current->settingData.musicState);
    manager->SetEffectEnable(PlayerData::current->settingData.soundState);

    engine::log::ScopedCapture log;
    manager->PlayMusic(AudioClipId::BGMusic, true);
    manager->PlaySFX(AudioClipId::ClickBtn, 1);
    AudioManager::Play_SFX(AudioClipId::Win);
    // This sound effect goes out on the music source, so the music switch mutes it and the sound
    // switch does not.
    manager->PlaySFXMusicSource(AudioClipId::Notice, 1);

    // Switched-off sounds are still played and recorded, only with the muted flag set. In the
    // MusicOff case the first and last events are muted while the two on the effects source are
    // not.
    const std::vector<AudioEvent> expected = {
        {"music", "music", Kind::Loop, 1.0f, !c.music},
        {"effects", "click", Kind::OneShot, 1.0f, !c.sound},
        {"effects", "win", Kind::OneShot, 1.0f, !c.sound},
        {"music", "notice", Kind::OneShot, 1.0f, !c.music},
    };
    EXPECT_EQ(Events(), expected) << Describe(Events());
    EXPECT_TRUE(log.Contains("Play sfx: ClickBtn"));
    EXPECT_TRUE(log.Contains("Play sfx: Win"));
    EXPECT_TRUE(log.Contains("Play sfx: Notice"));

    // Flipping a switch later (the settings popup) mutes what plays from then on.
    manager->SetEffectEnable(!c.sound);
    // Clearing drops the four events from above, so the next call must leave exactly one.
    null.ClearEvents();
    manager->PlaySFX(AudioClipId::ClickBtn);
    ASSERT_EQ(Events().size(), 1u);
    // The switch was set to the opposite of c.sound, so the sound is muted exactly when c.sound
    // was true: AllOn now expects a muted click, SoundOff an audible one.
    EXPECT_EQ(Events()[0].muted, c.sound);
}

// The last argument names each case after its struct field, so a failure shows "MusicOff" instead
// of an index. GoogleTest needs these names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Switches, AudioSwitchTest,
                         testing::Values(SwitchCase{"AllOn", true, true}, SwitchCase{"MusicOff", false, true},
                                         SwitchCase{"SoundOff", true, false}, SwitchCase{"AllOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks the effects source through its states in order: idle, looping, paused, resumed, looping
// past its length, stopped. Each step builds on the state left by the one before.
TEST_F(AudioManagerTest, OneShotIsHeldBackOnlyByTheEffectsSourcesOwnClip) {
    // One-shots mixed over the source do not count as it playing.
    manager->PlaySFX(AudioClipId::Win);
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    ASSERT_EQ(Events().size(), 2u) << Describe(Events());
    EXPECT_EQ(Events()[1], (AudioEvent{"effects", "click", Kind::OneShot, 1.0f, false}));

    // The looping clip holds one-shots back; plain PlaySFX still mixes over it.
    AudioManager::PlayMultiShot(AudioClipId::KhanLau);
    // Held back by the loop, so it records nothing. That is why the count below is four and the
    // notice sits at index 3, right after the wipe at index 2.
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    manager->PlaySFX(AudioClipId::Notice);
    ASSERT_EQ(Events().size(), 4u) << Describe(Events());
    EXPECT_EQ(Events()[2], (AudioEvent{"effects", "wipe", Kind::Loop, 1.0f, false}));
    EXPECT_EQ(Events()[3], (AudioEvent{"effects", "notice", Kind::OneShot, 1.0f, false}));

    // Paused, the own clip no longer plays, so a one-shot gets through.
    manager->PauMultiShot();
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    EXPECT_EQ(Events().back(), (AudioEvent{"effects", "click", Kind::OneShot, 1.0f, false}));
    manager->UnPauseMultiShot();
    // Taken after the resume, so whatever pausing and resuming may record themselves does not
    // disturb the comparison.
    const size_t before = Events().size();
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    EXPECT_EQ(Events().size(), before) << "resumed loop must hold one-shots back again";

    // Still looping after its length; stopping it frees the way.
    Advance(2.5);
    // The wipe clip lasts 1.0 s, so 2.5 s is well into its third pass; without looping it would
    // have ended and let this click through.
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    EXPECT_EQ(Events().size(), before);
    manager->StopEffect();
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    // Looks only at the last event, so it holds whether or not StopEffect records one of its own
    // before the click.
    EXPECT_EQ(Events().back().kind, Kind::OneShot);
}

// Despite its name, PlaySFXLoop leaves the source's loop setting alone: the effects source does
// not loop, so the clip plays once and then frees the source.
TEST_F(AudioManagerTest, ForcedLoopClipKeepsTheSourcesLoopSettingAndEndsOnItsOwn) {
    manager->PlaySFXLoop(AudioClipId::Win, /*forceReplay=*/false);
    EXPECT_TRUE(Events().empty()) << "without forceReplay nothing plays";

    manager->PlaySFXLoop(AudioClipId::Win, /*forceReplay=*/true);
    ASSERT_EQ(Events().size(), 1u);
    // The kind is Play and not OneShot, because the clip becomes the source's own. That is what
    // holds back the one-shot that follows.
    EXPECT_EQ(Events()[0], (AudioEvent{"effects", "win", Kind::Play, 1.0f, false}));
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    EXPECT_EQ(Events().size(), 1u);
    Advance(1.6);  // the clip ran out: the source is free again
    manager->PlaySFXOneShot(AudioClipId::ClickBtn);
    EXPECT_EQ(Events().size(), 2u);
}

// Follows both the event count and the playback position, since together they tell a real restart
// from a call that left the running music alone.
TEST_F(AudioManagerTest, MusicRestartsOnlyWhenForcedOrStopped) {
    manager->PlayMusic(AudioClipId::BGMusic, true);
    Advance(3);
    manager->PlayMusic(AudioClipId::BGMusic, false);
    // The track is already playing and the call is not forced, so no event is added and the
    // position stays at 3.0.
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_DOUBLE_EQ(null.Position(1), 3.0);  // music is the second source made
    // Forcing restarts the same track: a second event is recorded and the position returns to 0.
    manager->PlayMusic(AudioClipId::BGMusic, true);
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_DOUBLE_EQ(null.Position(1), 0.0);
    manager->StopMusic();
    // The same unforced call that did nothing above starts the track now, because StopMusic left
    // the source idle.
    manager->PlayMusic(AudioClipId::BGMusic, false);
    EXPECT_EQ(Events().back(), (AudioEvent{"music", "music", Kind::Loop, 1.0f, false}));
}

// Every by-id call checks the table: a missing id warns with the id's name and plays nothing.
struct MissingCase {
    const char* name;
    // Takes the manager so that member calls and static calls fit one table; the static ones
    // ignore the argument.
    std::function<void(AudioManager&)> call;
};

// Tearing has no row in the fixture's table, so each entry point must go down its missing-clip
// path.
TEST_F(AudioManagerTest, MissingIdWarnsWithItsNameAndPlaysNothing) {
    const MissingCase cases[] = {
        {"PlaySFX", [](AudioManager& m) { m.PlaySFX(AudioClipId::Tearing, 1); }},
        {"Play_SFX", [](AudioManager&) { AudioManager::Play_SFX(AudioClipId::Tearing); }},
        {"PlaySFXOneShot", [](AudioManager& m) { m.PlaySFXOneShot(AudioClipId::Tearing, 1); }},
        {"PlaySFXMusicSource", [](AudioManager& m) { m.PlaySFXMusicSource(AudioClipId::Tearing, 1); }},
        {"PlaySFXLoop", [](AudioManager& m) { m.PlaySFXLoop(AudioClipId::Tearing, true); }},
        {"PlaySfxMulti", [](AudioManager& m) { m.PlaySfxMulti(AudioClipId::Tearing); }},
        {"PlayMultiShot", [](AudioManager&) { AudioManager::PlayMultiShot(AudioClipId::Tearing); }},
        {"PlayMusic", [](AudioManager& m) { m.PlayMusic(AudioClipId::Tearing, true); }},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps earlier warnings out of the line count below.
        engine::log::ScopedCapture log;
        null.ClearEvents();
        c.call(*manager);
        EXPECT_TRUE(Events().empty()) << Describe(Events());
        const auto lines = log.sink().Lines();
        // Exactly one line also means that the "Play sfx" line is not logged for an id without a
        // clip. The assertion stops the test before lines[0] could be read from an empty list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::log::Level::Warning);
        EXPECT_EQ(lines[0].text, "Audio Clip key Tearing is not exist");
    }
    // Nothing is lost: the sources still play known ids afterwards.
    manager->PlaySfxMulti(AudioClipId::KhanLau);
    EXPECT_TRUE(manager->effectsSource->IsPlaying());
}

struct VibrateCase {
    const char* name;
    bool record;
    bool vibrateState;
    // An empty string means that the plugin works; otherwise this is the failure text that must
    // turn up in the log.
    std::string failure;
    std::vector<int> vibrations;
    bool onVibration;
};

TEST_F(AudioManagerTest, VibrationFollowsTheVibrateSwitchAndSurvivesPluginFailures) {
    const VibrateCase cases[] = {
        {"NoRecord", false, true, "", {}, false},
        {"SwitchOff", true, false, "", {}, false},
        {"SwitchOn", true, true, "", {100}, true},
        {"PluginThrows", true, true, "motor missing", {}, false},
    };
    for (const VibrateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Vibrations are compared as a whole list, so the 100 recorded by SwitchOn must be gone
        // before PluginThrows expects an empty one.
        platform::Haptics::Reset();
        platform::Haptics::SetMode(platform::Haptics::Mode::Scripted);
        platform::Haptics::SetFailure(c.failure);
        // Dropping the record first gives NoRecord its missing record; the other cases then create
        // their own.
        PlayerData::current.reset();
        if (c.record) {
            PlayerData::current = std::make_shared<PlayerData>();
            PlayerData::current->settingData.vibrateState = c.vibrateState;
        }
        engine::log::ScopedCapture log;
        manager->CallVibrate(100);
        EXPECT_EQ(platform::Haptics::Vibrations(), c.vibrations);
        // This line is logged in all four cases, even without a record or with the switch off.
        // "OnVibration" appears only when the vibration went through.
        EXPECT_TRUE(log.Contains("11vibration"));
        EXPECT_EQ(log.Contains("OnVibration"), c.onVibration);
        EXPECT_EQ(log.Contains("motor missing"), !c.failure.empty());
    }
}

TEST_F(AudioManagerTest, CrossFadesMoveTheMusicVolume) {
    manager->PlayMusic(AudioClipId::BGMusic, true);
    manager->CrossOut(0.5f, /*stop=*/true);
    // 40 ticks are about 0.67 s, longer than the 0.5 s fade, so the volume has reached 0 and the
    // stop has been recorded.
    for (int i = 0; i < 40; ++i) world_.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(manager->musicSource->Volume(), 0.0f);
    EXPECT_EQ(Events().back().kind, Kind::Stop);

    manager->CrossInTimed(0.25f);
    // One frame of 1/60 s out of a 0.25 s fade is about 0.067. It is applied by the call itself,
    // before the next tick.
    EXPECT_FLOAT_EQ(manager->musicSource->Volume(), 1.0f / 60 / 0.25f) << "first step at once";
    // The fade needs 15 frames and 20 are run, so this also checks that the volume halts at 1.0.
    // The fade-out had stopped the source, so fading in must start it again too.
    for (int i = 0; i < 20; ++i) world_.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(manager->musicSource->Volume(), 1.0f);
    EXPECT_TRUE(manager->musicSource->IsPlaying());
}

// The shipped table: every id has a clip, the clips exist, and the sounds a player must tell apart differ.
TEST(SoundTableAsset, MapsEveryIdToARenderedClip) {
    std::ifstream in(std::string(TIDYHOME_SOURCE_DIR) + "/assets/tables/sound_table.json");
    ASSERT_TRUE(in) << "assets/tables/sound_table.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    // Captures from before the parse, because every line logged while the shipped table loads is
    // turned into a failure below.
    engine::log::ScopedCapture log;
    const std::shared_ptr<AudioClipTable> table = AudioClipTable::FromJson(text.str(), "sound_table.json");
    ASSERT_TRUE(table);
    for (const auto& line : log.sink().Lines()) ADD_FAILURE() << line.text << " (are the sounds built? target assets_sounds)";

    const auto dictionary = table->GetDictionary();
    for (const AudioClipId id : AllAudioClipIds()) {
        EXPECT_TRUE(dictionary.count(id)) << AudioClipIdName(id) << " has no clip";
    }
    // With every id found above, an equal count rules out extra entries. Stopping here also keeps
    // the at() calls below from throwing on an absent id.
    ASSERT_EQ(dictionary.size(), AllAudioClipIds().size());
    auto clip = [&](AudioClipId id) { return dictionary.at(id)->Name(); };
    // A set merges equal names, so if any two of these eleven sounds shared a clip the size would
    // drop below 11.
    const std::set<std::string> distinct = {clip(AudioClipId::Win), clip(AudioClipId::Lose), clip(AudioClipId::ClickBtn),
                                            clip(AudioClipId::ToolCorrect), clip(AudioClipId::ToolWrong),
                                            clip(AudioClipId::KhanLau), clip(AudioClipId::BinhXit),
                                            clip(AudioClipId::Keo), clip(AudioClipId::MayHutBui),
                                            clip(AudioClipId::BGMusic), clip(AudioClipId::Transition)};
    EXPECT_EQ(distinct.size(), 11u);
    EXPECT_GT(dictionary.at(AudioClipId::BGMusic)->Length(), 8.0) << "music should be a long loop";
    EXPECT_LT(dictionary.at(AudioClipId::ClickBtn)->Length(), 0.3) << "a click should be short";
}

TEST(SoundTableAsset, BadRowsAreDroppedAndLogged) {
    int loads = 0;
    // Stands in for the real loader: it counts its calls and returns null for "gone", the sign of
    // a clip that could not be loaded.
    auto loader = [&loads](const std::string& name) -> std::shared_ptr<engine::AudioClip> {
        ++loads;
        return name == "gone" ? nullptr : MakeClip(name, 0.1);
    };
    engine::log::ScopedCapture log;
    // Rows count from zero. Row 0 is kept, 1 has an unknown id, 2 repeats ClickBtn, 3 gives its
    // key as a number and becomes Win, 4 has a clip that fails to load and 5 has no key. Two rows
    // remain.
    const auto table = AudioClipTable::FromJson(R"({"data": [
        {"key": "ClickBtn", "clip": "click"},
        {"key": "NoSuchSound", "clip": "click"},
        {"key": "ClickBtn", "clip": "pop"},
        {"key": 2229, "clip": "click"},
        {"key": "Lose", "clip": "gone"},
        {"clip": "click"}
    ]})", "test", loader);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->data.size(), 2u);
    EXPECT_EQ(table->data[0].key, AudioClipId::ClickBtn);
    EXPECT_EQ(table->data[1].key, AudioClipId::Win);
    EXPECT_EQ(table->data[0].clip, table->data[1].clip) << "a clip shared by ids is loaded once";
    // One load is for "click", shared by rows 0 and 3, and one for "gone". "pop" is never asked
    // for, because its repeated id drops the row before its clip is loaded.
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(log.Contains("unknown sound id 'NoSuchSound'"));
    EXPECT_TRUE(log.Contains("repeats sound id ClickBtn"));
    EXPECT_TRUE(log.Contains("clip 'gone' of Lose could not be loaded"));
    EXPECT_TRUE(log.Contains("row 5 needs a \"key\""));
    // A root that is an array instead of an object gives no table at all, whereas a bad row costs
    // only that row.
    EXPECT_FALSE(AudioClipTable::FromJson("[1, 2]", "test", loader));
}

}  // namespace
