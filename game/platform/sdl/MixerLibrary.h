// SDL2_mixer, loaded at the sound's start instead of with the program: the mixer and the
// decoders it links (FluidSynth, GLib, JACK, libsndfile, ...) are some forty libraries to
// load, relocate and initialise, and nothing of them is needed before the first picture.
#pragma once

#include <SDL2/SDL_mixer.h>

namespace plimbo {

// The mixer's calls the desktop's sound makes, each with the mixer's own signature: the device,
// the soundfont's choice and the decoding of effects. The mixing is the sound's own (SoundMix.h),
// run as the mixer's music hook.
struct MixerLibrary {
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_GetSoundFonts) GetSoundFonts = nullptr;
    decltype(&Mix_SetSoundFonts) SetSoundFonts = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_HookMusic) HookMusic = nullptr;
};

// The mixer, loaded on the first call and kept for the life of the program; nullptr when its
// library or one of these calls cannot be found (the sound is then silent, as without an
// audio device). Game thread only.
const MixerLibrary* Mixer();

} // namespace plimbo
