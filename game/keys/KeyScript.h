// The headless runner's key script: which keys are down after how many flips.
#pragma once

#include "game/keys/KeySet.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plimbo {

// A script that cannot be read; `what()` names the line.
class KeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lines "F KEYS", F ascending: from the moment F flips are complete, exactly KEYS are down,
// until the next line takes over. KEYS is "-" (none) or names joined by "+" from Left Right
// Up Down Esc Return. "#" starts a comment; blank lines are ignored. No key is down before the
// first line.
class KeyScript {
public:
    KeyScript() = default;

    // Throws KeyScriptError naming `source` and the line of the first fault, and quoting
    // the line (control bytes escaped, cut after 80 bytes).
    static KeyScript Parse(std::string_view text, const std::string& source);
    // Reads and parses the file as a stream: memory holds one line and the steps that change
    // the keys, whatever the file's length; a folder is refused. A FIFO or pipe is read as its
    // lines arrive: Load waits for its first step line (or its end), and each poll of the keys
    // waits until a line past that flip has arrived or the writer has closed it, so a run
    // plays as far as the keys sent so far tell and never waits for an end it does not need.
    // Throws KeyScriptError when it cannot be read, with the system's reason, and for a bad
    // line; a FIFO's later lines throw the same from Keys and Down.
    static KeyScript Load(const std::string& path);

    // The keys down once `flips` flips are complete.
    KeySet Keys(std::int64_t flips) const;
    // Whether `key` is down once `flips` flips are complete.
    bool Down(Key key, std::int64_t flips) const { return Keys(flips).Has(key); }

private:
    class Reader;
    struct Live;
    struct Step {
        std::int64_t from = 0;
        KeySet keys;
    };
    // Reads a live source until the keys at `flips` are known.
    void ReadUntilKnown(std::int64_t flips) const;

    // A deque grows without copying, so a long script peaks at its steps, not twice them.
    // Mutable: a live source adds steps as the keys are polled.
    mutable std::deque<Step> steps_;
    std::shared_ptr<Live> live_; // a FIFO still open for reading, else null
};

// `text` in double quotes for an error message: quotes, backslashes and control and non-ASCII
// bytes escaped (\t, \r, \xNN), cut after 80 bytes with "..." after the closing quote.
std::string QuoteForMessage(std::string_view text);

} // namespace plimbo
