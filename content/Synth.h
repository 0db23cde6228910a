#pragma once
// A small offline synthesiser for the game's sound effects and music loops.
// Everything is deterministic: noise comes from seeded generators, never the clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo::content {

constexpr int kRate = 22050;

enum class Shape { Sine, Square, Saw, Triangle, Noise };

// A mono signal in [-1, 1] at kRate samples per second.
struct Signal {
    std::vector<float> s;
    bool loop = false;  // a loop folds anything past its end back onto its start

    explicit Signal(double seconds, bool looped = false);
    int size() const { return static_cast<int>(s.size()); }
    void add(int i, float v);
};

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();                  // uniform in [-1, 1)
    float unit() { return (next() + 1.0f) * 0.5f; }  // uniform in [0, 1)
private:
    uint32_t state_;
};

// One synthesised note: a shape gliding from f0 to f1 (exponentially), shaped by an
// attack, a hold and an exponential decay, optionally with vibrato and a low-pass filter.
struct Tone {
    Shape shape = Shape::Sine;
    double f0 = 440, f1 = 0;        // f1 <= 0: no glide
    double dur = 0.2;               // seconds
    double amp = 0.5;
    double attack = 0.005;          // seconds
    double decay = 0;               // seconds to fall to about 1/e after the attack; 0: hold, then release
    double release = 0.02;          // fade at the end
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    double cutoff0 = 0, cutoff1 = 0;         // low-pass in Hz; 0: no filter
    double duty = 0.5;
    uint32_t seed = 1;
};

void render(Signal& out, double start, const Tone& t);

// A feedback echo, folded round for loops.
void echo(Signal& out, double delay, double feedback, double mix);
// Scales the whole signal so its peak is `peak`.
void normalize(Signal& out, float peak = 0.89f);

double noteHz(int midi);  // 69 = A4 = 440 Hz

// The bytes of a 16-bit PCM mono RIFF WAVE file at kRate.
std::vector<uint8_t> waveBytes(const Signal& sig);

}  // namespace kelvo::content
