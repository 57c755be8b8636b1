/*
 * Turns a JSON recipe into mono sample buffers and writes them out as WAV files. Render hands each
 * clip object to RenderClip, which reads it through Fields, expands its voices into a flat list of
 * Note values and mixes those into one buffer. A bad field does not stop the parsing: its reader
 * logs an error, returns a fallback and goes on, so one run can report many mistakes, and a clip
 * is rendered only if it added no error. Duration and loop must be read before the voices, because
 * ParseVoice takes both from the half-filled ClipSpec.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPeakLimit = 0.95;     // headroom left by the final gain
constexpr double kMaxDuration = 60.0;   // seconds; longer recipes are almost surely typos
// About 1.5 ms at 44100 Hz.
constexpr int kEndFadeSamples = 64;     // one-shots end on silence even if a voice is cut off

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    // Attack, decay and release are seconds, sustain is a level from 0 to 1. The release lies
    // inside the note's length, not after it.
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.02;
};

// One sounding note after tracks and repeats are expanded.
struct Note {
    Wave wave = Wave::Sine;
    double freq = 440, freqEnd = 0;  // freqEnd 0: no sweep
    double start = 0, length = 0, volume = 1;
    Envelope env;
    double duty = 0.5;
    // Cutoffs in Hz. A start cutoff of 0 switches the filter off, an end cutoff of 0 keeps it
    // fixed.
    double lowpass = 0, lowpassEnd = 0, highpass = 0, highpassEnd = 0;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
    uint32_t seed = 1;
};

struct ClipSpec {
    std::string name;
    double duration = 0;
    bool loop = false;
    // Applied to the whole mix before its peak is measured, so the limiter in RenderSpec can take
    // back part of a raised volume.
    double volume = 1;
    std::vector<Note> notes;
};

// Deterministic noise so a rebuild makes the same files.
struct Rng {
    uint32_t state;
    // Xorshift can never leave state 0, so a zero seed is replaced.
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Uniform() { return Next() / 4294967295.0 * 2.0 - 1.0; }  // [-1, 1]
};

// Reads fields of one JSON object, collecting errors that say where the field is.
class Fields {
public:
    Fields(const nlohmann::json& object, std::string where, std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), errors_(errors) {}

    bool IsObject() const { return object_.is_object(); }
    bool Has(const char* key) const { return object_.contains(key); }
    const nlohmann::json& At(const char* key) const { return object_.at(key); }
    const std::string& Where() const { return where_; }
    // The object under key, for nested fields; check IsObject() before reading it.
    Fields Sub(const char* key, const std::string& label) const {
        // at() throws on a missing key, so callers test Has() first. The nested reader appends to
        // the same error list.
        return Fields(object_.at(key), where_ + ", " + label, errors_);
    }

    void Error(const std::string& text) { errors_.push_back(where_ + ": " + text); }

    // Catches misspelt optional fields, which would otherwise silently fall back to their
    // defaults.
    void OnlyKeys(std::initializer_list<const char*> known) {
        if (!object_.is_object()) return;
        std::set<std::string> allowed(known.begin(), known.end());
        for (const auto& [key, value] : object_.items()) {
            if (!key.empty() && key[0] == '_') continue;  // commentary
            if (!allowed.count(key)) Error("unknown field '" + key + "'");
        }
    }

    // An out-of-range value is reported and replaced by the fallback, not clamped. The fallback
    // itself is not checked, so callers can pass 0 for "absent" even where lo is above 0.
    double Number(const char* key, double fallback, double lo, double hi) {
        if (!Has(key)) return fallback;
        const auto& value = At(key);
        if (!value.is_number()) {
            Error(std::string("field '") + key + "' must be a number");
            return fallback;
        }
        double v = value.get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is rejected too.
        if (!(v >= lo && v <= hi)) {
            std::ostringstream text;
            text << "field '" << key << "' is " << v << ", expected " << lo << " to " << hi;
            Error(text.str());
            return fallback;
        }
        return v;
    }

    bool Bool(const char* key, bool fallback) {
        if (!Has(key)) return fallback;
        if (!At(key).is_boolean()) {
            Error(std::string("field '") + key + "' must be true or false");
            return fallback;
        }
        return At(key).get<bool>();
    }

    // A missing field gives an empty string without an error; callers that need a value must
    // reject the empty string themselves.
    std::string String(const char* key) {
        if (!Has(key)) return {};
        if (!At(key).is_string()) {
            Error(std::string("field '") + key + "' must be a string");
            return {};
        }
        return At(key).get<std::string>();
    }

    // A frequency in Hz or a note name ("A4").
    double Frequency(const char* key, double fallback, double nyquist) {
        if (!Has(key)) return fallback;
        const auto& value = At(key);
        if (value.is_string()) {
            double hz = NoteFrequency(value.get<std::string>());
            if (hz <= 0) Error(std::string("field '") + key + "' is not a note name: " + value.get<std::string>());
            return hz > 0 ? hz : fallback;
        }
        return Number(key, fallback, 1.0, nyquist);
    }

private:
    // Held by reference, like the error list below: both must outlive this reader.
    const nlohmann::json& object_;
    std::string where_;
    std::vector<std::string>& errors_;
};

// Leaves *wave untouched for an unknown name, so the caller can log the error and parse on with
// its default.
bool ParseWave(const std::string& name, Wave* wave) {
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},         {"square", Wave::Square},
                                                      {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                      {"noise", Wave::Noise}};
    auto found = waves.find(name);
    if (found == waves.end()) return false;
    *wave = found->second;
    return true;
}

Envelope ParseEnvelope(Fields& voice) {
    Envelope env;
    if (!voice.Has("adsr")) return env;
    Fields adsr = voice.Sub("adsr", "adsr");
    if (!adsr.IsObject()) {
        voice.Error("field 'adsr' must be an object {attack, decay, sustain, release}");
        return env;
    }
    adsr.OnlyKeys({"attack", "decay", "sustain", "release"});
    env.attack = adsr.Number("attack", env.attack, 0, kMaxDuration);
    env.decay = adsr.Number("decay", env.decay, 0, kMaxDuration);
    env.sustain = adsr.Number("sustain", env.sustain, 0, 1);
    env.release = adsr.Number("release", env.release, 0, kMaxDuration);
    return env;
}

// Reads {rate, depth} of vibrato or tremolo.
void ParseModulation(Fields& voice, const char* key, double maxDepth, double* rate, double* depth) {
    if (!voice.Has(key)) return;
    Fields mod = voice.Sub(key, key);
    if (!mod.IsObject()) {
        voice.Error(std::string("field '") + key + "' must be an object {rate, depth}");
        return;
    }
    mod.OnlyKeys({"rate", "depth"});
    *rate = mod.Number("rate", 0, 0, 200);
    *depth = mod.Number("depth", 0, 0, maxDepth);
}

// The defaults describe one unshifted copy. Times are in seconds, pitches in semitones, and
// volumeStep is a factor per repeat.
struct Repeat {
    int count = 1;
    double every = 0, pitchStep = 0, volumeStep = 1, jitter = 0, pitchJitter = 0;
};

Repeat ParseRepeat(Fields& voice) {
    Repeat repeat;
    if (!voice.Has("repeat")) return repeat;
    Fields r = voice.Sub("repeat", "repeat");
    if (!r.IsObject()) {
        voice.Error("field 'repeat' must be an object {count, every, ...}");
        return repeat;
    }
    r.OnlyKeys({"count", "every", "pitchStep", "volumeStep", "jitter", "pitchJitter"});
    repeat.count = static_cast<int>(r.Number("count", 1, 1, 1000));
    repeat.every = r.Number("every", 0, 0, kMaxDuration);
    repeat.pitchStep = r.Number("pitchStep", 0, -48, 48);
    repeat.volumeStep = r.Number("volumeStep", 1, 0, 4);
    repeat.jitter = r.Number("jitter", 0, 0, kMaxDuration);
    repeat.pitchJitter = r.Number("pitchJitter", 0, 0, 24);
    return repeat;
}

// "C4 E4 _ - G4+B4 | ...": a note or chord per step, "_" holds the previous one, "-" rests.
struct PatternNote {
    std::vector<double> freqs;
    int startStep = 0;
    int steps = 1;
};

// Tokens are split at white space. "C4 _ - G4+B4" gives C4 at step 0 lasting 2 steps and a
// two-note chord at step 3, 4 steps in all; a bar line takes no time.
bool ParsePattern(const std::string& text, std::vector<PatternNote>* out, int* totalSteps, std::string* bad) {
    std::istringstream in(text);
    std::string token;
    int step = 0;
    bool holding = false;
    while (in >> token) {
        if (token == "|") continue;
        if (token == "_") {
            // With no note to hold, at the start or after a rest, "_" only lets a step pass.
            if (holding) out->back().steps++;
            ++step;
            continue;
        }
        if (token == "-") {
            holding = false;
            ++step;
            continue;
        }
        PatternNote note;
        note.startStep = step;
        std::istringstream chord(token);
        std::string name;
        while (std::getline(chord, name, '+')) {
            double hz = NoteFrequency(name);
            // An empty name, as between the plus signs of "G4++B4", also yields 0 and rejects the
            // token.
            if (hz <= 0) {
                *bad = token;
                return false;
            }
            note.freqs.push_back(hz);
        }
        out->push_back(note);
        holding = true;
        ++step;
    }
    *totalSteps = step;
    return true;
}

// Reads the settings shared by the whole voice into base, makes one note or a track of notes from
// it, then copies that group once per repeat. Notes are appended even after an error; RenderClip
// then drops the whole clip.
void ParseVoice(Fields& voice, const ClipSpec& clip, int index, int sampleRate, std::vector<Note>* notes) {
    if (!voice.IsObject()) {
        voice.Error("must be an object");
        return;
    }
    voice.OnlyKeys({"wave", "freq", "freqEnd", "start", "length", "volume", "adsr", "duty", "lowpass", "lowpassEnd",
                    "highpass", "highpassEnd", "vibrato", "tremolo", "repeat", "seed", "notes", "step", "gate"});
    const double nyquist = sampleRate / 2.0 - 1;
    Note base;
    std::string waveName = voice.String("wave");
    if (!ParseWave(waveName, &base.wave)) {
        voice.Error("field 'wave' must be one of sine, square, triangle, saw, noise (got '" + waveName + "')");
    }
    base.start = voice.Number("start", 0, 0, kMaxDuration);
    if (base.start >= clip.duration) voice.Error("starts at or after the end of the clip");
    // Without a length the note lasts until the end of the clip.
    base.length = voice.Number("length", clip.duration - base.start, 0.001, kMaxDuration);
    base.volume = voice.Number("volume", 1, 0, 4);
    base.env = ParseEnvelope(voice);
    base.duty = voice.Number("duty", 0.5, 0.01, 0.99);
    base.lowpass = voice.Frequency("lowpass", 0, nyquist);
    base.lowpassEnd = voice.Frequency("lowpassEnd", 0, nyquist);
    base.highpass = voice.Frequency("highpass", 0, nyquist);
    base.highpassEnd = voice.Frequency("highpassEnd", 0, nyquist);
    // RenderNote enables a filter by its start cutoff alone, so an end cutoff on its own would
    // have no effect.
    if (base.lowpassEnd > 0 && base.lowpass <= 0) voice.Error("field 'lowpassEnd' needs 'lowpass'");
    if (base.highpassEnd > 0 && base.highpass <= 0) voice.Error("field 'highpassEnd' needs 'highpass'");
    ParseModulation(voice, "vibrato", 24, &base.vibratoRate, &base.vibratoDepth);
    ParseModulation(voice, "tremolo", 1, &base.tremoloRate, &base.tremoloDepth);
    // Each voice gets its own default seed (1, 7920, 15839, ...). With equal seeds, two noise
    // voices would play the same samples and merely add up to a louder one.
    base.seed = static_cast<uint32_t>(voice.Number("seed", 1 + index * 7919, 0, 4294967295.0));
    const Repeat repeat = ParseRepeat(voice);

    // One voice is either a single note (freq) or a track of notes (notes + step).
    std::vector<Note> expanded;
    if (voice.Has("notes")) {
        if (voice.Has("freq") || voice.Has("freqEnd")) voice.Error("a track with 'notes' takes no 'freq'/'freqEnd'");
        if (voice.Has("length")) voice.Error("a track with 'notes' takes its lengths from 'step'");
        const double step = voice.Number("step", 0, 0.001, kMaxDuration);
        // Scales the sounding time without moving the next note: a 2-step note with step 0.25 and
        // gate 0.5 sounds for 0.25 s. Above 1, notes overlap their successors.
        const double gate = voice.Number("gate", 1, 0.05, 4);
        if (!voice.Has("step")) voice.Error("a track with 'notes' needs 'step' (seconds per token)");
        std::vector<PatternNote> pattern;
        int totalSteps = 0;
        std::string bad;
        if (!ParsePattern(voice.String("notes"), &pattern, &totalSteps, &bad)) {
            voice.Error("field 'notes' has a token that is not a note, '_' or '-': " + bad);
        }
        for (const PatternNote& p : pattern) {
            for (double hz : p.freqs) {
                Note note = base;
                note.freq = hz;
                note.start = base.start + p.startStep * step;
                note.length = p.steps * step * gate;
                // The running index gives every note of the track, chord tones included, a
                // different noise sequence.
                note.seed = base.seed + static_cast<uint32_t>(expanded.size());
                expanded.push_back(note);
            }
        }
    } else {
        if (voice.Has("step") || voice.Has("gate")) voice.Error("fields 'step' and 'gate' belong to a track with 'notes'");
        // Noise ignores its frequency, so 1 only serves to pass the check below.
        base.freq = voice.Frequency("freq", base.wave == Wave::Noise ? 1 : 0, nyquist);
        base.freqEnd = voice.Frequency("freqEnd", 0, nyquist);
        if (base.freq <= 0) voice.Error("needs 'freq' (Hz or a note name)");
        expanded.push_back(base);
    }

    // A generator of its own for the jitter, seeded from the voice, so the same recipe gives the
    // same offsets on each run.
    Rng rng(base.seed * 2654435761u + 17);
    for (int r = 0; r < repeat.count; ++r) {
        // Drawn once per repeat, not per note, so a track moves as a whole and keeps its rhythm.
        // The first copy is jittered too.
        const double shift = r * repeat.every + (repeat.jitter > 0 ? rng.Uniform() * repeat.jitter : 0);
        const double semis = r * repeat.pitchStep + (repeat.pitchJitter > 0 ? rng.Uniform() * repeat.pitchJitter : 0);
        // Twelve semitones double the frequency; a shift of -12 halves it.
        const double ratio = std::exp2(semis / 12.0);
        // With volumeStep 0.5 the copies play at 1, 0.5 and 0.25. With 0 only the first is heard,
        // since pow(0, 0) is 1.
        const double gain = std::pow(repeat.volumeStep, r);
        // Copied by value: each repeat starts from the unshifted notes, as shift, ratio and gain
        // already contain r.
        for (Note note : expanded) {
            // Negative jitter could move a note before the clip, where RenderNote would compute a
            // negative index.
            note.start = std::max(0.0, note.start + shift);
            note.freq = std::min(note.freq * ratio, nyquist);
            if (note.freqEnd > 0) note.freqEnd = std::min(note.freqEnd * ratio, nyquist);
            note.volume *= gain;
            note.seed += static_cast<uint32_t>(r) * 104729u;
            // A one-shot drops repeats past its end; a loop wraps every note into its length.
            if (note.start >= clip.duration) {
                if (!clip.loop) continue;
                // In a 2 s loop a note due at 4.5 s starts at 0.5 s.
                note.start = std::fmod(note.start, clip.duration);
            }
            notes->push_back(note);
        }
    }
}

// t is seconds since the note began. With attack 0.01, decay 0.1 and sustain 0.5, t = 0.06 gives u
// = 0.5 and a level of 0.5 + 0.5 * 0.25 = 0.625. A zero attack or decay never reaches its
// division, because its branch is then never taken.
double EnvelopeAt(const Envelope& env, double t, double length) {
    double level;
    if (t < env.attack) {
        level = t / env.attack;
    } else if (t < env.attack + env.decay) {
        const double u = 1.0 - (t - env.attack) / env.decay;
        level = env.sustain + (1.0 - env.sustain) * u * u;  // quadratic: a natural, percussive fall
    } else {
        level = env.sustain;
    }
    // Multiplies whatever level the stages above have reached, so the note ends at 0 even if it is
    // cut during its attack. A note shorter than its release starts below full level: length 0.01
    // with release 0.02 begins at a factor of 0.5.
    if (env.release > 0) level *= std::clamp((length - t) / env.release, 0.0, 1.0);
    return level;
}

// Softens the step of square and saw waves, which would otherwise alias into a harsh buzz.
double PolyBlep(double t, double dt) {
    // t is the phase since the jump and dt the phase step per sample. The result is nonzero only
    // within one sample of the jump, running from 0 up to 1 before it and from -1 back to 0 after
    // it. Add it for an upward jump, subtract it for a downward one.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// Expects phase in [0, 1). Only noise draws from rng, so a note's seed has no effect on the other
// waves.
double Oscillator(Wave wave, double phase, double dt, double duty, Rng& rng) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        // The quarter-cycle offset makes the wave start at 0 and rise, like the sine: phase 0
        // gives 0, 0.25 gives 1 and 0.75 gives -1.
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
        case Wave::Saw: {
            // Shifted by half a cycle so the saw starts at 0 rather than on its jump, which falls
            // at phase 0.5.
            const double t = std::fmod(phase + 0.5, 1.0);
            return 2.0 * t - 1.0 - PolyBlep(t, dt);
        }
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // Moves the falling edge to phase 0 for PolyBlep: with duty 0.25, phase 0.25 maps to
            // 0.
            v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            return v;
        }
        case Wave::Noise: return rng.Uniform();
    }
    return 0;
}

// Moves by equal ratios, so a pitch glides evenly to the ear: 220 to 880 is at 440 halfway, not
// 550. from must be above 0 whenever to is; ParseVoice reports recipes that break this.
double Sweep(double from, double to, double u) { return to > 0 ? from * std::pow(to / from, u) : from; }

double OnePoleCoefficient(double cutoff, int sampleRate) {
    // Gives a share between 0 and 1 of the distance to the input covered per sample: 1000 Hz at
    // 44100 Hz gives about 0.133.
    return 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
}

// Adds the note to out, so notes may overlap in any number. Phase, filter memory and noise state
// start afresh for each note.
void RenderNote(const Note& note, int sampleRate, bool loop, std::vector<double>& out) {
    const auto total = static_cast<int64_t>(out.size());
    if (total == 0) return;
    const auto count = static_cast<int64_t>(std::llround(note.length * sampleRate));
    const auto first = static_cast<int64_t>(std::llround(note.start * sampleRate));
    Rng rng(note.seed);
    double phase = 0, lp1 = 0, lp2 = 0, hp1 = 0, hp2 = 0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t index = first + i;
        if (index >= total) {
            // A one-shot is cut at the end of the clip, while a loop carries the tail round to its
            // start: in a buffer of 88200 samples, index 88300 lands on 100.
            if (!loop) break;
            index %= total;
        }
        const double t = static_cast<double>(i) / sampleRate;
        // Runs from 0 on the first sample to exactly 1 on the last, so sweeps reach their end
        // value. A single-sample note stays at 0 instead of dividing by 0.
        const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        double freq = Sweep(note.freq, note.freqEnd, u);
        // Depth is the swing to either side in semitones: 12 moves between half and double the
        // frequency.
        if (note.vibratoDepth > 0) freq *= std::exp2(note.vibratoDepth / 12.0 * std::sin(kTwoPi * note.vibratoRate * t));
        const double dt = freq / sampleRate;
        double x = Oscillator(note.wave, phase, dt, note.duty, rng);
        // Phase is summed step by step because the frequency may change with every sample;
        // computing it as freq * t would make the wave jump during a sweep or vibrato.
        phase += dt;
        phase -= std::floor(phase);
        if (note.lowpass > 0) {
            // Two one-pole stages in a row cut more steeply than one. The coefficient is computed
            // anew per sample because the cutoff may sweep.
            const double a = OnePoleCoefficient(Sweep(note.lowpass, note.lowpassEnd, u), sampleRate);
            lp1 += a * (x - lp1);
            lp2 += a * (lp1 - lp2);
            x = lp2;
        }
        if (note.highpass > 0) {
            const double a = OnePoleCoefficient(Sweep(note.highpass, note.highpassEnd, u), sampleRate);
            // Each high-pass stage tracks the slow part of the signal with a low-pass and
            // subtracts it.
            hp1 += a * (x - hp1);
            const double once = x - hp1;
            hp2 += a * (once - hp2);
            x = once - hp2;
        }
        double amp = note.volume * EnvelopeAt(note.env, t, note.length);
        if (note.tremoloDepth > 0) {
            // Clip time, not note time, so a loop's tremolo lines up across the seam.
            const double clipTime = note.start + t;
            // Swings between 1 and 1 - depth, starting at 1 at clip time 0, so tremolo only ever
            // lowers the level.
            amp *= 1.0 - note.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * note.tremoloRate * clipTime));
        }
        out[static_cast<size_t>(index)] += amp * x;
    }
}

Clip RenderSpec(const ClipSpec& spec, int sampleRate) {
    std::vector<double> mix(static_cast<size_t>(std::llround(spec.duration * sampleRate)), 0.0);
    for (const Note& note : spec.notes) RenderNote(note, sampleRate, spec.loop, mix);
    double peak = 0;
    for (double& v : mix) {
        v *= spec.volume;
        // Measured over the complete mix, since overlapping notes can add up beyond 1. A peak of
        // 1.9 leads to a gain of 0.5 for all samples.
        peak = std::max(peak, std::abs(v));
    }
    // Scale down (never up) so loud recipes keep their balance instead of clipping.
    const double gain = peak > kPeakLimit ? kPeakLimit / peak : 1.0;
    Clip clip;
    clip.name = spec.name;
    clip.loop = spec.loop;
    clip.sampleRate = sampleRate;
    clip.samples.resize(mix.size());
    const size_t n = mix.size();
    for (size_t i = 0; i < n; ++i) {
        double v = mix[i] * gain;
        // The factor falls from 63/64 to 0 on the last sample. Loops are left alone, as a fade
        // would leave a dip at each seam.
        if (!spec.loop && n - i <= static_cast<size_t>(kEndFadeSamples)) v *= static_cast<double>(n - i - 1) / kEndFadeSamples;
        clip.samples[i] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
    return clip;
}

// The name becomes a file name, so dots and path separators are refused. Lower case alone also
// avoids names that differ only in case, which some file systems treat as one.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

void RenderClip(const nlohmann::json& object, int index, int sampleRate, std::set<std::string>& names, Result& result) {
    // The error list is shared by all clips, so the count on entry is what tells this clip's
    // errors from earlier ones.
    const size_t errorsBefore = result.errors.size();
    std::string label = "clip " + std::to_string(index);
    if (object.is_object() && object.contains("name") && object["name"].is_string()) {
        label = "clip '" + object["name"].get<std::string>() + "'";
    }
    Fields clip(object, label, result.errors);
    if (!clip.IsObject()) {
        clip.Error("must be an object");
        return;
    }
    clip.OnlyKeys({"name", "duration", "loop", "volume", "voices"});
    ClipSpec spec;
    spec.name = clip.String("name");
    if (!ValidName(spec.name)) clip.Error("needs a 'name' of lower-case letters, digits and '_' (it names the file)");
    // The name is claimed even if this clip fails later, so a second use is still reported in the
    // same run.
    if (!names.insert(spec.name).second) clip.Error("the name is used by an earlier clip");
    if (!clip.Has("duration")) clip.Error("needs 'duration' (seconds)");
    // The fallback of 1 s lets the voices be checked even without a valid duration. A voice
    // starting at 1.5 s is then reported as well.
    spec.duration = clip.Number("duration", 1, 0.001, kMaxDuration);
    spec.loop = clip.Bool("loop", false);
    spec.volume = clip.Number("volume", 1, 0, 4);
    if (!clip.Has("voices") || !clip.At("voices").is_array() || clip.At("voices").empty()) {
        clip.Error("needs 'voices', a non-empty array");
    } else {
        const auto& voices = clip.At("voices");
        for (size_t v = 0; v < voices.size(); ++v) {
            Fields voice(voices[v], label + ", voice " + std::to_string(v), result.errors);
            ParseVoice(voice, spec, static_cast<int>(v), sampleRate, &spec.notes);
        }
    }
    if (result.errors.size() != errorsBefore) return;
    result.clips.push_back(RenderSpec(spec, sampleRate));
}

}  // namespace

// Takes a capital letter, an optional # or b, and a single-digit octave with an optional minus.
// "C#5" has semitone 1 and MIDI number 12 * 6 + 1 = 73, four above A4, so about 554.37 Hz.
double NoteFrequency(const std::string& name) {
    // Counted from C, where the octave number changes; hence A and B have the highest values.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        // May become -1 for "Cb4", which needs no special case: MIDI number 59 is B3.
        --semitone;
        ++pos;
    }
    if (pos >= name.size()) return 0;
    bool negative = name[pos] == '-';
    if (negative) ++pos;
    // Exactly one character must be left, so "A10" is refused. The length is tested first, which
    // keeps "A-" from being read past its last character.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9') return 0;
    const int octave = (negative ? -1 : 1) * (name[pos] - '0');
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

Result Render(const nlohmann::json& recipe) {
    Result result;
    std::set<std::string> names;
    // An object without "clips" is taken as a single clip at the default rate, so "sampleRate" is
    // an unknown field there.
    if (recipe.is_object() && !recipe.contains("clips")) {
        RenderClip(recipe, 0, kDefaultSampleRate, names, result);
        return result;
    }
    Fields file(recipe, "recipe", result.errors);
    if (!file.IsObject()) {
        file.Error("must be an object with 'clips'");
        return result;
    }
    file.OnlyKeys({"sampleRate", "clips"});
    const int sampleRate = static_cast<int>(file.Number("sampleRate", kDefaultSampleRate, 8000, 192000));
    // The key is known to exist here, because an object without it has returned above. The const
    // operator[] must not be used on a missing key.
    if (!recipe["clips"].is_array()) {
        file.Error("field 'clips' must be an array");
        return result;
    }
    const auto& clips = recipe["clips"];
    for (size_t i = 0; i < clips.size(); ++i) RenderClip(clips[i], static_cast<int>(i), sampleRate, names, result);
    return result;
}

Result Render(const std::string& recipeText) {
    // The false turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    nlohmann::json recipe = nlohmann::json::parse(recipeText, nullptr, false);
    if (recipe.is_discarded()) {
        Result result;
        result.errors.push_back("recipe: not valid JSON");
        return result;
    }
    return Render(recipe);
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before the cast, as a larger sample would not fit 16 bits. Scaling by
        // 32767 is symmetric: -1 becomes -32767, and -32768 is not used.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

bool WriteWav(const std::string& path, const Clip& clip, std::string* error) {
    const std::vector<int16_t> pcm = ToPcm16(clip.samples);
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    // Writes the low byte first, as WAV demands, whatever the byte order of the host: 44100
    // (0xAC44) becomes 44 AC 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes less 8 is 36.
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
    // 16-bit mono.
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    for (int16_t s : pcm) put16(static_cast<uint16_t>(s));

    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename. Windows may
        // refuse to rename a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    // The temporary file lies beside the target, so the rename stays within one directory and a
    // reader of path does not meet a half-written WAV.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot rename " + temp + " to " + path + ": " + ec.message();
        // Reuses ec, so the message above must be built first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace synth
