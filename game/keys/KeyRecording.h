// A run's keys written as it is played, in the key-script format: a line "F KEYS" wherever
// the keys read change, so `plimbo --headless --input FILE` plays the same run again.
#pragma once

#include "game/keys/KeySet.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace plimbo {

// Owned by the desktop platform; fed once a picture from the game's thread.
class KeyRecording {
public:
    // Creates (or empties) `path`; false when it cannot be written, with the system's reason
    // in Problem().
    bool Open(const std::string& path);
    const std::string& Problem() const { return problem_; }
    // The keys every query reads once `flips` flips are complete. Writes a line when they
    // differ from the last line written (no key is down before the first). Each line reaches
    // the file at once, so a run that is killed keeps what it recorded. A failed write is
    // reported once on stderr.
    void Note(std::int64_t flips, KeySet keys);
    // The run ended without the keys saying so (the window was closed) once `flips` flips were
    // complete: a comment tells how to replay it to the same end.
    void EndedByClose(std::int64_t flips);

private:
    void Write(const std::string& line);

    std::string path_;
    std::ofstream out_;
    KeySet last_;
    std::string problem_;
    bool failed_ = false;
};

} // namespace plimbo
