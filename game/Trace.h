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

// When the trace's lines reach the file.
enum class TraceFlush {
    // Each line as soon as it is made, for someone who watches the file while the game runs
    // (the desktop, where a frame's line costs nothing beside the frame's wait).
    EveryEvent,
    // In large pieces, and at once after a failure or the program's end: a headless run makes
    // thousands of lines a second. Every line the run reached is in the file once the program
    // has ended through main (End, --frames, a failure); a crash loses the unwritten piece.
    InPieces,
};

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(Trace&&) = default;
    // Flushes the trace it replaces first.
    Trace& operator=(Trace&& other) noexcept;

    // Starts writing to `path`; false when it cannot be created.
    bool Open(const std::string& path, TraceFlush flush = TraceFlush::EveryEvent);
    bool On() const { return out_ != nullptr; }
    // Hands every line made so far to the file.
    void Flush();

    // `flip` is always the number of flips completed when the event happens.
    void Frame(std::int64_t flip, const World& w);
    void Level(std::int64_t flip, int n);
    void Effect(std::int64_t flip, std::string_view file);
    void Music(std::int64_t flip, std::string_view command);
    void Menu(std::int64_t flip, const World& w, int menuChoice, int speed);
    void Choice(std::int64_t flip, std::string_view item);
    void Won(std::int64_t flip);
    // Flushes: the failure handler ends the program next.
    void Failure(std::int64_t flip, int number, std::string_view text);
    // Flushes: the program ends next.
    void Quit(std::int64_t flip);

private:
    // One event: Begin, its fields, End. Keys are plain names and are written as they are.
    void Begin(std::string_view name, std::int64_t flip);
    void Int(std::string_view key, std::int64_t value);
    void Text(std::string_view key, std::string_view value);
    void End();
    void Number(std::int64_t value);

    std::unique_ptr<std::ofstream> out_;
    TraceFlush flush_ = TraceFlush::EveryEvent;
    // Lines made and not yet handed to the file.
    std::string pending_;
};

} // namespace plimbo
