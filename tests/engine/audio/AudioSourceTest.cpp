/*
 * Drives audio sources, clips and the system that owns their backend, and checks what each call
 * plays, records or logs. Most tests use the null backend, which keeps a list of events and moves
 * its clock only when the system is updated or the world ticks, so lengths and positions are exact
 * and need no waiting. Clips come either from samples made in memory or from wave files that the
 * synth writes into a temporary directory. The last tests install the system in a world, choose
 * the backend through an environment variable, and end worlds while a source is still held.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "tools/synth/Synth.h"
#include "tests/engine/support/ScopedEnv.h"

namespace engine {
namespace {

using Kind = AudioEventKind;

// A clip of the given length at a low rate: the null backend needs only its length.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
    // At 1000 samples a second, 0.1 s is 100 samples and 0.5 s is 500, so the lengths used here
    // come out whole.
    constexpr int kRate = 1000;
    return AudioClip::FromSamples(name, std::vector<int16_t>(static_cast<size_t>(seconds * kRate), 0), kRate);
}

// Writes one line for each event, as failure text: a failed comparison of two event lists then
// shows what was really recorded, and in which order.
std::string Describe(const std::vector<AudioEvent>& events) {
    std::string out;
    for (const AudioEvent& e : events) {
        out += Str(e.source, ":", AudioEventKindName(e.kind), ":", e.clip, " v=", e.volume, e.muted ? " muted" : "", "\n");
    }
    return out;
}

// Empties the directory first, so files left by an earlier run cannot satisfy a load. Each test
// needs a name of its own, or it would wipe another's files; nothing removes the directory
// afterwards.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::path(testing::TempDir()) / ("tidyhome_audio_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The order of the members matters. The system is made first because the sources register with it,
// and it is destroyed last. Music is made before effects, which gives them the backend ids 0 and 1
// that the tests pass to the backend directly. The members are public so that the lambdas in the
// case table can reach them.
class AudioSourceTest : public testing::Test {
public:
    std::unique_ptr<AudioSystem> system = AudioSystem::Open(/*headless=*/true);
    // Refers into the system, so it must not be used once a test has reset that.
    NullAudioBackend& null = *system->NullBackend();
    AudioSource music{*system, "music"};
    AudioSource effects{*system, "effects"};
    std::shared_ptr<AudioClip> song = MakeClip("song", 2.0);
    std::shared_ptr<AudioClip> scrub = MakeClip("scrub", 0.5);
    std::shared_ptr<AudioClip> click = MakeClip("click", 0.1);
};

TEST_F(AudioSourceTest, RecordsPlaysOneShotsLoopsAndControlsInOrder) {
    music.SetClip(song);
    music.Play();
    effects.SetClip(scrub);
    effects.SetLoop(true);
    effects.Play();
    // The one-shot goes out over the looping clip without replacing it: the pause, resume and stop
    // below are recorded with scrub, not with click.
    effects.PlayOneShot(click, 0.5f);
    effects.PlayOneShot(click);
    effects.Pause();
    effects.UnPause();
    effects.Stop();

    // The whole list is compared, so an extra, missing or misplaced event fails. Setting a clip or
    // the loop flag adds no event; the flag only turns the kind of the next play from Play into
    // Loop.
    const std::vector<AudioEvent> expected = {
        {"music", "song", Kind::Play, 1.0f, false},      {"effects", "scrub", Kind::Loop, 1.0f, false},
        {"effects", "click", Kind::OneShot, 0.5f, false}, {"effects", "click", Kind::OneShot, 1.0f, false},
        {"effects", "scrub", Kind::Pause, 1.0f, false},  {"effects", "scrub", Kind::Resume, 1.0f, false},
        {"effects", "scrub", Kind::Stop, 1.0f, false},
    };
    EXPECT_EQ(null.Events(), expected) << Describe(null.Events());
}

// Each case drives the effects source, then checks IsPlaying and the one-shots still sounding.
struct PlayingCase {
    const char* name;
    // Gets the fixture for its clips and its clock, and the effects source to act on.
    std::function<void(AudioSourceTest&, AudioSource&)> act;
    bool playing;
    int oneShots;
};

void PrintTo(const PlayingCase& c, std::ostream* os) { *os << c.name; }

class IsPlayingTest : public AudioSourceTest, public testing::WithParamInterface<PlayingCase> {};

// A one-shot never makes its source count as playing; only the clip set on the source and started
// with Play does.
TEST_P(IsPlayingTest, CountsOnlyTheSourcesOwnClip) {
    GetParam().act(*this, effects);
    EXPECT_EQ(effects.IsPlaying(), GetParam().playing);
    // Ids 0 and 1 are music and effects, in the order the fixture makes them.
    EXPECT_EQ(null.ActiveOneShots(0) + null.ActiveOneShots(1), GetParam().oneShots);
    EXPECT_FALSE(music.IsPlaying()) << "another source must not be affected";
}

// The times follow from the clip lengths. Click lasts 0.1 s, so a step of 0.11 ends it. Scrub
// lasts 0.5 s, so it still plays at 0.49 and is over after two steps of 0.3, at 0.6.
const PlayingCase kPlayingCases[] = {
    {"OneShotAlone", [](auto& t, auto& s) { s.PlayOneShot(t.click); }, false, 1},
    {"OneShotOverNothingWithClipSet", [](auto& t, auto& s) { s.SetClip(t.scrub); s.PlayOneShot(t.click); }, false, 1},
    {"OneShotOverOwnClip", [](auto& t, auto& s) { s.SetClip(t.scrub); s.Play(); s.PlayOneShot(t.click); }, true, 1},
    {"OneShotEnds", [](auto& t, auto& s) { s.PlayOneShot(t.click); t.system->Update(0.11); }, false, 0},
    {"ClipBeforeItsEnd", [](auto& t, auto& s) { s.SetClip(t.scrub); s.Play(); t.system->Update(0.49); }, true, 0},
    {"ClipAfterItsEnd", [](auto& t, auto& s) { s.SetClip(t.scrub); s.Play(); t.system->Update(0.3); t.system->Update(0.3); }, false, 0},
    {"LoopGoesOn", [](auto& t, auto& s) {
         s.SetClip(t.scrub); s.SetLoop(true); s.Play();
         // Ten steps of 0.3 s make 3 s, six times the length of the clip, so without the loop it
         // would have ended.
         for (int i = 0; i < 10; ++i) t.system->Update(0.3);
     }, true, 0},
    {"PausedIsNotPlaying", [](auto& t, auto& s) { s.SetClip(t.scrub); s.Play(); s.PlayOneShot(t.click); s.Pause(); }, false, 1},
    {"PauseHoldsTime", [](auto& t, auto& s) {
         // Five seconds would outlast both clips. That both are still there after the resume shows
         // that a pause holds the one-shots as well as the source's own clip.
         s.SetClip(t.scrub); s.Play(); s.PlayOneShot(t.click); s.Pause(); t.system->Update(5); s.UnPause();
     }, true, 1},
    {"StopEndsClipAndOneShots", [](auto& t, auto& s) { s.SetClip(t.scrub); s.SetLoop(true); s.Play(); s.PlayOneShot(t.click); s.Stop(); }, false, 0},
    {"PlayRestartsFromTheStart", [](auto& t, auto& s) {
         // Without a restart the clip would stand at 0.8 s, past its end at 0.5. The second Play
         // sets it back to zero, so it ends up at 0.4 and still plays.
         s.SetClip(t.scrub); s.Play(); t.system->Update(0.4); s.Play(); t.system->Update(0.4);
     }, true, 0},
    {"NoClipIsSilence", [](auto&, auto& s) { s.Play(); s.PlayOneShot(nullptr); }, false, 0},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IsPlayingTest, testing::ValuesIn(kPlayingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both ways to have no clip: none set on the source, and a null one-shot.
TEST_F(AudioSourceTest, NothingIsRecordedForAMissingClip) {
    effects.Play();
    effects.PlayOneShot(nullptr);
    EXPECT_TRUE(null.Events().empty()) << Describe(null.Events());
}

TEST_F(AudioSourceTest, MuteAndVolumeAreRecordedPerSource) {
    music.SetClip(song);
    // Muting does not suppress the event: it is recorded with its volume unchanged and the muted
    // flag set.
    music.SetMute(true);
    music.Play();
    effects.SetVolume(0.4f);
    // The recorded volume is the source's times the one-shot's: 0.4 * 0.5 = 0.2. Halving a float
    // is exact, so the result equals 0.2f to the last bit.
    effects.PlayOneShot(click, 0.5f);
    effects.SetVolume(2.0f);  // clamped
    effects.SetMute(true);
    effects.PlayOneShot(click);
    effects.SetMute(false);
    // Unmuting effects just before must not reach music, whose one-shot is still recorded as
    // muted.
    music.PlayOneShot(click);

    const std::vector<AudioEvent> expected = {
        {"music", "song", Kind::Play, 1.0f, true},
        {"effects", "click", Kind::OneShot, 0.2f, false},
        {"effects", "click", Kind::OneShot, 1.0f, true},
        {"music", "click", Kind::OneShot, 1.0f, true},
    };
    EXPECT_EQ(null.Events(), expected) << Describe(null.Events());
    EXPECT_FLOAT_EQ(effects.Volume(), 1.0f);
    EXPECT_FALSE(null.Muted(1));
    EXPECT_TRUE(null.Muted(0));
}

TEST_F(AudioSourceTest, SourceOutlivingTheSystemIsSilent) {
    music.SetClip(song);
    music.Play();
    // The sources live on without their system here, and are destroyed after it when the fixture
    // goes. From this line on the null reference dangles, so only the source itself can be asked.
    system.reset();
    music.Play();
    music.PlayOneShot(click);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

// A release build (the log-only handler) refuses an id the backend never gave out or took back:
// nothing plays, nothing is written outside the source list.
TEST_F(AudioSourceTest, AnUnknownSourceIdIsRefusedInARelease) {
    // Replaces the assertion handler for this test, so that a refused id is logged and the call
    // returns, and the loop can go on to the next one.
    assertion::ScopedHandler handler(assertion::LogHandler);
    log::ScopedCapture capture;
    const AudioSourceId removed = null.AddSource("gone");
    null.RemoveSource(removed);
    // Counted after the add and remove, so the comparison at the end covers only the calls in the
    // loop.
    const size_t recorded = null.Events().size();
    // Three ways to be unknown: negative, once valid but given back, and beyond every id handed
    // out.
    for (const AudioSourceId id : {AudioSourceId{-1}, removed, AudioSourceId{99}}) {
        SCOPED_TRACE(id);
        null.Play(id, song, false);
        null.PlayOneShot(id, click, 1.0f);
        null.SetVolume(id, 0.5f, false);
        null.Pause(id);
        null.Resume(id);
        null.Stop(id);
        null.RemoveSource(id);
        EXPECT_FALSE(null.IsPlaying(id));
        EXPECT_EQ(null.ActiveOneShots(id), 0);
    }
    EXPECT_EQ(null.Events().size(), recorded);
    EXPECT_TRUE(capture.Contains("Unknown audio source id 99"));
}

TEST(AudioClipTest, LoadsWhatTheSynthWrites) {
    const auto dir = FreshDir("load");
    synth::Result result = synth::Render(std::string(R"({"name": "beep", "duration": 0.25,
        "voices": [{"wave": "sine", "freq": 440}]})"));
    ASSERT_TRUE(result.Ok());
    const std::string path = (dir / "beep.wav").string();
    std::string error;
    ASSERT_TRUE(synth::WriteWav(path, result.clips[0], &error)) << error;

    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 1);
    // The tolerance of 0.0001 s is about four samples at 44100 Hz.
    EXPECT_NEAR(clip->Length(), 0.25, 1e-4);
    EXPECT_EQ(clip->Samples(), synth::ToPcm16(result.clips[0].samples));
}

// A deferred clip is checked at once but holds its samples only from its first play on; a file that went
// bad in between plays as silence, logged, instead of reading garbage.
TEST(AudioClipTest, ADeferredClipReadsItsSamplesWhenFirstPlayed) {
    const auto dir = FreshDir("deferred");
    synth::Result result = synth::Render(std::string(R"({"name": "beep", "duration": 0.25,
        "voices": [{"wave": "sine", "freq": 440}]})"));
    ASSERT_TRUE(result.Ok());
    const std::string path = (dir / "beep.wav").string();
    std::string error;
    ASSERT_TRUE(synth::WriteWav(path, result.clips[0], &error)) << error;

    auto system = AudioSystem::Open(true);
    AudioSource source(*system, "effects");
    // The good pass must come first, because the bad one overwrites the file that both load.
    for (bool goesBad : {false, true}) {
        SCOPED_TRACE(goesBad ? "the file went bad before the play" : "the file stayed");
        auto clip = AudioClip::LoadDeferred(path);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->samplesResident());
        EXPECT_NEAR(clip->Length(), 0.25, 1e-4) << "known without the samples";
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // the new content is on disk before the play reads it.
        if (goesBad) std::ofstream(path) << "this is not a wave file";
        log::ScopedCapture capture;
        source.PlayOneShot(clip);
        // True for the bad file too: a failed read also counts as done and leaves the clip with no
        // samples.
        EXPECT_TRUE(clip->samplesResident());
        if (goesBad) {
            EXPECT_TRUE(clip->Samples().empty());
            EXPECT_EQ(clip->FrameCount(), 0u);
            EXPECT_TRUE(capture.Contains(path));
        } else {
            EXPECT_EQ(clip->Samples(), synth::ToPcm16(result.clips[0].samples));
        }
    }
    EXPECT_EQ(AudioClip::LoadDeferred((dir / "nowhere.wav").string()), nullptr);
}

TEST(AudioClipTest, BadFilesLogAnErrorNamingThemAndPlaySilence) {
    const auto dir = FreshDir("bad");
    const std::string missing = (dir / "nowhere.wav").string();
    const std::string garbage = (dir / "garbage.wav").string();
    const std::string truncated = (dir / "truncated.wav").string();
    std::ofstream(garbage) << "this is not a wave file";
    // The explicit length of 16 is needed because the text holds zero bytes; without it the string
    // would end at the first one.
    std::ofstream(truncated, std::ios::binary) << std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16);

    auto system = AudioSystem::Open(true);
    AudioSource source(*system, "effects");
    // The last path exists but is a directory, so a check for existence alone would not catch it.
    for (const std::string& path : {missing, garbage, truncated, (dir).string()}) {
        SCOPED_TRACE(path);
        log::ScopedCapture capture;
        auto clip = AudioClip::Load(path);
        EXPECT_EQ(clip, nullptr);
        // Exactly one line for each bad file: a second message about the same failure would break
        // this.
        ASSERT_EQ(capture.sink().Lines().size(), 1u);
        EXPECT_EQ(capture.sink().Lines()[0].level, log::Level::Error);
        EXPECT_TRUE(capture.Contains(path));
        source.SetClip(clip);
        source.Play();
        source.PlayOneShot(clip);
        EXPECT_FALSE(source.IsPlaying());
    }
    EXPECT_TRUE(system->NullBackend()->Events().empty());
}

using test_support::ScopedEnv;

TEST(AudioSystemTest, InstallPicksTheBackend) {
    struct Case {
        bool headless;
        const char* driver;
        const char* backend;
        bool warns;
    };
    // Headless gives the null backend whatever the driver says. Otherwise the driver decides: one
    // that SDL does not know cannot be opened, so the system falls back to the null backend and
    // logs it.
    const Case cases[] = {
        {true, "dummy", "null", false},
        {false, "dummy", "sdl_mixer", false},
        {false, "no_such_driver", "null", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.headless ? "headless " : "", c.driver));
        // Must be set before the install, since SDL reads the variable when it opens the device.
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        log::ScopedCapture capture;
        // A new world for each case, because a second install in the same world returns the system
        // already there.
        World world;
        AudioSystem& system = AudioSystem::Install(world, c.headless);
        EXPECT_STREQ(system.Backend().Name(), c.backend);
        EXPECT_EQ(AudioSystem::TryCurrent(), &system);
        EXPECT_EQ(&AudioSystem::Install(world, c.headless), &system) << "one per world";
        EXPECT_EQ(capture.Contains("No audio device"), c.warns);
    }
}

TEST(AudioSystemTest, SdlMixerPlaysOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto system = AudioSystem::Open(false);
    ASSERT_STREQ(system->Backend().Name(), "sdl_mixer");
    synth::Result result = synth::Render(std::string(R"({"name": "tone", "duration": 2.0,
        "voices": [{"wave": "triangle", "freq": 330}]})"));
    ASSERT_TRUE(result.Ok());
    auto clip = AudioClip::FromSamples("tone", synth::ToPcm16(result.clips[0].samples), 44100);

    AudioSource music(*system, "music");
    AudioSource effects(*system, "effects");
    // Three more than there are channels for, so the backend also has to cope with one-shots when
    // none is free.
    for (int i = 0; i < SdlMixerBackend::kOneShotChannels + 3; ++i) effects.PlayOneShot(clip, 0.5f);
    EXPECT_FALSE(effects.IsPlaying()) << "one-shots never count as playing";
    music.SetClip(clip);
    // This backend is not stepped by the test, so the loop keeps the checks below from depending
    // on how much real time passes.
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    effects.Stop();
}

// The audio system is a service of its world: sources made in a world play through that world's
// system only, its frame step advances their clips, and they go quiet with their world.
TEST(AudioSystemTest, EachWorldHasItsOwnAndSourcesGoQuietWithTheirWorld) {
    const std::shared_ptr<AudioClip> song = MakeClip("song", 1.0);
    std::unique_ptr<AudioSource> fromFirst;
    {
        World world;
        NullAudioBackend& null = *AudioSystem::Install(world, /*headless=*/true).NullBackend();
        // Made without naming a system, so it takes the one of the world that is current now and
        // stays bound to it.
        fromFirst = std::make_unique<AudioSource>("music");
        fromFirst->SetClip(song);
        fromFirst->Play();
        world.Tick(0.25);
        EXPECT_DOUBLE_EQ(null.Position(0), 0.25) << "the world steps its audio every frame";
        EXPECT_TRUE(fromFirst->IsPlaying());
    }
    EXPECT_EQ(AudioSystem::TryCurrent(), nullptr);
    fromFirst->Play();
    EXPECT_FALSE(fromFirst->IsPlaying()) << "a source outliving its world is silent";

    {
        World world;
        log::ScopedCapture capture;
        AudioSource none("effects");
        none.PlayOneShot(song);
        EXPECT_TRUE(capture.Contains("Audio source effects made in a world without an audio system"));
    }

    World world;
    NullAudioBackend& null = *AudioSystem::Install(world, /*headless=*/true).NullBackend();
    AudioSource second("effects");
    second.PlayOneShot(song);
    // A current world with audio exists again, but this source still belongs to the first one, so
    // its one-shot must not turn up among the events.
    fromFirst->PlayOneShot(song);
    ASSERT_EQ(null.Events().size(), 1u) << "the second world starts with a fresh system";
    EXPECT_EQ(null.Events()[0].source, "effects");
}

}  // namespace
}  // namespace engine
