// Loading FluidSynth by its run-time name.
#include "game/platform/sdl/FluidSynthLibrary.h"

#include "game/platform/sdl/LoadedLibrary.h"

#include <optional>

namespace plimbo {
namespace {

// The soname the mixer itself links: loading it again finds the copy already in the process.
constexpr const char* kFluidSynthLibraryFile = "libfluidsynth.so.3";

std::optional<FluidSynthLibrary> Load() {
    void* library = SDL_LoadObject(kFluidSynthLibraryFile);
    if (library == nullptr) {
        return std::nullopt;
    }
    FluidSynthLibrary f;
    bool all = true;
    FindCall(library, "new_fluid_settings", f.NewSettings, all);
    FindCall(library, "delete_fluid_settings", f.DeleteSettings, all);
    FindCall(library, "fluid_settings_setnum", f.SetNum, all);
    FindCall(library, "fluid_settings_setint", f.SetInt, all);
    FindCall(library, "new_fluid_synth", f.NewSynth, all);
    FindCall(library, "delete_fluid_synth", f.DeleteSynth, all);
    FindCall(library, "fluid_synth_sfload", f.LoadSoundFont, all);
    FindCall(library, "fluid_synth_set_gain", f.SetGain, all);
    FindCall(library, "fluid_synth_write_float", f.WriteFloat, all);
    FindCall(library, "new_fluid_player", f.NewPlayer, all);
    FindCall(library, "delete_fluid_player", f.DeletePlayer, all);
    FindCall(library, "fluid_player_add_mem", f.AddMidi, all);
    FindCall(library, "fluid_player_play", f.Play, all);
    FindCall(library, "fluid_player_get_status", f.Status, all);
    if (!all) {
        SDL_UnloadObject(library);
        return std::nullopt;
    }
    return f; // stays loaded, as the mixer that links it does
}

} // namespace

const FluidSynthLibrary* FluidSynth() {
    static const std::optional<FluidSynthLibrary> synth = Load();
    return synth ? &*synth : nullptr;
}

} // namespace plimbo
