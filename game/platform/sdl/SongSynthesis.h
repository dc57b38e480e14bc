// Making a MIDI song's samples once, on a thread of its own, with FluidSynth and the soundfonts
// the mixer would have played it with, at the settings the mixer gives it: the song sounds as
// the mixer played it, but no synthesizer runs and no soundfont is held once it is made.
#pragma once

#include "game/platform/sdl/SongSamples.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace plimbo {

// The synthesizer's gain for a song at the mixer's full music volume; the song's samples are
// made at it and scaled by the music volume as they are mixed.
inline constexpr float kSongGainAtFullVolume = 1.2f;

// Owned by the desktop's sound; started and destroyed from the game's thread.
class SongSynthesis {
public:
    // Starts making the song in `midi` at `rate` frames a second with `soundFonts` (the
    // mixer's list: paths joined by ';', loaded in order). The samples are readable at once
    // and grow as they are made; they end where the song's last event has played (where the
    // mixer would have stopped it), or at once when the synthesizer, a soundfont or the song
    // cannot be loaded. The soundfonts' memory is handed back to the system at the end.
    SongSynthesis(std::string midi, std::string soundFonts, int rate);
    // Stops a synthesis that still runs (within one block of samples) and waits for it.
    ~SongSynthesis();
    SongSynthesis(const SongSynthesis&) = delete;
    SongSynthesis& operator=(const SongSynthesis&) = delete;

    std::shared_ptr<const SongSamples> Samples() const { return samples_; }

private:
    void Run(const std::string& midi, const std::string& soundFonts);

    std::shared_ptr<SongSamples> samples_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace plimbo
