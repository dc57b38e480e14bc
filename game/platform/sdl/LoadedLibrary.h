// Finding a library's calls by name in a library loaded at run time (SDL_LoadObject), for the
// sound's libraries that are opened by name instead of linked.
#pragma once

#include <SDL2/SDL_loadso.h>
#include <optional>

namespace plimbo {

// Sets `call` to the function `name` in `library`; `all` turns false when it is missing.
template <class Call> void FindCall(void* library, const char* name, Call& call, bool& all) {
    call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
    all = all && call != nullptr;
}

// Opens the library `file` and fills a `Calls` with `findAll(library, calls, all)` (FindCall for
// each of its calls). The library stays loaded with the calls found in it, for the life of the
// program; nullopt, the library closed again, when it or one of its calls cannot be found.
template <class Calls, class FindAll>
std::optional<Calls> LoadCalls(const char* file, FindAll findAll) {
    void* library = SDL_LoadObject(file);
    if (library == nullptr) {
        return std::nullopt;
    }
    Calls calls;
    bool all = true;
    findAll(library, calls, all);
    if (!all) {
        SDL_UnloadObject(library);
        return std::nullopt;
    }
    return calls;
}

} // namespace plimbo
