/*
 * Builds sounds by summing into one sample buffer: tones, noise and syllables are computed sample
 * by sample, shaped by a volume curve and passed to add, which mixes them over what is already
 * there. Chimes and pops are layered from tones and noise. Wrapping is looked up at each write, so
 * it has to be set before the sounds that need it. Normalising scales only what is already in the
 * buffer, so it belongs after the last sound.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Phase counts cycles, not radians, and only its fraction matters. The triangle starts at its
// lowest point: p = 0 gives -1, 0.5 gives 1 and 0.75 gives 0.
double waveform(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square: return std::tanh(4 * std::sin(2 * kPi * p)) * 0.7;  // softened
    case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// With length 0.16, attack 0.001 and decay 0.04, the level at t = 0.041 is exp(-1), about 0.37; at
// t = 0.155 the closing fade halves it again. An attack of 0 starts at full level without dividing
// by it.
double envelope(double t, double length, double attack, double decay) {
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0 && t > attack) e *= std::exp(-(t - attack) / decay);
    double tail = length - t;
    if (tail < 0.01) e *= std::max(0.0, tail / 0.01);
    return e;
}
}  // namespace

// The top 53 bits divided by 2^52 give [0, 2), then shifted down by 1. A zero state would stay
// zero for good; the constructor's + 1 keeps seed 0 from that.
double Noise::uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return double(state_ >> 11) / double(1ull << 52) - 1.0;
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void Track::add(long index, double value) {
    long n = long(samples_.size());
    // The remainder of a negative index is negative in C++, hence the second step: -1 in a buffer
    // of 100 becomes 99.
    if (wrap_) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) samples_[size_t(index)] += float(value);
}

void Track::tone(double start, double length, double f0, double f1, double amp, Wave wave, double attack,
                 double decay, double vibrato) {
    long first = long(start * kSampleRate);
    long count = long(length * kSampleRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double f = f0 * std::pow(f1 / f0, t / length);
        if (vibrato > 0) f *= 1 + vibrato * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t * 4);
        // Summing the frequency step by step keeps the wave continuous while the pitch glides or
        // wavers.
        phase += f / kSampleRate;
        add(first + i, amp * envelope(t, length, attack, decay) * waveform(wave, phase));
    }
}

void Track::noise(double start, double length, double amp, double c0, double c1, double attack, double decay,
                  uint64_t seed, bool highPass) {
    Noise rng(seed);
    long first = long(start * kSampleRate);
    long count = long(length * kSampleRate);
    double low = 0;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double cut = c0 * std::pow(c1 / c0, t / length);
        // Converts the cut-off to a smoothing factor: 6000 Hz gives about 0.57, and a lower
        // cut-off gives a smaller, slower one.
        double a = 1 - std::exp(-2 * kPi * cut / kSampleRate);
        double x = rng.uniform();
        low += a * (x - low);
        double y = highPass ? x - low : low * 1.6;
        add(first + i, amp * envelope(t, length, attack, decay) * y);
    }
}

void Track::chime(double start, double freq, double amp, double length) {
    tone(start, length, freq, freq, amp, Wave::Sine, 0.003, length * 0.3);
    tone(start, length * 0.7, freq * 2.76, freq * 2.76, amp * 0.25, Wave::Sine, 0.002, length * 0.12);
    tone(start, length * 0.5, freq * 5.4, freq * 5.4, amp * 0.1, Wave::Sine, 0.001, length * 0.06);
}

void Track::pop(double start, double pitch, double amp, uint64_t seed) {
    tone(start, 0.16, pitch * 2.2, pitch * 0.8, amp, Wave::Sine, 0.001, 0.04);
    noise(start, 0.05, amp * 0.6, 6000, 2000, 0.0005, 0.012, seed);
}

void Track::syllable(double start, double length, double f0, double f1, double formant1, double formant2,
                     double amp) {
    long first = long(start * kSampleRate);
    long count = long(length * kSampleRate);
    // Two resonators (two-pole band-passes) shape a sawtooth into a vowel.
    auto coefficients = [](double f, double bw, double& a1, double& a2) {
        double r = std::exp(-kPi * bw / kSampleRate);
        a1 = 2 * r * std::cos(2 * kPi * f / kSampleRate);
        // As r stays below 1 for a positive bandwidth, the resonator's ringing dies away instead
        // of growing.
        a2 = -r * r;
    };
    double a1, a2, b1, b2;
    coefficients(formant1, 90, a1, a2);
    coefficients(formant2, 120, b1, b2);
    double y1 = 0, y2 = 0, z1 = 0, z2 = 0, phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double f = f0 * std::pow(f1 / f0, t / length) * (1 + 0.02 * std::sin(2 * kPi * 6 * t));
        phase += f / kSampleRate;
        double x = waveform(Wave::Saw, phase);
        double y = x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        double z = x + b1 * z1 + b2 * z2;
        z2 = z1;
        z1 = z;
        double e = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.04);
        add(first + i, amp * e * (y * 0.012 + z * 0.006));
    }
}

void Track::normalise(double peak) {
    float m = 0;
    for (float s : samples_) m = std::max(m, std::fabs(s));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (m <= 0) return;
    float k = float(peak / m);
    for (float& s : samples_) s *= k;
}

}  // namespace assetgen
