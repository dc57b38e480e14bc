// The trace: one JSON object a line for every event a test or tool watches. Off unless a
// file was given; writing never changes what the game does.
#pragma once

#include "game/World.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace plimbo {

class Trace {
public:
    Trace() = default;
    // Starts writing to `path`; false when it cannot be created.
    bool Open(const std::string& path);
    bool On() const { return out_ != nullptr; }
    // False once a line could not be written in full (a full disk, /dev/full).
    bool Written() const { return !out_ || out_->good(); }

    // `flip` is always the number of flips completed when the event happens.
    void Frame(std::int64_t flip, const World& w);
    void Level(std::int64_t flip, int n);
    void Effect(std::int64_t flip, std::string_view file);
    void Music(std::int64_t flip, std::string_view command);
    void Menu(std::int64_t flip, const World& w, int menuChoice, int speed);
    void Choice(std::int64_t flip, std::string_view item);
    void Won(std::int64_t flip);
    void Failure(std::int64_t flip, int number, std::string_view text);
    void Quit(std::int64_t flip);

private:
    void Line(const std::string& json);
    std::unique_ptr<std::ofstream> out_;
};

} // namespace plimbo
