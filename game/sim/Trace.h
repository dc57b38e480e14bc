// The trace: one JSON object a line for every event a test or tool watches. Off unless a
// file was given; writing never changes what the game does.
#pragma once

#include "game/sim/World.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // The system's reason for the first failure to open or write, or "".
    const std::string& Problem() const { return problem_; }
    bool On() const { return out_ != nullptr; }
    // Hands every line made so far to the file.
    void Flush();
    // False once a line could not be written in full (a full disk, /dev/full); Flush first
    // to know about every line made.
    bool Written() const { return !out_ || out_->good(); }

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
    // An event whose one field is a text.
    void TextEvent(std::string_view name, std::int64_t flip, std::string_view key,
                   std::string_view value);

    // One actor's entry ",[slot,Kind,X,Y,State,Timer]" as last written, kept per slot: most
    // actors of a large level stand still out of view, so their entries do not change.
    static constexpr std::size_t kActorEntryChars = 64;
    struct ActorEntry {
        std::array<std::int16_t, 5> values{};
        std::uint8_t size = 0; // 0: nothing kept yet
        std::array<char, kActorEntryChars> text{};
    };
    void AppendActor(std::size_t slot, const ActorRec& a, bool first);

    std::unique_ptr<std::ofstream> out_;
    std::string problem_;
    TraceFlush flush_ = TraceFlush::EveryEvent;
    // Lines made and not yet handed to the file.
    std::string pending_;
    std::vector<ActorEntry> actorEntries_;
};

} // namespace plimbo
