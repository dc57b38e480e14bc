// The trace writer: one JSON object a line, flushed as it goes so a run that ends abruptly
// still leaves every event it reached.
#include "game/Trace.h"

#include <cstdio>

namespace plimbo {
namespace {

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

// Builds one event object: {"ev":NAME,"flip":F, ...}.
class Event {
public:
    Event(std::string_view name, std::int64_t flip) {
        text_ = "{\"ev\":";
        AppendEscaped(text_, name);
        Int("flip", flip);
    }
    Event& Int(std::string_view key, std::int64_t value) {
        Key(key);
        text_ += std::to_string(value);
        return *this;
    }
    Event& Text(std::string_view key, std::string_view value) {
        Key(key);
        AppendEscaped(text_, value);
        return *this;
    }
    Event& Raw(std::string_view key, std::string_view json) {
        Key(key);
        text_ += json;
        return *this;
    }
    std::string Done() { return text_ + "}"; }

private:
    void Key(std::string_view key) {
        text_.push_back(',');
        AppendEscaped(text_, key);
        text_.push_back(':');
    }
    std::string text_;
};

} // namespace

bool Trace::Open(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        return false;
    }
    out_ = std::move(file);
    return true;
}

void Trace::Line(const std::string& json) {
    *out_ << json << '\n';
    out_->flush();
}

void Trace::Frame(std::int64_t flip, const World& w) {
    if (!On()) {
        return;
    }
    std::string actors = "[";
    bool first = true;
    for (std::size_t i = 0; i < w.Actors.size(); ++i) {
        const ActorRec& a = w.Actors[i];
        if (!a.Alive.IsTrue()) {
            continue;
        }
        if (!first) {
            actors.push_back(',');
        }
        first = false;
        actors += "[" + std::to_string(i) + "," + std::to_string(a.Kind.Value()) + "," +
                  std::to_string(a.X.Value()) + "," + std::to_string(a.Y.Value()) + "," +
                  std::to_string(a.State.Value()) + "," + std::to_string(a.Timer.Value()) + "]";
    }
    actors.push_back(']');
    Line(Event("frame", flip)
             .Int("LevelNo", w.LevelNo.Value())
             .Int("Lives", w.Lives.Value())
             .Int("Health", w.Health.Value())
             .Int("MaxHealth", w.MaxHealth.Value())
             .Int("Coins", w.Coins.Value())
             .Int("PlayerX", w.PlayerX.Value())
             .Int("PlayerY", w.PlayerY.Value())
             .Int("CamX", w.CamX.Value())
             .Int("CamY", w.CamY.Value())
             .Int("OnGround", w.OnGround.Value())
             .Int("JumpLeft", w.JumpLeft.Value())
             .Int("Blink", w.Blink.Value())
             .Int("FacingLeft", w.FacingLeft.Value())
             .Int("AnimFrame", w.AnimFrame.Value())
             .Int("CheckX", w.CheckX.Value())
             .Int("CheckY", w.CheckY.Value())
             .Int("Fps", w.Fps.Value())
             .Int("MusicSeconds", w.MusicSeconds.Value())
             .Raw("actors", actors)
             .Done());
}

void Trace::Level(std::int64_t flip, int n) {
    if (On()) {
        Line(Event("level", flip).Int("n", n).Done());
    }
}

void Trace::Effect(std::int64_t flip, std::string_view file) {
    if (On()) {
        Line(Event("effect", flip).Text("file", file).Done());
    }
}

void Trace::Music(std::int64_t flip, std::string_view command) {
    if (On()) {
        Line(Event("music", flip).Text("cmd", command).Done());
    }
}

void Trace::Menu(std::int64_t flip, const World& w, int menuChoice, int speed) {
    if (On()) {
        Line(Event("menu", flip)
                 .Int("NoGame", w.NoGame.Value())
                 .Int("MenuChoice", menuChoice)
                 .Int("Speed", speed)
                 .Int("SoundOn", w.SoundOn.Value())
                 .Done());
    }
}

void Trace::Choice(std::int64_t flip, std::string_view item) {
    if (On()) {
        Line(Event("choice", flip).Text("item", item).Done());
    }
}

void Trace::Won(std::int64_t flip) {
    if (On()) {
        Line(Event("won", flip).Done());
    }
}

void Trace::Failure(std::int64_t flip, int number, std::string_view text) {
    if (On()) {
        Line(Event("failure", flip).Int("number", number).Text("text", text).Done());
    }
}

void Trace::Quit(std::int64_t flip) {
    if (On()) {
        Line(Event("quit", flip).Done());
    }
}

} // namespace plimbo
