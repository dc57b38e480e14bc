// Loading FluidSynth by its run-time name.
#include "game/platform/sdl/FluidSynthLibrary.h"

#include "game/platform/sdl/LoadedLibrary.h"

namespace plimbo {
namespace {

// The soname the mixer itself links: loading it again finds the copy already in the process.
constexpr const char* kFluidSynthLibraryFile = "libfluidsynth.so.3";

void FindAll(void* library, FluidSynthLibrary& f, bool& all) {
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
}

} // namespace

const FluidSynthLibrary* FluidSynth() {
    // Stays loaded, as the mixer that links it does.
    static const std::optional<FluidSynthLibrary> synth =
        LoadCalls<FluidSynthLibrary>(kFluidSynthLibraryFile, FindAll);
    return synth ? &*synth : nullptr;
}

} // namespace plimbo
