// th_synth RECIPE.json OUTDIR: renders every clip of the recipe to OUTDIR/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/synth/Synth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: th_synth RECIPE.json OUTDIR\n");
        // Wrong usage exits with 2, all later failures with 1, so a build script can tell them
        // apart.
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "th_synth: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const synth::Result result = synth::Render(text.str());
    for (const std::string& error : result.errors) std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    // One bad clip rejects the whole recipe, even though the others were rendered. Stopping here
    // leaves the output directory untouched.
    if (!result.Ok()) return 1;

    std::error_code ec;
    // A directory that already exists is not an error.
    std::filesystem::create_directories(argv[2], ec);
    if (ec) {
        std::fprintf(stderr, "th_synth: cannot create %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }
    for (const synth::Clip& clip : result.clips) {
        const std::string path = (std::filesystem::path(argv[2]) / (clip.name + ".wav")).string();
        std::string error;
        // Stops at the first file that fails; WAV files written before it stay in place.
        if (!synth::WriteWav(path, clip, &error)) {
            std::fprintf(stderr, "th_synth: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("th_synth: %zu clips written to %s\n", result.clips.size(), argv[2]);
    return 0;
}
