/*
 * Builds sound as float sample buffers at kRate and turns them into WAVE file bytes. A caller
 * sizes a Signal and calls render once per Tone at a start time; each call adds to what is already
 * there, so tones mix. The caller may then apply echo and normalize before passing the Signal to
 * waveBytes. Every write from render goes through Signal::add, which wraps indices on a looped
 * signal and drops them otherwise. Noise is seeded from each Tone, so the same Tone renders the
 * same samples on every run.
 */
#include "content/Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>


namespace kelvo::content {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Phase counts whole cycles, and only its fractional part p in [0, 1) picks the point in the wave.
// Square stays high while p < duty, so duty 0.25 gives +0.8 for the first quarter. Triangle rises
// from -1 at p = 0 to 1 at p = 0.5 and falls back. Noise ignores phase entirely.
float wave(Shape shape, double phase, double duty, Noise& noise) {
    double p = phase - std::floor(phase);
    switch (shape) {
    case Shape::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Shape::Square: return p < duty ? 0.8f : -0.8f;
    case Shape::Saw: return static_cast<float>(2.0 * p - 1.0) * 0.8f;
    case Shape::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Shape::Noise: return noise.next();
    }
    return 0.0f;
}

// Writes the low byte first: v = 0x1234 with two bytes appends 0x34 and then 0x12.
void putLE(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
}  // namespace

// Length is rounded to whole samples, so 0.2 seconds gives 4410.
Signal::Signal(double seconds, bool looped)
    : s(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loop(looped) {}

void Signal::add(int i, float v) {
    const int n = size();
    if (n == 0) return;
    if (loop) {
        // C++ % keeps the sign of i, so i = -3 with n = 100 gives -3, which the next line corrects
        // to 97.
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    s[static_cast<size_t>(i)] += v;
}

float Noise::next() {
    // xorshift32: small, fast and the same everywhere
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits divided by 2^23 lie in [0, 2), and subtracting 1 moves them to [-1, 1).
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Glide is exponential in u, which runs from 0 to 1 over the note: f0 = 200 and f1 = 800 give 400
// Hz halfway through.
void render(Signal& out, double start, const Tone& t) {
    Noise noise(t.seed);
    const int first = static_cast<int>(std::lround(start * kRate));
    const int count = static_cast<int>(std::lround(t.dur * kRate));
    const bool glide = t.f1 > 0 && t.f1 != t.f0;
    double phase = 0.0;
    double lp = 0.0;
    for (int i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kRate;
        // A one-sample note keeps u at 0 instead of dividing by zero.
        const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        double f = glide ? t.f0 * std::pow(t.f1 / t.f0, u) : t.f0;
        if (t.vibratoDepth > 0) f *= std::pow(2.0, t.vibratoDepth / 12.0 * std::sin(kTwoPi * t.vibratoHz * time));
        // Accumulating phase, rather than computing f times time, keeps the wave continuous while
        // the pitch moves.
        phase += f / kRate;

        double env = 1.0;
        // With attack 0 this test is never true, so nothing is divided by zero. The release factor
        // below then ramps the last release seconds down to 0.
        if (time < t.attack) env = time / t.attack;
        else if (t.decay > 0) env = std::exp(-(time - t.attack) / t.decay);
        const double tail = t.dur - time;
        if (tail < t.release) env *= std::max(0.0, tail / t.release);

        double v = wave(t.shape, phase, t.duty, noise);
        if (t.cutoff0 > 0) {
            const double c = t.cutoff1 > 0 ? t.cutoff0 * std::pow(t.cutoff1 / t.cutoff0, u) : t.cutoff0;
            // This is a one-pole low-pass. The cutoff is capped at 0.45 * kRate (about 9922 Hz)
            // before the coefficient is worked out, and lp carries the filter state from sample to
            // sample.
            const double a = 1.0 - std::exp(-kTwoPi * std::min(c, kRate * 0.45) / kRate);
            lp += a * (v - lp);
            v = lp;
        }
        out.add(first + i, static_cast<float>(v * env * t.amp));
    }
}

void echo(Signal& out, double delay, double feedback, double mix) {
    const int d = static_cast<int>(std::lround(delay * kRate));
    const int n = out.size();
    if (d <= 0 || n == 0) return;
    std::vector<float> wet(out.s.size(), 0.0f);
    // Two passes round a loop settle the feedback that wraps past the end.
    const int passes = out.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < n; ++i) {
            // Each wet sample is feedback times the dry plus wet sample d earlier, so every repeat
            // is scaled again: feedback 0.5 gives 0.5, 0.25, 0.125. On a signal that is not
            // looped, the first d samples get no echo.
            int j = i - d;
            float prev = 0.0f;
            if (j >= 0) prev = out.s[static_cast<size_t>(j)] + wet[static_cast<size_t>(j)];
            else if (out.loop) prev = out.s[static_cast<size_t>(j + n)] + wet[static_cast<size_t>(j + n)];
            wet[static_cast<size_t>(i)] = static_cast<float>(feedback) * prev;
        }
    }
    for (int i = 0; i < n; ++i) out.s[static_cast<size_t>(i)] += static_cast<float>(mix) * wet[static_cast<size_t>(i)];
}

void normalize(Signal& out, float peak) {
    float m = 0.0f;
    for (float v : out.s) m = std::max(m, std::fabs(v));
    // A silent signal is left untouched rather than divided by zero. Otherwise quiet signals are
    // scaled up, just as loud ones are scaled down.
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (float& v : out.s) v *= k;
}

// Equal temperament around MIDI 69: note 81 is 440 * 2 = 880 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<uint8_t> waveBytes(const Signal& sig) {
    // The RIFF size field counts everything after its own eight bytes: the remaining 36 header
    // bytes plus the samples at two bytes each.
    const uint32_t dataBytes = static_cast<uint32_t>(sig.s.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    putLE(b, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLE(b, 16, 4);
    putLE(b, 1, 2);              // PCM
    putLE(b, 1, 2);              // mono
    putLE(b, kRate, 4);
    putLE(b, kRate * 2, 4);      // bytes per second
    putLE(b, 2, 2);              // block align
    putLE(b, 16, 2);             // bits per sample
    tag("data");
    putLE(b, dataBytes, 4);
    for (float v : sig.s) {
        // Samples are clamped, scaled to ±32767 and stored as two's complement through int16_t, so
        // -1.0 becomes 0x8001.
        const int q = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        putLE(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))), 2);
    }
    return b;
}

}  // namespace kelvo::content
