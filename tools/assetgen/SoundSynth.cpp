// Parsing and rendering of the sound effects.
#include "tools/assetgen/SoundSynth.h"

#include "tools/assetgen/KeyValues.h"
#include "tools/assetgen/TextLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plimbo {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFullScale = 32767.0;
constexpr double kDbPerDecade = 20.0;
constexpr std::uint32_t kNoiseSeed = 0x9E3779B9u;
constexpr double kMinEdge = 0.001; // seconds

constexpr std::array<NamedValue<Wave>, 5> kWaves{{
    {"sine", Wave::Sine},
    {"triangle", Wave::Triangle},
    {"square", Wave::Square},
    {"saw", Wave::Saw},
    {"noise", Wave::Noise},
}};

Wave WaveOf(const std::string& name, const std::string& source, int line) {
    if (const std::optional<Wave> wave = LookUp(kWaves, name)) {
        return *wave;
    }
    throw SourceError(source, line, "unknown wave '" + name + "'");
}

// Band-limited step correction, so square and saw waves do not alias into hiss.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

double Envelope(const Tone& tone, double t) {
    // A tone never starts or stops in one step, however short its own attack or release:
    // a jump in the middle of a sound is a click like one at its ends.
    const double attack = std::max(tone.attack, kMinEdge);
    const double release = std::max(tone.release, kMinEdge);
    double gain = 1.0;
    if (t < attack) {
        gain = t / attack;
    } else if (tone.decay > 0.0) {
        gain = std::exp(-(t - attack) / tone.decay);
    }
    const double untilEnd = tone.length - t;
    if (untilEnd < release) {
        gain *= std::max(0.0, untilEnd / release);
    }
    return gain;
}

void Render(const Tone& tone, int rate, std::uint32_t seed, std::vector<double>& mix) {
    const auto first = static_cast<std::size_t>(std::lround(tone.at * rate));
    const auto count = static_cast<std::size_t>(std::lround(tone.length * rate));
    const double lowpassAlpha =
        tone.lowpass > 0.0 ? 1.0 - std::exp(-kTwoPi * tone.lowpass / rate) : 1.0;
    NoiseSource noise(seed);
    double phase = 0.0;
    double held = noise.Next();
    double filtered = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double progress = tone.length > 0.0 ? t / tone.length : 0.0;
        const double freq = tone.freq * std::pow(tone.toFreq / tone.freq, progress);
        const double dt = freq / rate;
        double v = 0.0;
        switch (tone.wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * phase);
            break;
        case Wave::Triangle:
            v = 4.0 * std::abs(phase - 0.5) - 1.0;
            break;
        case Wave::Square: {
            v = phase < tone.duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 1.0 - tone.duty, 1.0), dt);
            v -= 2.0 * tone.duty - 1.0; // centre the wave
            break;
        }
        case Wave::Saw:
            v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Noise:
            v = held;
            break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.Next();
        }
        filtered += lowpassAlpha * (v - filtered);
        mix[first + i] += tone.level * Envelope(tone, t) * filtered;
    }
}
} // namespace

std::vector<SoundSpec> ParseSounds(std::string_view text, const std::string& source) {
    std::vector<SoundSpec> sounds;
    bool open = false;
    int openLine = 0;
    for (const TextLine& line : SplitLines(text)) {
        const std::vector<std::string> words = SplitWords(line.text);
        if (words.empty()) {
            continue;
        }
        if (words[0] == "sound" && !open) {
            if (words.size() < 2) {
                throw SourceError(source, line.number, "a sound needs its file name");
            }
            KeyValues kv(words, 2, source, line.number);
            SoundSpec params;
            params.file = words[1];
            params.sampleRate = static_cast<int>(kv.Number("rate", params.sampleRate));
            params.peakDb = kv.Number("peak", params.peakDb);
            params.fade = kv.Number("fade", params.fade);
            kv.CheckAllUsed();
            if (params.sampleRate <= 0 || params.fade < 0.0 || params.peakDb > 0.0) {
                throw SourceError(source, line.number, "rate, fade or peak out of range");
            }
            sounds.push_back(params);
            open = true;
            openLine = line.number;
        } else if (words[0] == "tone" && open) {
            KeyValues kv(words, 1, source, line.number);
            Tone tone;
            tone.at = kv.Number("at", 0.0);
            tone.length = kv.RequiredNumber("len");
            tone.wave = WaveOf(kv.Text("wave", "square"), source, line.number);
            tone.freq = kv.RequiredNumber("freq");
            tone.toFreq = kv.Number("to", tone.freq);
            tone.duty = kv.Number("duty", tone.duty);
            tone.attack = kv.Number("attack", tone.attack);
            tone.decay = kv.Number("decay", tone.decay);
            tone.release = kv.Number("release", tone.release);
            tone.level = kv.Number("level", tone.level);
            tone.lowpass = kv.Number("lowpass", tone.lowpass);
            kv.CheckAllUsed();
            if (tone.at < 0.0 || tone.length <= 0.0 || tone.freq <= 0.0 || tone.toFreq <= 0.0 ||
                tone.duty <= 0.0 || tone.duty >= 1.0 || tone.attack < 0.0 || tone.decay < 0.0 ||
                tone.release < 0.0 || tone.lowpass < 0.0) {
                throw SourceError(source, line.number, "a tone value is out of range");
            }
            sounds.back().tones.push_back(tone);
        } else if (words[0] == "end" && open) {
            if (sounds.back().tones.empty()) {
                throw SourceError(source, line.number, "a sound needs at least one tone");
            }
            open = false;
        } else {
            throw SourceError(source, line.number, "unexpected '" + words[0] + "'");
        }
    }
    if (open) {
        throw SourceError(source, openLine, "sound without 'end'");
    }
    return sounds;
}

PcmSound Synthesise(const SoundSpec& params) {
    double seconds = 0.0;
    for (const Tone& tone : params.tones) {
        seconds = std::max(seconds, tone.at + tone.length);
    }
    std::vector<double> mix(static_cast<std::size_t>(std::lround(seconds * params.sampleRate)),
                            0.0);
    std::uint32_t seed = kNoiseSeed;
    for (const Tone& tone : params.tones) {
        Render(tone, params.sampleRate, seed, mix);
        seed = seed * 1664525u + 1013904223u;
    }

    const auto fadeSamples = std::min(
        mix.size() / 2, static_cast<std::size_t>(std::lround(params.fade * params.sampleRate)));
    for (std::size_t i = 0; i < fadeSamples; ++i) {
        const double gain =
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeSamples);
        mix[i] *= gain;
        mix[mix.size() - 1 - i] *= gain;
    }
    if (!mix.empty()) {
        mix.back() = 0.0;
        mix.front() = 0.0;
    }

    double peak = 0.0;
    for (double v : mix) {
        peak = std::max(peak, std::abs(v));
    }
    const double target = std::pow(10.0, params.peakDb / kDbPerDecade);
    const double scale = peak > 0.0 ? target / peak : 0.0;

    PcmSound out;
    out.sampleRate = params.sampleRate;
    out.samples.reserve(mix.size());
    for (double v : mix) {
        out.samples.push_back(static_cast<std::int16_t>(std::lround(v * scale * kFullScale)));
    }
    return out;
}

} // namespace plimbo
