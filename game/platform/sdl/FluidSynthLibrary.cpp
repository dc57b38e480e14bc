// Loading FluidSynth by its run-time name.
#include "game/platform/sdl/FluidSynthLibrary.h"

#include <SDL2/SDL_loadso.h>
#include <optional>

namespace plimbo {
namespace {

// The soname the mixer itself links: loading it again finds the copy already in the process.
constexpr const char* kFluidSynthLibraryFile = "libfluidsynth.so.3";

template <class Call>
void Find(void* library, const char* name, Call& call, bool& all) {
    call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
    all = all && call != nullptr;
}

std::optional<FluidSynthLibrary> Load() {
    void* library = SDL_LoadObject(kFluidSynthLibraryFile);
    if (library == nullptr) {
        return std::nullopt;
    }
    FluidSynthLibrary f;
    bool all = true;
    Find(library, "new_fluid_settings", f.NewSettings, all);
    Find(library, "delete_fluid_settings", f.DeleteSettings, all);
    Find(library, "fluid_settings_setnum", f.SetNum, all);
    Find(library, "new_fluid_synth", f.NewSynth, all);
    Find(library, "delete_fluid_synth", f.DeleteSynth, all);
    Find(library, "fluid_synth_sfload", f.LoadSoundFont, all);
    Find(library, "fluid_synth_set_gain", f.SetGain, all);
    Find(library, "fluid_synth_write_float", f.WriteFloat, all);
    Find(library, "new_fluid_player", f.NewPlayer, all);
    Find(library, "delete_fluid_player", f.DeletePlayer, all);
    Find(library, "fluid_player_add_mem", f.AddMidi, all);
    Find(library, "fluid_player_play", f.Play, all);
    Find(library, "fluid_player_get_status", f.Status, all);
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
