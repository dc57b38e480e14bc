// Finding a library's calls by name in a library loaded at run time (SDL_LoadObject), for the
// sound's libraries that are opened by name instead of linked.
#pragma once

#include <SDL2/SDL_loadso.h>

namespace plimbo {

// Sets `call` to the function `name` in `library`; `all` turns false when it is missing.
template <class Call>
void FindCall(void* library, const char* name, Call& call, bool& all) {
    call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
    all = all && call != nullptr;
}

} // namespace plimbo
