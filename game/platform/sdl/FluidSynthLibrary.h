// FluidSynth, the synthesizer the mixer plays MIDI with, loaded by name as the mixer is: the
// song is made with it once, away from the mixer (SongSynthesis.h).
#pragma once

#include <fluidsynth.h>

namespace plimbo {

// The synthesizer's calls the song's making uses, each with FluidSynth's own signature.
struct FluidSynthLibrary {
    decltype(&new_fluid_settings) NewSettings = nullptr;
    decltype(&delete_fluid_settings) DeleteSettings = nullptr;
    decltype(&fluid_settings_setnum) SetNum = nullptr;
    decltype(&fluid_settings_setint) SetInt = nullptr;
    decltype(&new_fluid_synth) NewSynth = nullptr;
    decltype(&delete_fluid_synth) DeleteSynth = nullptr;
    decltype(&fluid_synth_sfload) LoadSoundFont = nullptr;
    decltype(&fluid_synth_set_gain) SetGain = nullptr;
    decltype(&fluid_synth_write_float) WriteFloat = nullptr;
    decltype(&new_fluid_player) NewPlayer = nullptr;
    decltype(&delete_fluid_player) DeletePlayer = nullptr;
    decltype(&fluid_player_add_mem) AddMidi = nullptr;
    decltype(&fluid_player_play) Play = nullptr;
    decltype(&fluid_player_get_status) Status = nullptr;
};

// The synthesizer, loaded on the first call (from any one thread at a time) and kept for the
// life of the program; nullptr when its library or one of these calls cannot be found (the
// song is then silent, as without a soundfont).
const FluidSynthLibrary* FluidSynth();

} // namespace plimbo
