// Parsing of the note list and encoding of the Standard MIDI File.
#include "tools/assetgen/Song.h"

#include "tools/assetgen/TextLines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace plimbo {

namespace {
constexpr int kWholeTicks = 4 * kTicksPerQuarter;
constexpr int kAccent = 18;
constexpr int kMaxVelocity = 127;
constexpr int kMaxMidiValue = 127;
constexpr int kChannels = 16;
constexpr int kPrograms = 128;
constexpr double kMicrosPerMinute = 60'000'000.0;

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kController = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint8_t kMetaTrackName = 0x03;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaTimeSignature = 0x58;
constexpr std::uint8_t kCcBank = 0;
constexpr std::uint8_t kCcVolume = 7;
constexpr std::uint8_t kCcPan = 10;
constexpr std::uint8_t kCcReverb = 91;
constexpr std::uint8_t kClocksPerClick = 24;
constexpr std::uint8_t kThirtySecondsPerQuarter = 8;

using Drum = NamedValue<int>;
// General MIDI percussion keys by short names.
constexpr std::array kDrums{
    Drum{"kick", 36},   Drum{"rim", 37},    Drum{"snare", 38},   Drum{"clap", 39},
    Drum{"hat", 42},    Drum{"tomlo", 45},  Drum{"pedal", 44},   Drum{"open", 46},
    Drum{"tommid", 47}, Drum{"crash", 49},  Drum{"tomhi", 50},   Drum{"ride", 51},
    Drum{"tamb", 54},   Drum{"splash", 55}, Drum{"cowbell", 56}, Drum{"shaker", 70},
};

// A whole-number setting of a track and the values it may take.
struct TrackNumber {
    int SongTrack::*field;
    int low;
    int high;
};
constexpr std::array<NamedValue<TrackNumber>, 6> kTrackNumbers{{
    {"channel", {&SongTrack::channel, 1, kChannels}},
    {"program", {&SongTrack::program, 1, kPrograms}},
    {"volume", {&SongTrack::volume, 0, kMaxMidiValue}},
    {"pan", {&SongTrack::pan, 0, kMaxMidiValue}},
    {"reverb", {&SongTrack::reverb, 0, kMaxMidiValue}},
    {"velocity", {&SongTrack::velocity, 1, kMaxVelocity}},
}};

struct Pattern {
    std::vector<SongNote> notes; // starts relative to the pattern
    int length = 0;
};

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

class SongParser {
public:
    SongParser(const std::string& source) : source_(source) {}

    Song Parse(std::string_view text) {
        for (const TextLine& line : SplitLines(text)) {
            line_ = line.number;
            const std::vector<std::string> words = SplitWords(line.text);
            if (!words.empty()) {
                Word(words);
            }
        }
        if (track_ || pattern_) {
            Fail("the last track or pattern has no 'end'");
        }
        Finish();
        return std::move(song_);
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw SourceError(source_, line_, message);
    }

    int IntArg(const std::vector<std::string>& words, int low, int high) const {
        const std::optional<int> v = words.size() == 2 ? ParseInt(words[1]) : std::nullopt;
        if (!v || *v < low || *v > high) {
            Fail("'" + words[0] + "' needs one whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
        return *v;
    }

    void Word(const std::vector<std::string>& words) {
        const std::string& w = words[0];
        if (pattern_) {
            if (w == "end") {
                if (current_.length % BarTicks() != 0) {
                    Fail("pattern '" + patternName_ + "' does not end on a bar line");
                }
                patterns_[patternName_] = current_;
                pattern_ = false;
            } else {
                for (const std::string& token : words) {
                    Token(token);
                }
            }
            return;
        }
        if (track_) {
            SongTrack& t = song_.tracks.back();
            if (const std::optional<TrackNumber> n = LookUp(kTrackNumbers, w)) {
                t.*(n->field) = IntArg(words, n->low, n->high);
            } else if (w == "gate") {
                const double g = words.size() == 2 ? std::atof(words[1].c_str()) : 0.0;
                if (g <= 0.0 || g > 1.0) {
                    Fail("'gate' needs a share above 0 and at most 1");
                }
                t.gate = g;
            } else if (w == "pattern") {
                if (words.size() != 2) {
                    Fail("'pattern' needs one name");
                }
                patternName_ = words[1];
                current_ = Pattern{};
                lastBar_ = -1;
                lastNote_ = -1;
                pattern_ = true;
            } else if (w == "play") {
                for (std::size_t i = 1; i < words.size(); ++i) {
                    Play(t, words[i]);
                }
            } else if (w == "end") {
                track_ = false;
            } else {
                Fail("unknown word '" + w + "' in a track");
            }
            return;
        }
        if (w == "title") {
            if (words.size() < 2) {
                Fail("'title' needs a name");
            }
            song_.title = words[1];
            for (std::size_t i = 2; i < words.size(); ++i) {
                song_.title += " " + words[i];
            }
        } else if (w == "tempo") {
            song_.tempo = IntArg(words, 20, 400);
        } else if (w == "meter") {
            const std::size_t slash = words.size() == 2 ? words[1].find('/') : std::string::npos;
            const std::optional<int> beats =
                slash == std::string::npos ? std::nullopt : ParseInt(words[1].substr(0, slash));
            const std::optional<int> unit =
                slash == std::string::npos ? std::nullopt : ParseInt(words[1].substr(slash + 1));
            if (!beats || !unit || *beats < 1 || (*unit != 2 && *unit != 4 && *unit != 8)) {
                Fail("'meter' needs BEATS/UNIT, the unit 2, 4 or 8");
            }
            song_.beatsPerBar = *beats;
            song_.beatUnit = *unit;
        } else if (w == "track") {
            if (words.size() < 2) {
                Fail("'track' needs a name");
            }
            SongTrack t;
            t.name = words[1];
            song_.tracks.push_back(t);
            patterns_.clear();
            track_ = true;
        } else {
            Fail("unknown word '" + w + "'");
        }
    }

    int BarTicks() const { return song_.beatsPerBar * kWholeTicks / song_.beatUnit; }

    void Play(SongTrack& t, const std::string& name) {
        const auto it = patterns_.find(name);
        if (it == patterns_.end()) {
            Fail("no pattern '" + name + "' in track '" + t.name + "'");
        }
        for (SongNote note : it->second.notes) {
            note.start += t.length;
            t.notes.push_back(note);
        }
        t.length += it->second.length;
    }

    int Duration(std::string_view text) const {
        double factor = 1.0;
        while (!text.empty() && (text.back() == '.' || text.back() == 't')) {
            factor *= text.back() == '.' ? 1.5 : 2.0 / 3.0;
            text.remove_suffix(1);
        }
        const std::optional<int> d = ParseInt(text);
        if (!d || *d <= 0 || kWholeTicks % *d != 0) {
            Fail("bad note length '/" + std::string(text) + "'");
        }
        const double ticks = kWholeTicks / *d * factor;
        if (ticks != std::floor(ticks)) {
            Fail("note length '/" + std::string(text) + "' is not a whole number of ticks");
        }
        return static_cast<int>(ticks);
    }

    int Pitch(std::string_view name) const {
        const SongTrack& t = song_.tracks.back();
        if (t.channel == kDrumChannel) {
            if (const std::optional<int> key = LookUp(kDrums, name)) {
                return *key;
            }
            Fail("unknown drum '" + std::string(name) + "'");
        }
        static constexpr std::array<int, 7> kSemitones{9, 11, 0, 2, 4, 5, 7}; // A..G
        if (name.empty() || name[0] < 'A' || name[0] > 'G') {
            Fail("bad note '" + std::string(name) + "'");
        }
        int key = kSemitones[static_cast<std::size_t>(name[0] - 'A')];
        name.remove_prefix(1);
        if (!name.empty() && (name[0] == '#' || name[0] == 'b')) {
            key += name[0] == '#' ? 1 : -1;
            name.remove_prefix(1);
        }
        const std::optional<int> octave = ParseInt(name);
        if (!octave) {
            Fail("note without octave");
        }
        key += (*octave + 1) * 12;
        if (key < 0 || key > kMaxMidiValue) {
            Fail("note out of the MIDI range");
        }
        return key;
    }

    void Token(const std::string& token) {
        if (token == "|") {
            // A line that ends on a bar line and the next that starts on one share it.
            if (lastBar_ >= 0 && current_.length - lastBar_ != BarTicks() &&
                current_.length != lastBar_) {
                Fail("bar of " + std::to_string(current_.length - lastBar_) + " ticks in '" +
                     patternName_ + "', a bar is " + std::to_string(BarTicks()));
            }
            if (lastBar_ < 0 && current_.length % BarTicks() != 0) {
                Fail("first bar line of '" + patternName_ + "' is off the bar");
            }
            lastBar_ = current_.length;
            return;
        }
        std::string_view body = token;
        bool accent = false;
        if (!body.empty() && body.back() == '!') {
            accent = true;
            body.remove_suffix(1);
        }
        const std::size_t slash = body.find('/');
        if (slash == std::string_view::npos) {
            Fail("'" + token + "' has no length (/4, /8...)");
        }
        const std::string_view what = body.substr(0, slash);
        const int ticks = Duration(body.substr(slash + 1));
        if (what == "-") {
            if (lastNote_ >= 0) {
                current_.notes[static_cast<std::size_t>(lastNote_)].length += ticks;
            }
        } else if (what == "r") {
            lastNote_ = -1;
        } else {
            SongNote note;
            note.start = current_.length;
            note.length = ticks;
            note.velocity =
                std::min(kMaxVelocity, song_.tracks.back().velocity + (accent ? kAccent : 0));
            std::size_t start = 0;
            while (start <= what.size()) {
                std::size_t plus = what.find('+', start);
                if (plus == std::string_view::npos) {
                    plus = what.size();
                }
                note.keys.push_back(Pitch(what.substr(start, plus - start)));
                start = plus + 1;
            }
            current_.notes.push_back(note);
            lastNote_ = static_cast<int>(current_.notes.size()) - 1;
        }
        current_.length += ticks;
    }

    void Finish() {
        if (song_.tracks.empty()) {
            Fail("the song has no track");
        }
        song_.length = song_.tracks.front().length;
        for (const SongTrack& t : song_.tracks) {
            if (t.length != song_.length) {
                Fail("track '" + t.name + "' is " + std::to_string(t.length) +
                     " ticks long, the first " + std::to_string(song_.length));
            }
        }
        if (song_.length == 0) {
            Fail("the song is empty");
        }
    }

    std::string source_;
    int line_ = 0;
    Song song_;
    bool track_ = false;
    bool pattern_ = false;
    std::string patternName_;
    Pattern current_;
    int lastBar_ = -1;
    int lastNote_ = -1;
    std::map<std::string, Pattern> patterns_;
};

void PutVarLen(Bytes& out, std::uint32_t value) {
    std::array<std::uint8_t, 5> groups{};
    std::size_t n = 0;
    do {
        groups[n++] = static_cast<std::uint8_t>(value & 0x7Fu);
        value >>= 7;
    } while (value != 0);
    while (n-- > 0) {
        out.push_back(static_cast<std::uint8_t>(groups[n] | (n > 0 ? 0x80u : 0u)));
    }
}

struct TimedEvent {
    int tick;
    int order; // at one tick, notes end before new ones start
    Bytes bytes;
};

void PutMeta(Bytes& out, std::uint8_t type, const Bytes& body) {
    out.push_back(kMeta);
    out.push_back(type);
    PutVarLen(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

Bytes TrackChunk(std::vector<TimedEvent> events, int length) {
    std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    Bytes body;
    int now = 0;
    for (const TimedEvent& e : events) {
        PutVarLen(body, static_cast<std::uint32_t>(e.tick - now));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    PutVarLen(body, static_cast<std::uint32_t>(length - now));
    PutMeta(body, kMetaEndOfTrack, Bytes{});
    Bytes chunk;
    PutText(chunk, "MTrk");
    PutBe32(chunk, static_cast<std::uint32_t>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes NameMeta(const std::string& name) {
    Bytes meta;
    PutMeta(meta, kMetaTrackName, Bytes(name.begin(), name.end()));
    return meta;
}
} // namespace

Song ParseSong(std::string_view text, const std::string& source) {
    return SongParser(source).Parse(text);
}

Bytes EncodeSmf(const Song& song) {
    constexpr std::uint32_t kHeaderSize = 6;
    constexpr std::uint32_t kFormat = 1;
    Bytes out;
    PutText(out, "MThd");
    PutBe32(out, kHeaderSize);
    PutBe16(out, kFormat);
    PutBe16(out, static_cast<std::uint32_t>(song.tracks.size() + 1));
    PutBe16(out, kTicksPerQuarter);

    // The conductor track: name, tempo and metre.
    std::vector<TimedEvent> conductor;
    conductor.push_back({0, 0, NameMeta(song.title)});
    Bytes tempo;
    PutMeta(tempo, kMetaTempo, [&] {
        Bytes b;
        const auto micros = static_cast<std::uint32_t>(std::lround(kMicrosPerMinute / song.tempo));
        b.push_back(static_cast<std::uint8_t>(micros >> 16));
        b.push_back(static_cast<std::uint8_t>(micros >> 8));
        b.push_back(static_cast<std::uint8_t>(micros));
        return b;
    }());
    conductor.push_back({0, 1, tempo});
    Bytes meter;
    PutMeta(meter, kMetaTimeSignature,
            Bytes{static_cast<std::uint8_t>(song.beatsPerBar),
                  static_cast<std::uint8_t>(std::countr_zero(static_cast<unsigned>(song.beatUnit))),
                  kClocksPerClick, kThirtySecondsPerQuarter});
    conductor.push_back({0, 2, meter});
    const Bytes chunk0 = TrackChunk(conductor, song.length);
    out.insert(out.end(), chunk0.begin(), chunk0.end());

    for (const SongTrack& t : song.tracks) {
        const auto ch = static_cast<std::uint8_t>(t.channel - 1);
        auto cc = [&](std::uint8_t number, int value) {
            return Bytes{static_cast<std::uint8_t>(kController | ch), number,
                         static_cast<std::uint8_t>(value)};
        };
        std::vector<TimedEvent> events;
        events.push_back({0, 0, NameMeta(t.name)});
        if (t.channel != kDrumChannel) {
            events.push_back({0, 1, cc(kCcBank, 0)});
            events.push_back({0, 2,
                              Bytes{static_cast<std::uint8_t>(kProgramChange | ch),
                                    static_cast<std::uint8_t>(t.program - 1)}});
        }
        events.push_back({0, 3, cc(kCcVolume, t.volume)});
        events.push_back({0, 4, cc(kCcPan, t.pan)});
        events.push_back({0, 5, cc(kCcReverb, t.reverb)});
        for (const SongNote& n : t.notes) {
            const int sounding = std::max(1, static_cast<int>(std::lround(n.length * t.gate)));
            for (int key : n.keys) {
                events.push_back(
                    {n.start, 7,
                     Bytes{static_cast<std::uint8_t>(kNoteOn | ch), static_cast<std::uint8_t>(key),
                           static_cast<std::uint8_t>(n.velocity)}});
                events.push_back({n.start + sounding, 6,
                                  Bytes{static_cast<std::uint8_t>(kNoteOff | ch),
                                        static_cast<std::uint8_t>(key), 0}});
            }
        }
        const Bytes chunk = TrackChunk(events, song.length);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

void WriteSmf(const std::filesystem::path& path, const Song& song) {
    WriteFileBytes(path, EncodeSmf(song));
}

} // namespace plimbo
