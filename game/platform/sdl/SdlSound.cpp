// Effects and the song through SDL2_mixer.
#include "game/platform/sdl/SdlSound.h"

#include "game/sim/MusicCommand.h"
#include "game/platform/sdl/MixerLibrary.h"
#include "game/platform/sdl/SoundFontChoice.h"
#include "base/ReadableFile.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace plimbo {
namespace {

constexpr int kMixRate = 44100;
constexpr int kMixChannelsOut = 2; // stereo
// Samples per mixing buffer: about 23 ms at 44.1 kHz, short enough for an effect to start
// within a frame or two.
constexpr int kMixChunkSamples = 1024;
// One channel, so a new effect replaces the one that plays.
constexpr int kEffectChannel = 0;
constexpr int kEffectChannelCount = 1;
constexpr int kPlayOnce = 0;

constexpr int kFullPercent = 100;

// Percent of full to the mixer's 0..MIX_MAX_VOLUME, rounded.
int MixerVolume(int percent) {
    const int p = std::clamp(percent, 0, kFullPercent);
    return (p * MIX_MAX_VOLUME + kFullPercent / 2) / kFullPercent;
}

// Far above any sound the game ships; a larger file is not a sound effect or song of its.
constexpr std::size_t kMaxSoundFileBytes = 64u << 20;

// The whole file, read without blocking, or nothing when it is missing, unreadable or no
// regular file.
std::unique_ptr<std::string> ReadSoundFile(const std::string& path) {
    auto bytes = std::make_unique<std::string>();
    FileProblem problem;
    if (!ReadWholeFile(path, kMaxSoundFileBytes, *bytes, problem)) {
        return nullptr;
    }
    return bytes;
}

SDL_RWops* ReadFrom(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

// A chunk or a song exists only when the mixer was loaded.
void SdlSound::ChunkFree::operator()(Mix_Chunk* c) const {
    Mixer()->FreeChunk(c);
}

void SdlSound::MusicFree::operator()(_Mix_Music* m) const {
    Mixer()->FreeMusic(m);
}

SdlSound::SdlSound(int musicPercent, int effectsPercent) : mix_(Mixer()) {
    if (mix_ == nullptr || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    // MIDI comes from FluidSynth, which needs a soundfont; hand it one when SDL's own default
    // is not installed.
    mix_->Init(MIX_INIT_MID);
    if (auto font = ChooseSoundFont(mix_->GetSoundFonts(), FileExists)) {
        mix_->SetSoundFonts(font->c_str());
    }
    if (mix_->OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannelsOut, kMixChunkSamples) != 0) {
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->AllocateChannels(kEffectChannelCount);
    mix_->Volume(kEffectChannel, MixerVolume(effectsPercent));
    mix_->VolumeMusic(MixerVolume(musicPercent));
    open_ = true;
}

SdlSound::~SdlSound() {
    if (!open_) {
        return;
    }
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    songs_.clear();
    effects_.clear();
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::PlayEffect(const std::string& path) {
    if (!open_) {
        return;
    }
    auto found = effects_.find(path);
    if (found == effects_.end()) {
        // The mixer copies the samples out, so the file's bytes go once it is decoded.
        const std::unique_ptr<std::string> bytes = ReadSoundFile(path);
        ChunkPtr chunk(bytes ? mix_->LoadWAV_RW(ReadFrom(*bytes), 1) : nullptr);
        found = effects_.emplace(path, std::move(chunk)).first;
    }
    if (found->second) {
        mix_->PlayChannel(kEffectChannel, found->second.get(), kPlayOnce);
    }
}

void SdlSound::Command(const std::string& text) {
    if (!open_) {
        return;
    }
    const std::optional<MusicCommand> command = ParseMusicCommand(text);
    if (!command) {
        return;
    }
    auto song = songs_.find(command->path);
    switch (command->verb) {
    case MusicVerb::Open:
        if (song == songs_.end()) {
            if (std::unique_ptr<std::string> bytes = ReadSoundFile(command->path)) {
                // The song is read from the bytes while it plays: they stay with it.
                if (MusicPtr loaded{mix_->LoadMUS_RW(ReadFrom(*bytes), 1)}) {
                    songs_.emplace(command->path, Song{std::move(bytes), std::move(loaded)});
                }
            }
        }
        break;
    case MusicVerb::Play:
        if (song != songs_.end()) {
            mix_->PlayMusic(song->second.music.get(), kPlayOnce);
        }
        break;
    case MusicVerb::Close:
        if (song != songs_.end()) {
            // Freeing a song that plays stops it first.
            songs_.erase(song);
        }
        break;
    }
}

void SdlSound::Pause() {
    if (open_) {
        mix_->PauseMusic();
        mix_->Pause(kEffectChannel);
    }
}

void SdlSound::Resume() {
    if (open_) {
        mix_->ResumeMusic();
        mix_->Resume(kEffectChannel);
    }
}

std::string SdlSound::SoundFont() const {
    const char* fonts = mix_ != nullptr ? mix_->GetSoundFonts() : nullptr;
    return fonts != nullptr ? fonts : "";
}

} // namespace plimbo
