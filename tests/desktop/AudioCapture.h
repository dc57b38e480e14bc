// Test helper: SDL's disk audio driver as a recording of what the mixer plays, and tiny WAV
// and MIDI files with known content.
#pragma once

#include <SDL2/SDL.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plimbo::test {

constexpr int kCaptureRate = 44100;
constexpr int kCaptureChannels = 2;

// Points SDL's audio at the disk driver writing to `path`; call before the mixer opens.
inline void CaptureAudioTo(const std::string& path) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

// The recorded 16-bit samples (both channels, interleaved), from byte `fromByte` on.
inline std::vector<std::int16_t> ReadSamples(const std::string& path, std::size_t fromByte = 0) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples;
    for (std::size_t i = fromByte & ~std::size_t{3}; i + 1 < bytes.size(); i += 2) {
        samples.push_back(static_cast<std::int16_t>(
            static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    }
    return samples;
}

inline std::size_t CountValue(const std::vector<std::int16_t>& s, std::int16_t v) {
    std::size_t n = 0;
    for (std::int16_t x : s) {
        n += x == v ? 1 : 0;
    }
    return n;
}

inline std::size_t CountNonZero(const std::vector<std::int16_t>& s) {
    return s.size() - CountValue(s, 0);
}

inline void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A 16-bit stereo WAV at the capture rate holding `value` in every sample for `ms`: it passes
// the mixer unchanged, so the recording shows which effect played when.
inline std::string ConstantWav(std::int16_t value, int ms) {
    const std::uint32_t frames = static_cast<std::uint32_t>(kCaptureRate) * ms / 1000;
    const std::uint32_t dataBytes = frames * kCaptureChannels * 2;
    std::string w = "RIFF";
    PutLe(w, 36 + dataBytes, 4);
    w += "WAVEfmt ";
    PutLe(w, 16, 4);
    PutLe(w, 1, 2); // PCM
    PutLe(w, kCaptureChannels, 2);
    PutLe(w, kCaptureRate, 4);
    PutLe(w, kCaptureRate * kCaptureChannels * 2, 4);
    PutLe(w, kCaptureChannels * 2, 2);
    PutLe(w, 16, 2);
    w += "data";
    PutLe(w, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames * kCaptureChannels; ++i) {
        PutLe(w, static_cast<std::uint16_t>(value), 2);
    }
    return w;
}

// A MIDI file of one long piano note.
inline std::string OneNoteMidi() {
    const std::string track = std::string("\x00\xC0\x00"         // piano
                                          "\x00\x90\x3C\x64"     // note on, middle C
                                          "\x83\x60\x80\x3C\x40" // 480 ticks later, off
                                          "\x00\xFF\x2F\x00",    // end of track
                                          16);
    std::string m("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
    m += "MTrk";
    m.push_back(0);
    m.push_back(0);
    m.push_back(0);
    m.push_back(static_cast<char>(track.size()));
    return m + track;
}

} // namespace plimbo::test
