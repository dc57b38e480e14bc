// Run-time failures: a number and a text, carried from where they arise to one handler.
#pragma once

#include <exception>
#include <string>

namespace plimbo {

// The failure numbers used across the game and the editor; docs/architecture.md says where
// each arises.
enum class FailureCode : int {
    Overflow = 6,
    // The standard text is "Out of memory" (std::bad_alloc in the game); a level larger than
    // the game can hold is refused with the same number and kLevelTooLargeText.
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    TypeMismatch = 13,
    // Any other exception from the standard library that reaches a failure handler.
    InternalError = 51,
    FileNotFound = 53,
    InputPastEndOfFile = 62,
    PathFileAccess = 75,
};

inline constexpr const char* kLevelTooLargeText = "Level too large";

// The standard text of each failure number.
const char* FailureText(FailureCode code);

// Thrown by the level library and the game; caught by the game's single failure handler and
// by the editor's file commands. Never thrown across a C or SDL callback.
//
// Number() and Text() are the failure as the player sees it (the number and its standard
// text). A failure on a file also carries Path() and Reason() (the system's text from
// strerror, or "Not a regular file"), or Path() and Line() when the file's content at that
// line is what failed. Detail() joins them as "PATH: REASON" or "PATH, line L" for a stderr
// line or a message box's detail text, and is empty for failures that are not about a file.
class RuntimeFailure : public std::exception {
public:
    explicit RuntimeFailure(FailureCode code);
    RuntimeFailure(FailureCode code, std::string text);

    // `code` with its standard text, on the file at `path`, for `reason`.
    static RuntimeFailure OnFile(FailureCode code, std::string path, std::string reason);

    // The reader of a file calls this on a failure its content caused, once the failing line
    // (1 for the first) is known; a failure already on a file keeps what it has.
    void PlaceInFile(const std::string& path, int line);

    int Number() const noexcept { return static_cast<int>(code_); }
    FailureCode Code() const noexcept { return code_; }
    const std::string& Text() const noexcept { return text_; }
    const std::string& Path() const noexcept { return path_; }
    const std::string& Reason() const noexcept { return reason_; }
    int Line() const noexcept { return line_; } // 0: not tied to a line
    std::string Detail() const;
    const char* what() const noexcept override { return text_.c_str(); }

private:
    FailureCode code_;
    std::string text_;
    std::string path_;
    std::string reason_;
    int line_ = 0;
};

// `line` with " (DETAIL)" after it when there is a detail: the one form of a failure's stderr
// line, in the game and in the tools.
std::string WithDetail(const std::string& line, const std::string& detail);

} // namespace plimbo
