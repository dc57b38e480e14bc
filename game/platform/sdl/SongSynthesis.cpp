// The song's one synthesis.
#include "game/platform/sdl/SongSynthesis.h"

#include "game/platform/sdl/FluidSynthLibrary.h"

#include <algorithm>
#include <malloc.h>
#include <string_view>

namespace plimbo {
namespace {

// Frames made between checks for a stop; the synthesizer's own block is 64.
constexpr std::size_t kSynthFrames = 1024;
constexpr const char* kSampleRateSetting = "synth.sample-rate";
// Only the instruments the song selects have their samples read: the same samples, so the same
// sound, without holding a General MIDI set of 150 MB for the song's few instruments.
constexpr const char* kLoadOnUseSetting = "synth.dynamic-sample-loading";

// The synthesizer's objects, deleted in the order FluidSynth asks for.
struct Synth {
    const FluidSynthLibrary& f;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    explicit Synth(const FluidSynthLibrary& lib) : f(lib) {}
    ~Synth() {
        if (player != nullptr) {
            f.DeletePlayer(player);
        }
        if (synth != nullptr) {
            f.DeleteSynth(synth);
        }
        if (settings != nullptr) {
            f.DeleteSettings(settings);
        }
    }
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;
};

} // namespace

SongSynthesis::SongSynthesis(std::string midi, std::string soundFonts, int rate)
    : samples_(std::make_shared<SongSamples>(rate)) {
    thread_ = std::thread([this, midi = std::move(midi), fonts = std::move(soundFonts)] {
        Run(midi, fonts);
        samples_->Finish();
        // The soundfonts were the largest thing the program held: their pages go back now
        // rather than whenever the allocator next trims.
        ::malloc_trim(0);
    });
}

SongSynthesis::~SongSynthesis() {
    stop_.store(true, std::memory_order_relaxed);
    thread_.join();
}

void SongSynthesis::Run(const std::string& midi, const std::string& soundFonts) {
    const FluidSynthLibrary* f = FluidSynth();
    if (f == nullptr || midi.empty()) {
        return;
    }
    Synth s(*f);
    s.settings = f->NewSettings();
    if (s.settings == nullptr) {
        return;
    }
    f->SetNum(s.settings, kSampleRateSetting, samples_->Rate());
    f->SetInt(s.settings, kLoadOnUseSetting, 1);
    s.synth = f->NewSynth(s.settings);
    if (s.synth == nullptr) {
        return;
    }
    bool loaded = false;
    std::string_view list = soundFonts;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        const std::string font(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
        if (!font.empty() && f->LoadSoundFont(s.synth, font.c_str(), 1) != FLUID_FAILED) {
            loaded = true;
        }
    }
    s.player = loaded ? f->NewPlayer(s.synth) : nullptr;
    if (s.player == nullptr || f->AddMidi(s.player, midi.data(), midi.size()) != FLUID_OK) {
        return;
    }
    f->SetGain(s.synth, kSongGainAtFullVolume);
    f->Play(s.player);
    // The player's clock follows the samples made, so the song is made as fast as the
    // synthesizer goes.
    while (f->Status(s.player) == FLUID_PLAYER_PLAYING && !stop_.load(std::memory_order_relaxed)) {
        std::size_t room = 0;
        float* out = samples_->Room(room);
        if (out == nullptr) {
            return;
        }
        const int frames = static_cast<int>(std::min(room, kSynthFrames));
        if (f->WriteFloat(s.synth, frames, out, 0, SongSamples::kChannels, out, 1,
                          SongSamples::kChannels) != FLUID_OK) {
            return;
        }
        samples_->Commit(static_cast<std::size_t>(frames));
    }
}

} // namespace plimbo
