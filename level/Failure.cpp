// The texts of the run-time failures.
#include "level/Failure.h"

#include <utility>

namespace plimbo {

const char* FailureText(FailureCode code) {
    switch (code) {
    case FailureCode::Overflow:
        return "Overflow";
    case FailureCode::LevelTooLarge:
        return "Level too large";
    case FailureCode::SubscriptOutOfRange:
        return "Subscript out of range";
    case FailureCode::TypeMismatch:
        return "Type mismatch";
    case FailureCode::FileNotFound:
        return "File not found";
    case FailureCode::InputPastEndOfFile:
        return "Input past end of file";
    case FailureCode::PathFileAccess:
        return "Path/File access error";
    }
    return "Application-defined or object-defined error";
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

std::string RuntimeFailure::Detail() const {
    if (path_.empty() && reason_.empty()) {
        return {};
    }
    if (path_.empty()) {
        return reason_;
    }
    return path_ + ": " + reason_;
}

} // namespace plimbo
