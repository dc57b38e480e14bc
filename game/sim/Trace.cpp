// The trace writer: JSON lines built straight into one buffer, which goes to the file as the
// flush policy says.
#include "game/sim/Trace.h"

#include "base/ReadableFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace plimbo {
namespace {

// The buffer goes to the file once it holds this much (InPieces).
constexpr std::size_t kPieceBytes = 256 * 1024;
constexpr int kMaxDecimalChars = 24;

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
}

} // namespace

Trace::~Trace() {
    Flush();
}

Trace& Trace::operator=(Trace&& other) noexcept {
    if (this != &other) {
        Flush();
        out_ = std::move(other.out_);
        flush_ = other.flush_;
        pending_ = std::move(other.pending_);
        other.pending_.clear();
    }
    return *this;
}

bool Trace::Open(const std::string& path, TraceFlush flush) {
    errno = 0;
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        problem_ = LastSystemReason();
        return false;
    }
    out_ = std::move(file);
    flush_ = flush;
    pending_.clear();
    pending_.reserve(flush == TraceFlush::InPieces ? kPieceBytes + kPieceBytes / 4 : 0);
    return true;
}

void Trace::Flush() {
    if (!out_) {
        return;
    }
    if (!out_->good()) {
        return;
    }
    errno = 0;
    if (!pending_.empty()) {
        out_->write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        pending_.clear();
    }
    out_->flush();
    if (!out_->good()) {
        problem_ = LastSystemReason();
    }
}

void Trace::Number(std::int64_t value) {
    char digits[kMaxDecimalChars];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    pending_.append(digits, r.ptr);
}

void Trace::Begin(std::string_view name, std::int64_t flip) {
    pending_ += "{\"ev\":";
    AppendEscaped(pending_, name);
    Int("flip", flip);
}

void Trace::Int(std::string_view key, std::int64_t value) {
    pending_ += ",\"";
    pending_ += key;
    pending_ += "\":";
    Number(value);
}

void Trace::Text(std::string_view key, std::string_view value) {
    pending_ += ",\"";
    pending_ += key;
    pending_ += "\":";
    AppendEscaped(pending_, value);
}

void Trace::End() {
    pending_ += "}\n";
    if (flush_ == TraceFlush::EveryEvent || pending_.size() >= kPieceBytes) {
        Flush();
    }
}

void Trace::Frame(std::int64_t flip, const World& w) {
    if (!On()) {
        return;
    }
    Begin("frame", flip);
    Int("LevelNo", w.LevelNo.Value());
    Int("Lives", w.Lives.Value());
    Int("Health", w.Health.Value());
    Int("MaxHealth", w.MaxHealth.Value());
    Int("Coins", w.Coins.Value());
    Int("PlayerX", w.PlayerX.Value());
    Int("PlayerY", w.PlayerY.Value());
    Int("CamX", w.CamX.Value());
    Int("CamY", w.CamY.Value());
    Int("OnGround", w.OnGround.Value());
    Int("JumpLeft", w.JumpLeft.Value());
    Int("Blink", w.Blink.Value());
    Int("FacingLeft", w.FacingLeft.Value());
    Int("AnimFrame", w.AnimFrame.Value());
    Int("CheckX", w.CheckX.Value());
    Int("CheckY", w.CheckY.Value());
    Int("Fps", w.Fps.Value());
    Int("MusicSeconds", w.MusicSeconds.Value());
    // Every live actor: [slot, Kind, X, Y, State, Timer].
    pending_ += ",\"actors\":[";
    if (actorEntries_.size() != w.Actors.size()) {
        actorEntries_.assign(w.Actors.size(), ActorEntry{});
    }
    bool first = true;
    for (std::size_t i = 0; i < w.Actors.size(); ++i) {
        const ActorRec& a = w.Actors[i];
        if (a.Alive.IsTrue()) {
            AppendActor(i, a, first);
            first = false;
        }
    }
    pending_.push_back(']');
    End();
}

void Trace::AppendActor(std::size_t slot, const ActorRec& a, bool first) {
    ActorEntry& kept = actorEntries_[slot];
    const std::array<std::int16_t, 5> values = {a.Kind.Value(), a.X.Value(), a.Y.Value(),
                                                a.State.Value(), a.Timer.Value()};
    if (kept.size == 0 || kept.values != values) {
        // ",[" slot, five signed 16-bit values, "]": well inside the entry's room.
        char* p = kept.text.data();
        char* const end = p + kept.text.size();
        *p++ = ',';
        *p++ = '[';
        p = std::to_chars(p, end, slot).ptr;
        for (const std::int16_t v : values) {
            *p++ = ',';
            p = std::to_chars(p, end, v).ptr;
        }
        *p++ = ']';
        kept.values = values;
        kept.size = static_cast<std::uint8_t>(p - kept.text.data());
    }
    // The first entry has no comma before it.
    const std::size_t skip = first ? 1 : 0;
    pending_.append(kept.text.data() + skip, kept.size - skip);
}

void Trace::TextEvent(std::string_view name, std::int64_t flip, std::string_view key,
                      std::string_view value) {
    if (On()) {
        Begin(name, flip);
        Text(key, value);
        End();
    }
}

void Trace::Level(std::int64_t flip, int n) {
    if (On()) {
        Begin("level", flip);
        Int("n", n);
        End();
    }
}

void Trace::Effect(std::int64_t flip, std::string_view file) {
    TextEvent("effect", flip, "file", file);
}

void Trace::Music(std::int64_t flip, std::string_view command) {
    TextEvent("music", flip, "cmd", command);
}

void Trace::Choice(std::int64_t flip, std::string_view item) {
    TextEvent("choice", flip, "item", item);
}

void Trace::Menu(std::int64_t flip, const World& w, int menuChoice, int speed) {
    if (On()) {
        Begin("menu", flip);
        Int("NoGame", w.NoGame.Value());
        Int("MenuChoice", menuChoice);
        Int("Speed", speed);
        Int("SoundOn", w.SoundOn.Value());
        End();
    }
}

void Trace::Won(std::int64_t flip) {
    if (On()) {
        Begin("won", flip);
        End();
    }
}

void Trace::Failure(std::int64_t flip, int number, std::string_view text) {
    if (On()) {
        Begin("failure", flip);
        Int("number", number);
        Text("text", text);
        End();
        Flush();
    }
}

void Trace::Quit(std::int64_t flip) {
    if (On()) {
        Begin("quit", flip);
        End();
        Flush();
    }
}

} // namespace plimbo
