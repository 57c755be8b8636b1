#pragma once
// Sound synthesiser used at build time: renders clip recipes (JSON) into mono float samples and writes
// them as 16-bit PCM WAV files. Recipe format: see assets/sounds/README.md.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

constexpr int kDefaultSampleRate = 44100;

struct Clip {
    std::string name;
    bool loop = false;
    int sampleRate = kDefaultSampleRate;
    std::vector<float> samples;  // mono, within [-1, 1]
};

struct Result {
    std::vector<Clip> clips;
    std::vector<std::string> errors;  // one line each, naming the clip and the field; bad clips are skipped
    bool Ok() const { return errors.empty(); }
};

// Accepts a whole recipe ({"sampleRate": 44100, "clips": [...]}) or a single clip object.
Result Render(const nlohmann::json& recipe);
// Parses the text first; a JSON syntax error is reported in errors.
Result Render(const std::string& recipeText);

// Note names such as "A4", "C#5", "Bb2" to Hz; 0 when the name is not a note.
double NoteFrequency(const std::string& name);

std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
// Writes a 16-bit mono WAV through a temporary file and a rename; false with *error on failure.
bool WriteWav(const std::string& path, const Clip& clip, std::string* error);

}  // namespace synth
