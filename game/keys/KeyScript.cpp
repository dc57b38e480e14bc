// Reading key scripts and answering key polls from them.
#include "game/keys/KeyScript.h"

#include "base/ReadableFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plimbo {
namespace {

constexpr char kComment = '#';
constexpr char kLineEnd = '\n';
constexpr std::string_view kBlanks = " \t\r";
// A step line is a flip count, a blank and a few key names: nothing legal comes near this
// length, so a longer line (a binary file, /dev/zero) fails early instead of growing.
constexpr std::size_t kMaxLineBytes = 4096;
// How much of a bad line an error message quotes.
constexpr std::size_t kQuotedBytes = 80;
constexpr std::size_t kReadChunk = 64 * 1024;

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

} // namespace

std::string QuoteForMessage(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kQuotedBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (text.size() > kQuotedBytes) {
        out += "...";
    }
    return out;
}

// Reads a script line by line as its bytes arrive: memory stays one line (at most
// kMaxLineBytes) plus the steps kept, however long the script is.
class KeyScript::Reader {
public:
    Reader(std::deque<Step>& steps, const std::string& source) : steps_(&steps), source_(source) {}

    // Where the steps go: a script that was moved keeps its reader.
    void Into(std::deque<Step>& steps) { steps_ = &steps; }
    // The flip count of the last step line read.
    const std::optional<std::int64_t>& LastFrom() const { return lastFrom_; }

    void Feed(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto end = bytes.find(kLineEnd);
            Take(bytes.substr(0, end));
            if (end == std::string_view::npos) {
                return;
            }
            EndLine();
            bytes.remove_prefix(end + 1);
        }
    }
    void Finish() {
        if (!line_.empty() || inComment_) {
            EndLine();
        }
    }

private:
    // Part of the current line: its step text is kept, a comment only for quoting.
    void Take(std::string_view part) {
        if (quoted_.size() < kQuotedBytes + 1) {
            quoted_.append(part.substr(0, kQuotedBytes + 1 - quoted_.size()));
        }
        if (inComment_) {
            return;
        }
        const auto hash = part.find(kComment);
        inComment_ = hash != std::string_view::npos;
        const std::string_view step = part.substr(0, hash);
        if (line_.size() + step.size() > kMaxLineBytes) {
            Fail("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        }
        line_.append(step);
    }

    void EndLine() {
        ReadStep(Trim(line_));
        ++lineNo_;
        line_.clear();
        quoted_.clear();
        inComment_ = false;
    }

    void ReadStep(std::string_view line) {
        if (line.empty()) {
            return;
        }
        const auto gap = line.find_first_of(kBlanks);
        if (gap == std::string_view::npos) {
            Fail("expected \"F KEYS\"");
        }
        const std::string_view number = line.substr(0, gap);
        const std::string_view keys = Trim(line.substr(gap));
        if (keys.find_first_of(kBlanks) != std::string_view::npos) {
            Fail("expected \"F KEYS\" with keys joined by \"+\"");
        }
        std::int64_t from = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), from);
        if (ec != std::errc() || end != number.data() + number.size() || from < 0) {
            Fail(QuoteForMessage(number) + " is not a flip count");
        }
        if (lastFrom_ && from <= *lastFrom_) {
            Fail("flip counts must ascend");
        }
        lastFrom_ = from;
        const KeySet set = ReadKeys(keys);
        // A step that repeats the keys already down changes nothing: only changes are kept.
        if (steps_->empty() || !(steps_->back().keys == set)) {
            steps_->push_back({from, set});
        }
    }

    KeySet ReadKeys(std::string_view keys) const {
        KeySet set;
        if (keys == kNoKeysText) {
            return set;
        }
        std::size_t start = 0;
        for (;;) {
            const auto end = keys.find(kKeyJoin, start);
            const std::string_view name = keys.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            const std::optional<Key> key = KeyOfName(name);
            if (!key) {
                Fail("unknown key " + QuoteForMessage(name));
            }
            set.Add(*key);
            if (end == std::string_view::npos) {
                return set;
            }
            start = end + 1;
        }
    }

    // Names the line being read and quotes its start after `why`.
    [[noreturn]] void Fail(const std::string& why) const {
        throw KeyScriptError(source_ + ":" + std::to_string(lineNo_) + ": " + why + ": " +
                             QuoteForMessage(quoted_));
    }

    std::deque<Step>* steps_;
    const std::string& source_;
    std::string line_;   // the step text of the current line, without its comment
    std::string quoted_; // the current line's first bytes as written, comment and all
    bool inComment_ = false;
    int lineNo_ = 1; // the current line's number
    std::optional<std::int64_t> lastFrom_;
};

KeyScript KeyScript::Parse(std::string_view text, const std::string& source) {
    KeyScript script;
    Reader reader(script.steps_, source);
    reader.Feed(text);
    reader.Finish();
    return script;
}

// A FIFO being read as its lines arrive; the descriptor closes with the last script that
// shares it.
struct KeyScript::Live {
    Live(int fd, std::string path, std::deque<Step>& steps)
        : fd(fd), path(std::move(path)), reader(steps, this->path) {}
    ~Live() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;

    // One read's worth of lines (waiting for them); false at the end, where the reader is
    // finished and the descriptor closed.
    bool ReadMore() {
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                throw KeyScriptError(path + ": cannot read the key script: " + SystemReason(errno));
            }
            if (n == 0) {
                ::close(fd);
                fd = -1;
                reader.Finish();
                return false;
            }
            reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            return true;
        }
    }

    int fd;
    const std::string path;
    Reader reader;
    std::vector<char> buffer = std::vector<char>(kReadChunk);
};

KeyScript KeyScript::Load(const std::string& path) {
    // Not through OpenReadableFile: a pipe (--input <(...), /dev/stdin) is a fine key script;
    // only a folder, which reads as nothing, is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw KeyScriptError(path + ": cannot read the key script: " + SystemReason(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const std::string reason =
            S_ISDIR(st.st_mode) ? std::string("Is a directory") : SystemReason(errno);
        ::close(fd);
        throw KeyScriptError(path + ": cannot read the key script: " + reason);
    }
    KeyScript script;
    auto live = std::make_shared<Live>(fd, path, script.steps_);
    if (S_ISFIFO(st.st_mode)) {
        // The first step line (or the end) before play: a script that is no script at all
        // fails before the game starts, as a file's does.
        while (!live->reader.LastFrom() && live->ReadMore()) {
        }
        if (live->fd >= 0) {
            script.live_ = std::move(live);
        }
        return script;
    }
    while (live->ReadMore()) {
    }
    return script;
}

void KeyScript::ReadUntilKnown(std::int64_t flips) const {
    if (!live_) {
        return;
    }
    live_->reader.Into(steps_);
    // Steps ascend: once a line past `flips` has arrived, nothing later can change its keys.
    while (live_->fd >= 0 && !(live_->reader.LastFrom() && *live_->reader.LastFrom() > flips)) {
        live_->ReadMore();
    }
}

KeySet KeyScript::Keys(std::int64_t flips) const {
    ReadUntilKnown(flips);
    // The last step that has begun.
    const auto it = std::upper_bound(steps_.begin(), steps_.end(), flips,
                                     [](std::int64_t f, const Step& s) { return f < s.from; });
    if (it == steps_.begin()) {
        return {};
    }
    return std::prev(it)->keys;
}

} // namespace plimbo
