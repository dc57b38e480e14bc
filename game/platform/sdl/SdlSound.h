// The desktop's sound: WAV effects on one mixer channel and the MIDI song, through SDL2_mixer.
// Silent, never failing, when there is no audio device, no soundfont or no readable file: a
// path naming a folder, a FIFO or a device counts as missing.
#pragma once

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace plimbo {

struct MixerLibrary;

// Owned by the desktop platform; called from the game's thread only.
class SdlSound {
public:
    // Loads the mixer's library (see MixerLibrary.h) and opens the audio device (SDL's audio
    // subsystem is started here and stopped on destruction). Without the library or a device
    // every later call does nothing. The volumes are percent
    // of the mixer's full level (0..100), for the song and for the effects.
    explicit SdlSound(int musicPercent = 100, int effectsPercent = 100);
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool HasDevice() const { return open_; }

    // Starts the WAV at `path` at once on the effects channel, cutting off the effect that
    // plays there. Each file is read once and kept for the life of the program; a file that
    // cannot be read is remembered as silent.
    void PlayEffect(const std::string& path);

    // `open "PATH"` loads the song (ignored while that song is open), `play "PATH"` starts an
    // open song from its beginning, once, `close "PATH"` stops and frees it. Any other text,
    // and a play or close of a song that is not open, does nothing.
    void Command(const std::string& text);

    // Holds the song and the effect where they are, and lets them go on from there.
    void Pause();
    void Resume();

    // The soundfont the mixer plays MIDI with, or "" when it has none.
    std::string SoundFont() const;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicFree {
        void operator()(_Mix_Music* m) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    using MusicPtr = std::unique_ptr<_Mix_Music, MusicFree>;
    // An open song and the file's bytes it plays from, kept as long as it is open.
    struct Song {
        std::unique_ptr<std::string> bytes;
        MusicPtr music;
    };

    const MixerLibrary* mix_; // nullptr when the mixer's library could not be loaded
    bool open_ = false;
    std::map<std::string, ChunkPtr> effects_;
    std::map<std::string, Song> songs_;
};

} // namespace plimbo
