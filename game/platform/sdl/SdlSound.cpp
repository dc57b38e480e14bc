// Effects and the song on the mixer's device, mixed here.
#include "game/platform/sdl/SdlSound.h"

#include "base/ReadableFile.h"
#include "game/platform/sdl/MixerLibrary.h"
#include "game/platform/sdl/SongSynthesis.h"
#include "game/platform/sdl/SoundFontChoice.h"
#include "game/platform/sdl/SoundMix.h"
#include "game/sim/MusicCommand.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace plimbo {
namespace {

constexpr int kMixRate = 44100;
constexpr int kMixChannelsOut = 2; // stereo
// Samples per mixing buffer: about 23 ms at 44.1 kHz, short enough for an effect to start
// within a frame or two.
constexpr int kMixChunkSamples = 1024;
// The mixer's own channels stay unused: the one effect is mixed with the song, here.
constexpr int kMixerChannels = 0;
constexpr int kFullPercent = 100;
constexpr const char* kNoDeviceLine = "plimbo: no sound device (";
constexpr const char* kNoDeviceEnd = "): playing without sound";
constexpr const char* kNoMixer = "the mixer's library libSDL2_mixer-2.0.so.0 cannot be loaded";

// Percent of full as a fraction, in the mixer's steps of 1/128 as its volumes were.
float Gain(int percent) {
    const int p = std::clamp(percent, 0, kFullPercent);
    const int steps = (p * MIX_MAX_VOLUME + kFullPercent / 2) / kFullPercent;
    return static_cast<float>(steps) / MIX_MAX_VOLUME;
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

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void SayNoDevice(const std::string& reason) {
    std::cerr << kNoDeviceLine << reason << kNoDeviceEnd << std::endl;
}

} // namespace

// A chunk exists only when the mixer was loaded.
void SdlSound::ChunkFree::operator()(Mix_Chunk* c) const {
    Mixer()->FreeChunk(c);
}

SdlSound::SdlSound(int musicPercent, int effectsPercent) : mix_(Mixer()) {
    if (mix_ == nullptr) {
        SayNoDevice(kNoMixer);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SayNoDevice(SDL_GetError());
        return;
    }
    // The song is made with FluidSynth, which needs a soundfont; hand the mixer's list one when
    // SDL's own default is not installed.
    if (auto font = ChooseSoundFont(mix_->GetSoundFonts(), FileExists)) {
        mix_->SetSoundFonts(font->c_str());
    }
    if (mix_->OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannelsOut, kMixChunkSamples) != 0) {
        SayNoDevice(SDL_GetError());
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    if (mix_->QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS) {
        SayNoDevice("the device took no 16-bit format");
        mix_->CloseAudio();
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->AllocateChannels(kMixerChannels);
    mixer_ = std::make_unique<SoundMix>(channels_, rate_);
    mixer_->SetGains(Gain(musicPercent), Gain(effectsPercent));
    mix_->HookMusic(&SdlSound::MixInto, this);
    open_ = true;
}

SdlSound::~SdlSound() {
    if (!open_) {
        return;
    }
    mix_->HookMusic(nullptr, nullptr); // waits for a callback that runs
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    made_.clear(); // stops a synthesis that still runs
}

void SdlSound::MixInto(void* self, unsigned char* stream, int bytes) {
    auto* sound = static_cast<SdlSound*>(self);
    const std::lock_guard<std::mutex> hold(sound->lock_);
    const auto frames = static_cast<std::size_t>(bytes) /
                        (sizeof(std::int16_t) * static_cast<std::size_t>(sound->channels_));
    sound->mixer_->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

void SdlSound::PlayEffect(const std::string& path) {
    if (!open_) {
        return;
    }
    auto found = effects_.find(path);
    if (found == effects_.end()) {
        // The mixer decodes to the device's format; the file's bytes go once it has.
        const std::unique_ptr<std::string> bytes = ReadSoundFile(path);
        ChunkPtr chunk(bytes ? mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes->data(),
                                                                   static_cast<int>(bytes->size())),
                                                1)
                             : nullptr);
        found = effects_.emplace(path, std::move(chunk)).first;
    }
    if (const Mix_Chunk* chunk = found->second.get()) {
        const std::lock_guard<std::mutex> hold(lock_);
        mixer_->StartEffect(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                            chunk->alen / sizeof(std::int16_t));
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
    const bool isOpen = opened_.contains(command->path);
    switch (command->verb) {
    case MusicVerb::Open:
        if (!isOpen) {
            if (!made_.contains(command->path)) {
                // A song that cannot be read opens nothing, now or later, as the mixer's did.
                std::unique_ptr<std::string> bytes = ReadSoundFile(command->path);
                if (!bytes) {
                    return;
                }
                made_.emplace(command->path, std::make_unique<SongSynthesis>(
                                                 std::move(*bytes), SoundFont(), rate_));
            }
            opened_.emplace(command->path, true);
        }
        break;
    case MusicVerb::Play:
        if (isOpen) {
            const std::lock_guard<std::mutex> hold(lock_);
            mixer_->StartSong(made_.at(command->path)->Samples());
        }
        break;
    case MusicVerb::Close:
        if (isOpen) {
            opened_.erase(command->path);
            const std::lock_guard<std::mutex> hold(lock_);
            if (mixer_->Song() == made_.at(command->path)->Samples().get()) {
                mixer_->StartSong(nullptr);
            }
        }
        break;
    }
}

void SdlSound::Pause() {
    if (open_) {
        const std::lock_guard<std::mutex> hold(lock_);
        mixer_->SetPaused(true);
    }
}

void SdlSound::Resume() {
    if (open_) {
        const std::lock_guard<std::mutex> hold(lock_);
        mixer_->SetPaused(false);
    }
}

bool SdlSound::SongPlaying() const {
    if (!open_) {
        return false;
    }
    const std::lock_guard<std::mutex> hold(lock_);
    return mixer_->SongPlaying();
}

bool SdlSound::SongsMade() const {
    return std::all_of(made_.begin(), made_.end(),
                       [](const auto& song) { return song.second->Samples()->Done(); });
}

std::string SdlSound::SoundFont() const {
    const char* fonts = mix_ != nullptr ? mix_->GetSoundFonts() : nullptr;
    return fonts != nullptr ? fonts : "";
}

} // namespace plimbo
