// Reading the game's trace back: one event per line, integer and text fields by name, and the
// actor list of frame events.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimbo::test {

// [slot, Kind, X, Y, State, Timer]
using ActorRow = std::array<int, 6>;

struct TraceEvent {
    std::string ev;
    std::map<std::string, long long> ints;
    std::map<std::string, std::string> texts;
    std::vector<ActorRow> actors;

    long long operator[](const std::string& key) const;
    long long Flip() const { return (*this)["flip"]; }
    std::string Text(const std::string& key) const;
    std::optional<ActorRow> Actor(int slot) const;
};

// Parses the trace file; a line that is not an event object fails the calling test.
std::vector<TraceEvent> ReadTrace(const std::string& path);

} // namespace plimbo::test
