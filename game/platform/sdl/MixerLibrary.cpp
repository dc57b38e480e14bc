// Loading SDL2_mixer by its run-time name.
#include "game/platform/sdl/MixerLibrary.h"

#include "game/platform/sdl/LoadedLibrary.h"

namespace plimbo {
namespace {

// The library's soname: the one the linker would have recorded for -lSDL2_mixer.
constexpr const char* kMixerLibraryFile = "libSDL2_mixer-2.0.so.0";

void FindAll(void* library, MixerLibrary& m, bool& all) {
    FindCall(library, "Mix_Quit", m.Quit, all);
    FindCall(library, "Mix_OpenAudio", m.OpenAudio, all);
    FindCall(library, "Mix_CloseAudio", m.CloseAudio, all);
    FindCall(library, "Mix_QuerySpec", m.QuerySpec, all);
    FindCall(library, "Mix_AllocateChannels", m.AllocateChannels, all);
    FindCall(library, "Mix_GetSoundFonts", m.GetSoundFonts, all);
    FindCall(library, "Mix_SetSoundFonts", m.SetSoundFonts, all);
    FindCall(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, all);
    FindCall(library, "Mix_FreeChunk", m.FreeChunk, all);
    FindCall(library, "Mix_HookMusic", m.HookMusic, all);
}

} // namespace

const MixerLibrary* Mixer() {
    // The library stays loaded: its calls are used until the program ends.
    static const std::optional<MixerLibrary> mixer =
        LoadCalls<MixerLibrary>(kMixerLibraryFile, FindAll);
    return mixer ? &*mixer : nullptr;
}

} // namespace plimbo
