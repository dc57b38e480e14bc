// The trace writer: JSON lines built straight into one buffer, which goes to the file as the
// flush policy says.
#include "game/Trace.h"

#include <charconv>
#include <cstdio>

namespace plimbo {
namespace {

// The buffer goes to the file once it holds this much (InPieces).
constexpr std::size_t kPieceBytes = 256 * 1024;
constexpr int kMaxDecimalChars = 24;
// ",[slot,Kind,X,Y,State,Timer]": a slot below 1000 and five 16-bit values with their signs.
constexpr int kActorEntryChars = 64;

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
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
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
    if (!pending_.empty()) {
        out_->write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        pending_.clear();
    }
    out_->flush();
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
    bool first = true;
    for (std::size_t i = 0; i < w.Actors.size(); ++i) {
        const ActorRec& a = w.Actors[i];
        if (!a.Alive.IsTrue()) {
            continue;
        }
        // One actor's entry is made on the stack and appended whole: a thousand actors make
        // six thousand numbers a frame.
        char entry[kActorEntryChars];
        char* p = entry;
        char* const end = entry + sizeof entry;
        if (!first) {
            *p++ = ',';
        }
        first = false;
        *p++ = '[';
        p = std::to_chars(p, end, i).ptr;
        for (const Int16 v : {a.Kind, a.X, a.Y, a.State, a.Timer}) {
            *p++ = ',';
            p = std::to_chars(p, end, v.Value()).ptr;
        }
        *p++ = ']';
        pending_.append(entry, p);
    }
    pending_.push_back(']');
    End();
}

void Trace::Level(std::int64_t flip, int n) {
    if (On()) {
        Begin("level", flip);
        Int("n", n);
        End();
    }
}

void Trace::Effect(std::int64_t flip, std::string_view file) {
    if (On()) {
        Begin("effect", flip);
        Text("file", file);
        End();
    }
}

void Trace::Music(std::int64_t flip, std::string_view command) {
    if (On()) {
        Begin("music", flip);
        Text("cmd", command);
        End();
    }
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

void Trace::Choice(std::int64_t flip, std::string_view item) {
    if (On()) {
        Begin("choice", flip);
        Text("item", item);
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
