// The device mix keeps headroom: the game's music under its loudest effects, all at full volume,
// never reaches full scale, while a single voice passes at its fixed headroom without limiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tools/synth/Synth.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> ToClip(const synth::Clip& clip) {
    return AudioClip::FromSamples(clip.name, synth::ToPcm16(clip.samples), clip.sampleRate);
}

// Each sample is widened to int before its sign is dropped, as -32768 has no positive counterpart
// in 16 bits; it counts as 32768.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

float ClipPeak(const synth::Clip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(MixTest, MusicUnderTheLoudestEffectsStaysInsideFullScale) {
    std::ifstream in(std::string(TIDYHOME_SOURCE_DIR) + "/assets/sounds/sounds.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    synth::Result sounds = synth::Render(text.str());
    // The message is evaluated only on failure, so the first error is not touched when the list is
    // empty.
    ASSERT_TRUE(sounds.Ok()) << sounds.errors[0];
    std::vector<synth::Clip> music, loops, effects;
    // The name is tested before the loop flag, so music that loops still lands in music and not
    // among the loops.
    for (const synth::Clip& clip : sounds.clips)
        (clip.name.rfind("music_", 0) == 0 ? music : clip.loop ? loops : effects).push_back(clip);
    // Sorts from loud to quiet, so index 0 is the loudest of each group.
    auto louder = [](const synth::Clip& a, const synth::Clip& b) { return ClipPeak(a) > ClipPeak(b); };
    std::sort(music.begin(), music.end(), louder);
    std::sort(loops.begin(), loops.end(), louder);
    std::sort(effects.begin(), effects.end(), louder);
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(loops.empty());
    ASSERT_GE(effects.size(), 8u);

    std::unique_ptr<AudioSystem> system = AudioSystem::Open(/*headless=*/true);
    NullAudioBackend& null = *system->NullBackend();
    AudioSource musicSource{*system, "music"};
    AudioSource effectSource{*system, "effects"};
    musicSource.SetLoop(true);
    musicSource.SetClip(ToClip(music[0]));
    musicSource.Play();
    effectSource.SetLoop(true);
    effectSource.SetClip(ToClip(loops[0]));  // a tool's looping sound under the one-shots
    effectSource.Play();
    // With the music and the loop this makes ten voices, all started before anything is rendered,
    // so they sound together.
    for (size_t i = 0; i < 8; ++i) effectSource.PlayOneShot(ToClip(effects[i]), 1.0f);

    const std::vector<int16_t> mix = null.RenderMix(44100);
    EXPECT_LT(Peak(mix), 32767) << "the mix clips";
    // The lower bound, about half of full scale, keeps a silent or heavily squashed mix from
    // passing the check above.
    EXPECT_GT(Peak(mix), 16000) << "the mix is limited to near silence";
}

TEST(MixTest, OneVoicePlaysAtItsHeadroomUnlimited) {
    std::unique_ptr<AudioSystem> system = AudioSystem::Open(/*headless=*/true);
    AudioSource source{*system, "effects"};
    std::vector<int16_t> tone(4410);
    // A square wave with a period of 20 samples, ten at 20000 and ten at -20000, so its peak is
    // known exactly.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(i % 20 < 10 ? 20000 : -20000);
    source.PlayOneShot(AudioClip::FromSamples("tone", tone, 44100), 1.0f);
    const std::vector<int16_t> mix = system->NullBackend()->RenderMix(4410);
    // 20000 * 0.5 = 10000; the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(Peak(mix), 10000, 2);  // half of the clip's own peak, both channels
    // The first two values are the two channels of one frame, and a mono clip reaches both alike.
    EXPECT_EQ(mix[0], mix[1]);
}

}  // namespace
}  // namespace engine
