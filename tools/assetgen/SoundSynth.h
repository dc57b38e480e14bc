// The sound effects' synthesiser: each sound is a few enveloped tones mixed and normalised.
#pragma once

#include "tools/assetgen/Wav.h"

#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One voice of a sound. Times in seconds, frequencies in Hz.
struct Tone {
    double at = 0.0;     // start within the sound
    double length = 0.0; // how long it sounds
    Wave wave = Wave::Square;
    double freq = 440.0;   // at the start; for noise, the rate of new random values
    double toFreq = 440.0; // at the end: an exponential glide from freq
    double duty = 0.5;     // share of the period a square wave is high
    double attack = 0.0;   // linear rise from silence (at least a millisecond)
    double decay = 0.0;    // time constant of the exponential fall after the attack; 0 holds
    double release = 0.0;  // linear fade to silence at the tone's end (at least a millisecond)
    double level = 1.0;    // loudness before the sound is normalised
    double lowpass = 0.0;  // cut-off of a one-pole low-pass filter; 0 leaves it out
};

struct SoundSpec {
    std::string file; // the WAV file name it is written as
    int sampleRate = 44100;
    double peakDb = -3.0; // the normalised peak, dB full scale
    double fade = 0.004;  // raised-cosine fade at both ends of the sound, against clicks
    std::vector<Tone> tones;
};

// Parses "sound FILE key=value..." blocks of "tone key=value..." lines closed by "end".
// Throws SourceError for unknown keys, bad values or an unclosed block.
std::vector<SoundSpec> ParseSounds(std::string_view text, const std::string& source);

// Renders the sound: mixed tones, end fades, peak normalised to peakDb. Deterministic.
PcmSound Synthesise(const SoundSpec& params);

} // namespace plimbo
