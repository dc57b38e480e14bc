// The texts of the run-time failures.
#include "base/Failure.h"

#include <array>
#include <string>
#include <utility>

namespace plimbo {

namespace {

struct FailureEntry {
    FailureCode code;
    const char* text;
};

using enum FailureCode;

constexpr std::array<FailureEntry, 8> kFailureTexts{{
    {Overflow, "Overflow"},
    {OutOfMemory, "Out of memory"},
    {SubscriptOutOfRange, "Subscript out of range"},
    {TypeMismatch, "Type mismatch"},
    {InternalError, "Internal error"},
    {FileNotFound, "File not found"},
    {InputPastEndOfFile, "Input past end of file"},
    {PathFileAccess, "Path/File access error"},
}};

// What the player is told for a number that has no text of its own.
constexpr const char* kOtherFailureText = "Application-defined or object-defined error";

} // namespace

const char* FailureText(FailureCode code) {
    for (const FailureEntry& entry : kFailureTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return kOtherFailureText;
}

RuntimeFailure::RuntimeFailure(FailureCode code) : code_(code), text_(FailureText(code)) {}

RuntimeFailure::RuntimeFailure(FailureCode code, std::string text)
    : code_(code), text_(std::move(text)) {}

RuntimeFailure RuntimeFailure::OnFile(FailureCode code, std::string path, std::string reason) {
    RuntimeFailure f(code);
    f.path_ = std::move(path);
    f.reason_ = std::move(reason);
    return f;
}

void RuntimeFailure::PlaceInFile(const std::string& path, int line) {
    if (!path_.empty() || !reason_.empty()) {
        return;
    }
    path_ = path;
    line_ = line;
}

std::string RuntimeFailure::Detail() const {
    if (path_.empty() && reason_.empty()) {
        return {};
    }
    if (line_ > 0 && reason_.empty()) {
        return path_ + ", line " + std::to_string(line_);
    }
    if (path_.empty()) {
        return reason_;
    }
    return path_ + ": " + reason_;
}

std::string WithDetail(const std::string& line, const std::string& detail) {
    return detail.empty() ? line : line + " (" + detail + ")";
}

} // namespace plimbo
