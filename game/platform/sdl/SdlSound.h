// The desktop's sound: WAV effects, one at a time, and the MIDI song, on the mixer's audio
// device. The song is synthesized once, on a thread of its own, the first time it is opened
// (SongSynthesis.h); after that its commands only start and stop the samples made, so no
// synthesizer starts and no soundfont loads in play. Everything is mixed by SoundMix, whose
// limiter keeps the sum below full scale. Silent, never failing, when there is no audio device,
// no soundfont or no readable file: a path naming a folder, a FIFO or a device counts as
// missing.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct Mix_Chunk;

namespace plimbo {

struct MixerLibrary;
class SongSynthesis;
class SoundMix;

// Owned by the desktop platform; called from the game's thread only.
class SdlSound {
public:
    // Loads the mixer's library (see MixerLibrary.h) and opens the audio device (SDL's audio
    // subsystem is started here and stopped on destruction). Without the library or a device
    // one line on stderr says so and every later call does nothing. The volumes are percent of
    // full (0..100), for the song and for the effects.
    explicit SdlSound(int musicPercent = 100, int effectsPercent = 100);
    // Silences whatever plays; a synthesis that still runs stops within a block.
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool HasDevice() const { return open_; }

    // Starts the WAV at `path` at once, cutting off the effect that plays. Each file is read
    // once and kept for the life of the program; a file that cannot be read is remembered as
    // silent.
    void PlayEffect(const std::string& path);

    // `open "PATH"` opens the song (ignored while that song is open; the first open of a path
    // starts its synthesis), `play "PATH"` starts an open song from its beginning, once,
    // `close "PATH"` stops it and closes it. Any other text, and a play or close of a song that
    // is not open, does nothing.
    void Command(const std::string& text);

    // Holds the song and the effect where they are, and lets them go on from there.
    void Pause();
    void Resume();

    // Whether a song plays (or waits for its first samples).
    bool SongPlaying() const;
    // Whether every song opened so far is made to its end (its synthesis over).
    bool SongsMade() const;

    // The soundfont the song is made with, or "" when there is none.
    std::string SoundFont() const;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

    // The mixer's music hook: the one place samples reach the device.
    static void MixInto(void* self, unsigned char* stream, int bytes);

    const MixerLibrary* mix_; // nullptr when the mixer's library could not be loaded
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
    std::map<std::string, ChunkPtr> effects_;
    // Every song ever opened, made once and kept; and the paths open now.
    std::map<std::string, std::unique_ptr<SongSynthesis>> made_;
    std::map<std::string, bool> opened_;
    mutable std::mutex lock_; // between the game's thread and the audio callback
    std::unique_ptr<SoundMix> mixer_;
};

} // namespace plimbo
