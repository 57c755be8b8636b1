/*
 * Feeds JSON sound recipes to Render and checks the clips or the error texts that come back. Small
 * recipes are built in the tests and go through RenderOne, which expects one clip without errors.
 * Rms and MaxStep then turn the samples into single numbers for loudness and for the largest jump
 * between neighbours. Faulty recipes go to Render directly, since there the errors are the result
 * of interest. The last test renders the sound file from the source tree and checks its clip
 * names, loudness, loop seams and music length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/synth/Synth.h"

namespace synth {
namespace {

// Root mean square: the square root of the mean squared sample, so {0.6, -0.8} gives sqrt(1.0 /
// 2), about 0.707. Summing in double keeps small samples from getting lost in a long clip's sum.
// An empty clip counts as silent and avoids dividing by zero.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The largest absolute difference between neighbouring samples: {0, 0.5, 0.25} gives 0.5. Starting
// at index 1 makes clips of zero or one sample return 0. The jump from the last sample back to the
// first is not included, because the loop tests compare that seam against this value.
double MaxStep(const std::vector<float>& s) {
    double step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, static_cast<double>(std::abs(s[i] - s[i - 1])));
    return step;
}

// Uses EXPECT and not ASSERT because a fatal gtest assertion needs a function returning void.
// After a failed render the caller therefore gets an empty Clip, so callers that touch samples
// have to check the size first.
Clip RenderOne(const std::string& recipe) {
    Result result = Render(recipe);
    EXPECT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_EQ(result.clips.size(), 1u);
    return result.clips.empty() ? Clip{} : result.clips[0];
}

struct RecipeCase {
    const char* what;
    double duration;
    // A JSON array as raw text. It is pasted into the recipe unquoted, so it must be valid JSON by
    // itself.
    const char* voices;
};

// gtest finds this by argument-dependent lookup and shows the case name in its output in place of
// the raw bytes of the struct.
void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.what; }

class RenderTest : public testing::TestWithParam<RecipeCase> {};

TEST_P(RenderTest, HasTheDurationStaysInRangeAndSounds) {
    const RecipeCase& c = GetParam();
    std::ostringstream recipe;
    recipe << R"({"name": "x", "duration": )" << c.duration << R"(, "voices": )" << c.voices << "}";
    Clip clip = RenderOne(recipe.str());
    // Rounds before the cast, since a duration such as 0.3 has no exact binary form and its
    // product with the rate may fall just under a whole number. Plain truncation would then expect
    // one sample too few.
    EXPECT_EQ(clip.samples.size(), static_cast<size_t>(std::llround(c.duration * kDefaultSampleRate)));
    const auto [lo, hi] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    // For an empty clip minmax_element returns the end iterator twice. This has to stop the test
    // before the lines below dereference it and call back().
    ASSERT_NE(lo, clip.samples.end());
    EXPECT_GE(*lo, -1.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_GT(Rms(clip.samples), 0.01) << "the clip is silent";
    EXPECT_NEAR(clip.samples.back(), 0.0f, 1e-3) << "a one-shot ends on silence";
}

// Each row aims at one feature or limit. The voice in voice_cut_by_the_end would run from 0.05 to
// 1.05 s in a clip of 0.1 s, and the limiter row stacks three voices at volume 4, whose plain sum
// would leave the -1 to 1 range. In the track row, five note steps of 0.1 s fill 0.5 s, the same
// as the repeat interval.
const RecipeCase kRecipes[] = {
    {"sine", 0.5, R"([{"wave": "sine", "freq": 440}])"},
    {"square_sweep", 0.3, R"([{"wave": "square", "freq": 200, "freqEnd": 2000, "duty": 0.3}])"},
    {"triangle_note_name", 0.2, R"([{"wave": "triangle", "freq": "C#5"}])"},
    {"saw_vibrato", 0.4, R"([{"wave": "saw", "freq": 300, "vibrato": {"rate": 8, "depth": 1}}])"},
    {"noise_lowpass_sweep", 0.6, R"([{"wave": "noise", "lowpass": 200, "lowpassEnd": 5000, "volume": 2}])"},
    {"noise_highpass", 0.3, R"([{"wave": "noise", "highpass": 5000}])"},
    {"voice_cut_by_the_end", 0.1, R"([{"wave": "sine", "freq": 220, "start": 0.05, "length": 1.0}])"},
    {"loud_voices_are_limited", 0.3, R"([{"wave": "square", "freq": 110, "volume": 4},
        {"wave": "square", "freq": 111, "volume": 4}, {"wave": "noise", "volume": 4}])"},
    {"track_with_chords_and_repeats", 1.2, R"([{"wave": "triangle", "notes": "C4 E4+G4 _ - C5", "step": 0.1,
        "adsr": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.02},
        "repeat": {"count": 2, "every": 0.5, "pitchStep": 12, "volumeStep": 0.5}}])"},
    {"tremolo", 0.5, R"([{"wave": "sine", "freq": 500, "tremolo": {"rate": 6, "depth": 1}}])"},
};

// The text in 'what' becomes part of the test name, so each has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Voices, RenderTest, testing::ValuesIn(kRecipes),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SynthTest, RenderIsRepeatableAndVoicesAreDistinct) {
    const std::string noise = R"({"name": "n", "duration": 0.2, "voices": [{"wave": "noise", "lowpass": 2000}]})";
    // Compares the samples exactly, without a tolerance: even noise has to come out identical on
    // each render of the same recipe.
    EXPECT_EQ(RenderOne(noise).samples, RenderOne(noise).samples) << "builds must reproduce the same files";
    // Differs from the first recipe in the seed alone, so unequal samples prove that the seed
    // reaches the noise.
    const std::string other = R"({"name": "n", "duration": 0.2, "voices": [{"wave": "noise", "lowpass": 2000, "seed": 9}]})";
    EXPECT_NE(RenderOne(noise).samples, RenderOne(other).samples);
}

// A loop's end must run into its start: notes crossing the end wrap to the start.
TEST(SynthTest, LoopsJoinTheirStartWithoutAClick) {
    // Each loop has a voice that runs past the clip's end. In "held" the sine lasts from 0.3 to
    // 1.3 s in a 1.0 s loop, so its last 0.3 s must be heard at the start. In "tail" the second
    // voice ends at 1.2 s, and in "rumble" the noise ends at 1.1 s in a loop of 0.8 s.
    const char* loops[] = {
        R"({"name": "held", "duration": 1.0, "loop": true,
            "voices": [{"wave": "sine", "freq": 220, "start": 0.3, "length": 1.0,
                        "adsr": {"attack": 0.05, "release": 0.05}}]})",
        R"({"name": "tail", "duration": 1.0, "loop": true,
            "voices": [{"wave": "triangle", "notes": "C4 E4 G4 C5", "step": 0.25, "gate": 1.5, "volume": 0.5},
                       {"wave": "sine", "freq": 110, "start": 0.9, "length": 0.3}]})",
        R"({"name": "rumble", "duration": 0.8, "loop": true,
            "voices": [{"wave": "noise", "lowpass": 300, "start": 0.2, "length": 0.9, "volume": 3,
                        "tremolo": {"rate": 5, "depth": 0.5}, "adsr": {"attack": 0.1, "release": 0.1}}]})",
    };
    for (const char* recipe : loops) {
        SCOPED_TRACE(recipe);
        Clip clip = RenderOne(recipe);
        ASSERT_GT(clip.samples.size(), 2u);
        EXPECT_TRUE(clip.loop);
        // The step heard when playback jumps from the last sample back to the first.
        const double seam = std::abs(clip.samples.back() - clip.samples.front());
        const std::vector<float> end(clip.samples.end() - 200, clip.samples.end());
        EXPECT_GT(Rms(end), 0.01) << "the case must sound across the seam to mean anything";
        EXPECT_LE(seam, MaxStep(clip.samples) + 1e-6) << "the seam jumps more than any step inside the clip";
        // A click inside the clip would raise MaxStep and let an equally large seam through the
        // check above, so a fixed limit applies as well.
        EXPECT_LT(seam, 0.05);
    }
}

TEST(SynthTest, BadRecipesAreReportedWithClipAndField) {
    struct Case {
        const char* recipe;
        // A piece of text that has to occur in at least one of the reported errors; it need not be
        // the whole message or the first one.
        const char* message;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"name": "a", "voices": [{"wave": "sine", "freq": 1}]})", "clip 'a': needs 'duration'"},
        {R"({"name": "a", "duration": 1, "voices": [{"wave": "organ", "freq": 1}]})", "clip 'a', voice 0: field 'wave'"},
        {R"({"name": "a", "duration": 1, "voices": [{"wave": "sine", "frq": 440}]})", "unknown field 'frq'"},
        {R"({"name": "a", "duration": 1, "voices": [{"wave": "sine", "freq": "H4"}]})", "not a note name: H4"},
        {R"({"name": "a", "duration": 1, "voices": [{"wave": "sine", "notes": "C4 X9", "step": 0.1}]})", "X9"},
        {R"({"name": "a", "duration": 1, "voices": [{"wave": "sine", "freq": 440, "start": 2}]})", "starts at or after"},
        {R"({"name": "a", "duration": 1, "voices": [{"wave": "sine", "freq": 30000}]})", "field 'freq' is 30000"},
        {R"({"name": "a", "duration": 1, "voices": [{"wave": "sine", "freq": 440, "adsr": {"sustain": 2}}]})",
         "voice 0, adsr: field 'sustain'"},
        {R"({"name": "Bad Name", "duration": 1, "voices": [{"wave": "sine", "freq": 440}]})", "needs a 'name'"},
        {R"({"name": "a", "duration": 1, "voices": []})", "needs 'voices'"},
        {R"({"clips": [{"name": "a", "duration": 1, "voices": [{"wave": "sine", "freq": 440}]},
                       {"name": "a", "duration": 1, "voices": [{"wave": "sine", "freq": 440}]}]})",
         "clip 'a': the name is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        Result result = Render(std::string(c.recipe));
        ASSERT_FALSE(result.Ok());
        const bool found = std::any_of(result.errors.begin(), result.errors.end(),
                                       [&](const std::string& e) { return e.find(c.message) != std::string::npos; });
        EXPECT_TRUE(found) << "first error: " << result.errors[0];
        // One clip is allowed because of the duplicate-name case, where the first of the two clips
        // has no fault of its own.
        EXPECT_LE(result.clips.size(), 1u) << "a faulty clip is not rendered";
    }
}

TEST(SynthTest, NoteNames) {
    // A frequency of 0 is the answer for text that is not a note name, which here includes a
    // lower-case letter, a missing octave and octave 10. The others follow equal temperament from
    // A4 = 440 Hz: C4 is nine semitones lower, 440 * 2^(-9/12) = 261.6256, and A-1 is five octaves
    // lower, 440 / 32 = 13.75.
    const std::pair<const char*, double> cases[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Bb2", 116.5409}, {"A-1", 13.75},
        {"H4", 0}, {"A", 0}, {"A10", 0}, {"c4", 0}, {"", 0},
    };
    for (const auto& [name, hz] : cases) EXPECT_NEAR(NoteFrequency(name), hz, 1e-3) << name;
}

// The game's sound table relies on these names; music must loop seamlessly and run long enough to not nag.
TEST(SynthTest, ShippedRecipeRendersEveryClip) {
    // The path starts at the source directory given by the build, so the test does not depend on
    // the directory it is run from.
    std::ifstream in(std::string(TIDYHOME_SOURCE_DIR) + "/assets/sounds/sounds.json");
    ASSERT_TRUE(in) << "assets/sounds/sounds.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    Result result = Render(text.str());
    ASSERT_TRUE(result.Ok()) << result.errors[0];

    std::set<std::string> names;
    for (const Clip& clip : result.clips) {
        SCOPED_TRACE(clip.name);
        names.insert(clip.name);
        if (clip.name == "silence")
            EXPECT_EQ(Rms(clip.samples), 0.0);  // the None id plays this on purpose
        else
            EXPECT_GT(Rms(clip.samples), 0.01);
        // rfind with position 0 can match at the very start alone, which makes this a prefix test.
        if (clip.name.rfind("music_", 0) == 0) {
            EXPECT_TRUE(clip.loop);
            const double seconds = static_cast<double>(clip.samples.size()) / clip.sampleRate;
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 16.0);
        }
        // Covers each looping clip, music or not. A seam may be as large as the steep parts of the
        // sound itself, but no larger.
        if (clip.loop) {
            EXPECT_LE(std::abs(clip.samples.back() - clip.samples.front()), MaxStep(clip.samples));
        }
    }
    // Checks one direction: a missing name fails, while additional clips in the recipe are
    // accepted.
    for (const char* name : {"click", "pop", "transition", "spray", "wipe_loop", "water", "win", "lose", "reward",
                             "tick", "drop", "screw", "music_home", "music_game"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
}

}  // namespace
}  // namespace synth
