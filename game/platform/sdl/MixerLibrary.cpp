// Loading SDL2_mixer by its run-time name.
#include "game/platform/sdl/MixerLibrary.h"

#include <SDL2/SDL_loadso.h>
#include <optional>

namespace plimbo {
namespace {

// The library's soname: the one the linker would have recorded for -lSDL2_mixer.
constexpr const char* kMixerLibraryFile = "libSDL2_mixer-2.0.so.0";

template <class Call>
void Find(void* library, const char* name, Call& call, bool& all) {
    call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
    all = all && call != nullptr;
}

std::optional<MixerLibrary> Load() {
    void* library = SDL_LoadObject(kMixerLibraryFile);
    if (library == nullptr) {
        return std::nullopt;
    }
    MixerLibrary m;
    bool all = true;
    Find(library, "Mix_Quit", m.Quit, all);
    Find(library, "Mix_OpenAudio", m.OpenAudio, all);
    Find(library, "Mix_CloseAudio", m.CloseAudio, all);
    Find(library, "Mix_QuerySpec", m.QuerySpec, all);
    Find(library, "Mix_AllocateChannels", m.AllocateChannels, all);
    Find(library, "Mix_GetSoundFonts", m.GetSoundFonts, all);
    Find(library, "Mix_SetSoundFonts", m.SetSoundFonts, all);
    Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, all);
    Find(library, "Mix_FreeChunk", m.FreeChunk, all);
    Find(library, "Mix_HookMusic", m.HookMusic, all);
    if (!all) {
        SDL_UnloadObject(library);
        return std::nullopt;
    }
    return m; // the library stays loaded: its calls are used until the program ends
}

} // namespace

const MixerLibrary* Mixer() {
    static const std::optional<MixerLibrary> mixer = Load();
    return mixer ? &*mixer : nullptr;
}

} // namespace plimbo
