// Writing a recording of the keys.
#include "game/keys/KeyRecording.h"

#include "base/ReadableFile.h"

#include <cerrno>
#include <iostream>

namespace plimbo {

bool KeyRecording::Open(const std::string& path) {
    path_ = path;
    errno = 0;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (out_) {
        out_ << "# plimbo keys: flips completed, then the keys down from then on\n" << std::flush;
    }
    if (!out_) {
        problem_ = LastSystemReason();
        return false;
    }
    return true;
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
    if (failed_) {
        return;
    }
    errno = 0;
    out_ << line << std::flush;
    if (!out_) {
        failed_ = true;
        problem_ = LastSystemReason();
        std::cerr << "plimbo: cannot write the recording " << path_ << ": " << problem_
                  << std::endl;
    }
}

} // namespace plimbo
