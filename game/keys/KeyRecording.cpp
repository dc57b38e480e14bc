// Writing a recording of the keys.
#include "game/keys/KeyRecording.h"

#include <iostream>

namespace plimbo {

bool KeyRecording::Open(const std::string& path) {
    path_ = path;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        return false;
    }
    out_ << "# plimbo keys: flips completed, then the keys down from then on\n" << std::flush;
    return static_cast<bool>(out_);
}

void KeyRecording::Note(std::int64_t flips, KeySet keys) {
    if (!out_.is_open() || keys == last_) {
        return;
    }
    last_ = keys;
    Write(std::to_string(flips) + ' ' + keys.Text() + '\n');
}

void KeyRecording::EndedByClose(std::int64_t flips) {
    if (out_.is_open()) {
        Write("# the window was closed after flip " + std::to_string(flips) +
              ": replay with --frames " + std::to_string(flips) + "\n");
    }
}

void KeyRecording::Write(const std::string& line) {
    out_ << line << std::flush;
    if (!out_ && !failed_) {
        failed_ = true;
        std::cerr << "plimbo: cannot write the recording " << path_ << std::endl;
    }
}

} // namespace plimbo
