#pragma once
// A tiny additive synthesiser for the game's sounds: tones with glides and envelopes, filtered noise,
// bell-like chimes and formant "voices", mixed into a mono float buffer at 44.1 kHz.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// Deterministic pseudo-random numbers (xorshift), so every run writes the same files.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 2654435761u + 1) {}
    double uniform();  // in [-1, 1)
private:
    uint64_t state_;
};

class Track {
public:
    explicit Track(double seconds) : samples_(size_t(seconds * kSampleRate + 0.5), 0.0f) {}
    // With `wrap`, sound past the end continues at the start (seamless loops).
    void setWrap(bool wrap) { wrap_ = wrap; }

    // A tone from f0 to f1 Hz (exponential glide), linear attack then exponential decay with time
    // constant `decay` (0: held), faded out over the last 10 ms.
    void tone(double start, double length, double f0, double f1, double amp, Wave wave, double attack, double decay,
              double vibrato = 0);
    // Noise through a one-pole low-pass whose cut-off glides from c0 to c1 Hz; highPass removes lows.
    void noise(double start, double length, double amp, double c0, double c1, double attack, double decay,
               uint64_t seed, bool highPass = false);
    // A bell: a tone with two quieter inharmonic partials.
    void chime(double start, double freq, double amp, double length);
    // A balloon pop: a short downward chirp with a noise click.
    void pop(double start, double pitch, double amp, uint64_t seed);
    // A voice-like syllable: a sawtooth through two vowel formants, pitch gliding f0 → f1.
    void syllable(double start, double length, double f0, double f1, double formant1, double formant2, double amp);

    // Scales the whole buffer so that its peak is `peak`.
    void normalise(double peak);
    const std::vector<float>& samples() const { return samples_; }

private:
    void add(long index, double value);
    std::vector<float> samples_;
    bool wrap_ = false;
};

// The frequency of a MIDI note number.
double midiHz(double note);

}  // namespace assetgen
