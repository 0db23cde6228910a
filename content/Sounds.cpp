// The game's sound effects and music, synthesised.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "content/Synth.h"
#include "game/match/PowerUps.h"

namespace kelvo::content {

namespace {

// Fills only the shape, start and end frequency, duration and amplitude. Every other `Tone` field
// keeps its default unless the caller sets it.
Tone tone(Shape shape, double f0, double f1, double dur, double amp) {
    Tone t;
    t.shape = shape;
    t.f0 = f0;
    t.f1 = f1;
    t.dur = dur;
    t.amp = amp;
    return t;
}

// A noise tone whose filter cutoff moves from `cut0` to `cut1`. `seed` selects the noise sequence,
// so different seeds give different hiss.
Tone noise(double dur, double amp, double cut0, double cut1, uint32_t seed) {
    Tone t = tone(Shape::Noise, 1, 0, dur, amp);
    t.cutoff0 = cut0;
    t.cutoff1 = cut1;
    t.seed = seed;
    return t;
}

// Notes of an arpeggio, each `step` seconds apart.
void arpeggio(Signal& s, double start, const std::vector<int>& notes, double step, Shape shape, double amp,
              double decay = 0.12) {
    for (size_t i = 0; i < notes.size(); ++i) {
        Tone t = tone(shape, noteHz(notes[i]), 0, step * 2.5, amp);
        t.decay = decay;
        t.duty = 0.25;
        render(s, start + step * static_cast<double>(i), t);
    }
}

struct Writer {
    const OutputFolder& out;
    // The signal is taken by value, so normalising to `peak` changes only this copy before it is
    // encoded as WAV and written under `rel`.
    void operator()(const std::string& rel, Signal s, float peak = 0.89f) const {
        normalize(s, peak);
        out.write(rel, waveBytes(s));
    }
};

// ---- power-up sounds: they sort by name in the order the match indexes them ----

// "01_speedup.wav": the number puts the file where the match looks for the kind's sound.
std::string soundFile(int32_t kind, std::string_view name) {
    // Zero-pads the match's sound number to two digits, so names sort in number order up to 99.
    // Number 1 with the name "speedup" gives "01_speedup.wav".
    char number[16];
    std::snprintf(number, sizeof number, "%02d_", static_cast<int>(match::powerUpSoundNumber(kind)));
    return number + std::string(name) + ".wav";
}
// For block kinds, the name comes from the match's power-up entry for that kind.
std::string soundFile(int16_t blockKind) { return soundFile(blockKind, match::blockPowerUp(blockKind)->name); }

void powerUps(const Writer& w) {
    using namespace match::CellKind;
    namespace super = match::SuperSound;
    const std::string d = "Sounds/powerUps/";
    {   // speed up: a bright rising sweep
        // Each signal is a little longer than its longest tone plus echo, so tails are not cut
        // off.
        Signal s(0.45);
        Tone t = tone(Shape::Square, 300, 1400, 0.4, 0.5);
        t.duty = 0.3;
        t.cutoff0 = 3000;
        render(s, 0, t);
        arpeggio(s, 0.05, {72, 76, 79, 84}, 0.07, Shape::Triangle, 0.35);
        w(d + soundFile(SpeedUp), s);
    }
    {   // speed down: a falling sweep
        Signal s(0.5);
        Tone t = tone(Shape::Square, 1200, 220, 0.45, 0.5);
        t.duty = 0.3;
        t.cutoff0 = 2500;
        t.cutoff1 = 600;
        render(s, 0, t);
        w(d + soundFile(SpeedDown), s);
    }
    {   // nitro gain: rising chime
        Signal s(0.7);
        arpeggio(s, 0, {76, 80, 83, 88}, 0.06, Shape::Sine, 0.5, 0.25);
        echo(s, 0.11, 0.35, 0.5);
        w(d + soundFile(NitroGain), s);
    }
    {   // nitro loss: falling minor chime
        Signal s(0.7);
        arpeggio(s, 0, {84, 79, 75, 72}, 0.07, Shape::Sine, 0.5, 0.2);
        render(s, 0, noise(0.3, 0.15, 3000, 300, 11));
        w(d + soundFile(NitroLoss), s);
    }
    {   // random: a dice roll of blips
        Signal s(0.6);
        // Ten 50 ms blips played back to back, their pitches drawn from note 60 up to about 95 by
        // a fixed seed.
        Noise n(77);
        for (int i = 0; i < 10; ++i) {
            Tone t = tone(Shape::Square, noteHz(60 + static_cast<int>(n.unit() * 36)), 0, 0.05, 0.35);
            t.duty = 0.5;
            render(s, i * 0.05, t);
        }
        w(d + soundFile(Random), s);
    }
    {   // flag: a short fanfare
        Signal s(0.9);
        arpeggio(s, 0, {67, 72, 76}, 0.09, Shape::Saw, 0.3, 0.3);
        Tone hold = tone(Shape::Saw, noteHz(79), 0, 0.5, 0.3);
        hold.cutoff0 = 2500;
        hold.release = 0.2;
        // The held note starts at 0.27, three arpeggio steps in, just as the last arpeggio note
        // sounds.
        render(s, 0.27, hold);
        echo(s, 0.13, 0.3, 0.4);
        w(d + soundFile(Flag), s);
    }
    {   // score gain: a two-note coin
        Signal s(0.45);
        Tone a = tone(Shape::Square, noteHz(83), 0, 0.08, 0.4);
        Tone b = tone(Shape::Square, noteHz(88), 0, 0.35, 0.4);
        b.decay = 0.12;
        render(s, 0, a);
        // The second coin note starts as the 0.08-second first note ends.
        render(s, 0.08, b);
        w(d + soundFile(ScoreGain), s);
    }
    {   // score loss: a low double buzz
        Signal s(0.5);
        Tone a = tone(Shape::Saw, noteHz(50), noteHz(47), 0.18, 0.5);
        a.cutoff0 = 1200;
        render(s, 0, a);
        // The second buzz starts 0.04 after the first one's 0.18 seconds end.
        render(s, 0.22, tone(Shape::Saw, noteHz(45), noteHz(40), 0.25, 0.5));
        w(d + soundFile(ScoreLoss), s);
    }
    {   // nitro on: a whoosh opening up
        Signal s(0.8);
        render(s, 0, noise(0.75, 0.6, 300, 6000, 21));
        Tone e = tone(Shape::Saw, 80, 240, 0.75, 0.3);
        e.cutoff0 = 800;
        render(s, 0, e);
        w(d + soundFile(NitroOn), s);
    }
    {   // nitro off: the whoosh closing
        Signal s(0.7);
        render(s, 0, noise(0.65, 0.6, 5000, 250, 22));
        render(s, 0, tone(Shape::Saw, 220, 70, 0.6, 0.25));
        w(d + soundFile(NitroOff), s);
    }
    {   // SuperSpeed: a long rising siren
        Signal s(1.3);
        Tone t = tone(Shape::Saw, 150, 2400, 1.1, 0.45);
        t.vibratoHz = 9;
        t.vibratoDepth = 0.6;
        t.cutoff0 = 1000;
        t.cutoff1 = 8000;
        render(s, 0, t);
        echo(s, 0.09, 0.4, 0.5);
        // These sounds have no block kind, so their file names are given directly next to their
        // match sound numbers.
        w(d + soundFile(super::SuperSpeed, "superspeed"), s);
    }
    {   // SuperSlow: everything winds down
        Signal s(1.4);
        Tone t = tone(Shape::Saw, 900, 60, 1.3, 0.5);
        t.vibratoHz = 4;
        t.vibratoDepth = 1.0;
        t.cutoff0 = 4000;
        t.cutoff1 = 300;
        render(s, 0, t);
        w(d + soundFile(super::SuperSlow, "superslow"), s);
    }
    {   // MegaLoss: a deep falling chord with grit
        Signal s(1.6);
        for (int n : {40, 43, 46}) {
            // Each chord voice slides down an octave, from n+12 to n, while its filter closes.
            Tone t = tone(Shape::Saw, noteHz(n + 12), noteHz(n), 1.4, 0.3);
            t.cutoff0 = 2000;
            t.cutoff1 = 200;
            render(s, 0, t);
        }
        render(s, 0, noise(1.0, 0.3, 2000, 100, 31));
        w(d + soundFile(super::MegaLoss, "megaloss"), s);
    }
    {   // MegaGain: a big ascending arpeggio
        Signal s(1.6);
        arpeggio(s, 0, {60, 64, 67, 72, 76, 79, 84, 88}, 0.07, Shape::Square, 0.3, 0.2);
        Tone pad = tone(Shape::Saw, noteHz(72), 0, 1.0, 0.2);
        pad.attack = 0.3;
        pad.release = 0.4;
        pad.cutoff0 = 3000;
        render(s, 0.4, pad);
        echo(s, 0.12, 0.4, 0.5);
        w(d + soundFile(super::MegaGain, "megagain"), s);
    }
}

// ---- riding sounds ----

void riding(const Writer& w) {
    // The two turn sounds differ only in cutoff, chirp pitch and noise seed.
    for (int k = 1; k <= 2; ++k) {  // turns: a short tyre swish and a chirp
        Signal s(0.25);
        render(s, 0, noise(0.2, 0.5, k == 1 ? 4000 : 6000, 800, 40u + static_cast<uint32_t>(k)));
        Tone c = tone(Shape::Sine, k == 1 ? 1800 : 2200, k == 1 ? 900 : 1200, 0.08, 0.3);
        render(s, 0, c);
        w("Sounds/turns/turn" + std::to_string(k) + ".wav", s);
    }
    {   // a trail wall sinking into the floor
        Signal s(0.9);
        Tone t = tone(Shape::Saw, 140, 45, 0.85, 0.5);
        t.cutoff0 = 2500;
        t.cutoff1 = 150;
        t.vibratoHz = 18;
        t.vibratoDepth = 0.3;
        render(s, 0, t);
        w("Sounds/LowerWall/lowerwall.wav", s);
    }
    for (int k = 1; k <= 3; ++k) {  // explosions: a thump, a roar and falling debris
        Signal s(1.8);
        // With k = 1, 2, 3, the thump starts at 80, 70 and 60 Hz. The roar's cutoff starts at
        // 5500, 4000 and 2500 and it decays more slowly, so later files sound deeper and longer.
        Tone thump = tone(Shape::Sine, 90.0 - 10 * k, 28, 0.6, 0.9);
        thump.decay = 0.25;
        render(s, 0, thump);
        Tone roar = noise(1.6, 0.8, 7000.0 - 1500 * k, 150, 50u + static_cast<uint32_t>(k));
        roar.decay = 0.35 + 0.1 * k;
        render(s, 0, roar);
        Noise n(60u + static_cast<uint32_t>(k));
        for (int i = 0; i < 6; ++i) {
            Tone crackle = noise(0.06, 0.3, 3000, 1000, 70u + static_cast<uint32_t>(i * 7 + k));
            // Six short crackles are scattered from 0.15 s to about 0.95 s. Each has its own seed,
            // 70+7i+k.
            render(s, 0.15 + n.unit() * 0.8, crackle);
        }
        w("Sounds/explosions/explosion" + std::to_string(k) + ".wav", s);
    }
    {   // nitro burst
        Signal s(1.1);
        Tone n = noise(1.0, 0.7, 500, 7000, 81);
        n.attack = 0.05;
        n.release = 0.4;
        render(s, 0, n);
        Tone jet = tone(Shape::Saw, 110, 330, 1.0, 0.25);
        jet.cutoff0 = 600;
        jet.cutoff1 = 2000;
        jet.release = 0.4;
        render(s, 0, jet);
        w("Sounds/nitros/nitro1.wav", s);
    }
    {   // respawn: a rising shimmer
        Signal s(1.4);
        for (int i = 0; i < 5; ++i) {
            // Five voices spaced 7 semitones apart each rise an octave and start 50 ms after one
            // another.
            Tone t = tone(Shape::Sine, noteHz(55 + 7 * i), noteHz(67 + 7 * i), 1.2, 0.22);
            t.attack = 0.2;
            t.release = 0.4;
            t.vibratoHz = 6 + i;
            t.vibratoDepth = 0.15;
            render(s, 0.05 * i, t);
        }
        echo(s, 0.15, 0.35, 0.4);
        w("Sounds/respawn/respawn1.wav", s);
    }
}

// A seamless hum: every partial completes a whole number of cycles in the loop.
Signal drone(double seconds, const std::vector<double>& partials, double amp, uint32_t seed, double noiseCut) {
    Signal s(seconds, true);
    for (size_t i = 0; i < partials.size(); ++i) {
        // Each frequency is rounded to a whole number of cycles per loop. Over 6 seconds, 73.4 Hz
        // gives 440.4 cycles, which rounds to 440, so it becomes about 73.33 Hz. 110.5 Hz over 8
        // seconds already makes 884 cycles and stays as it is.
        const double f = std::round(partials[i] * seconds) / seconds;
        // Partials alternate between triangle and sine. Each is quieter than the last, at
        // amp/(1+0.6i), so the second is at amp/1.6.
        Tone t = tone(i % 2 ? Shape::Sine : Shape::Triangle, f, 0, seconds, amp / (1.0 + 0.6 * static_cast<double>(i)));
        t.attack = 0;
        t.release = 0;
        render(s, 0, t);
    }
    // Slowly breathing air: noise faded in and out twice per loop, wrapped round.
    Tone air = noise(seconds, amp * 0.25, noiseCut, 0, seed);
    air.attack = seconds / 2;
    air.release = seconds / 2;
    render(s, seconds / 4, air);
    return s;
}

// ---- music ----

struct Song {
    // Tempo in beats per minute. A bar is four beats.
    double bpm;
    int bars;
    // `compose` reads `chord[0]` for the bass and indexes by modulo, so every chord needs at least
    // one note and the list must not be empty.
    std::vector<std::vector<int>> chords;  // one chord per bar, looping; lowest note is the root
    // Adds drums and switches the lead to square sixteenths with a brighter bass.
    bool drums;
    int leadOctave;
    // Seeds the per-bar choice of lead figure and the drum noise.
    uint32_t seed;
};

Signal compose(const Song& song) {
    // At 120 bpm a beat is 0.5 s and a bar 2 s, so 12 bars give the 24-second match loop.
    const double beat = 60.0 / song.bpm;
    const double bar = beat * 4;
    Signal s(bar * song.bars, true);
    Noise dice(song.seed);
    for (int b = 0; b < song.bars; ++b) {
        const auto& chord = song.chords[static_cast<size_t>(b) % song.chords.size()];
        const double t0 = b * bar;
        // pad
        for (int n : chord) {
            Tone pad = tone(Shape::Saw, noteHz(n), 0, bar, 0.09);
            pad.attack = bar * 0.3;
            pad.release = bar * 0.3;
            pad.cutoff0 = 1400;
            pad.vibratoHz = 5;
            pad.vibratoDepth = 0.06;
            render(s, t0, pad);
        }
        // bass in eighths
        for (int e = 0; e < 8; ++e) {
            // Eight eighth-note bass hits per bar on the root two octaves down. The last one steps
            // up a fifth, 7 semitones, to lead into the next bar.
            Tone bass = tone(Shape::Saw, noteHz(chord[0] - 24 + (e == 7 ? 7 : 0)), 0, beat * 0.45, 0.3);
            bass.cutoff0 = song.drums ? 900 : 500;
            bass.decay = beat * 0.4;
            render(s, t0 + e * beat / 2, bass);
        }
        // lead arpeggio in sixteenths, a new figure every bar
        const int pattern = static_cast<int>(dice.unit() * 3);
        for (int k = 0; k < 16; ++k) {
            // Without drums only the even sixteenths play, so the lead moves in eighths.
            if (!song.drums && k % 2) continue;
            int idx = pattern == 0 ? k % 3 : pattern == 1 ? (k % 4 == 3 ? 1 : k % 4) : 2 - (k % 3);
            if (idx >= static_cast<int>(chord.size())) idx = 0;
            int n = chord[static_cast<size_t>(idx)] + 12 * song.leadOctave + (k >= 12 && pattern == 2 ? 12 : 0);
            Tone lead = tone(song.drums ? Shape::Square : Shape::Triangle, noteHz(n), 0, beat * 0.4, song.drums ? 0.12 : 0.16);
            lead.duty = 0.25;
            lead.decay = beat * 0.2;
            lead.cutoff0 = 4000;
            render(s, t0 + k * beat / 4, lead);
        }
        if (!song.drums) continue;
        // A kick on every beat, a snare on beats 2 and 4, and two hats per beat. Every snare and
        // hat gets its own seed from the bar and position, so no two hits repeat the same noise.
        for (int q = 0; q < 4; ++q) {
            Tone kick = tone(Shape::Sine, 150, 42, 0.22, 0.7);
            kick.decay = 0.09;
            render(s, t0 + q * beat, kick);
            if (q % 2 == 1) {
                Tone snare = noise(0.2, 0.35, 5000, 1500, song.seed + static_cast<uint32_t>(b * 4 + q));
                snare.decay = 0.06;
                render(s, t0 + q * beat, snare);
            }
            for (int h = 0; h < 2; ++h) {
                Tone hat = noise(0.05, 0.12, 9000, 0, song.seed * 3 + static_cast<uint32_t>(b * 8 + q * 2 + h));
                hat.decay = 0.015;
                render(s, t0 + q * beat + h * beat / 2, hat);
            }
        }
    }
    // The echo repeats at three quarters of a beat, which fits the rhythm at any tempo.
    echo(s, beat * 0.75, 0.3, 0.25);
    return s;
}

void music(const Writer& w) {
    // Match music: 12 bars at 120 beats a minute, 24 seconds, A minor, driving.
    const std::vector<std::vector<int>> am = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    // Song fields in order: bpm, bars, chords, drums, lead octave, seed.
    w("music/gridrunner.wav", compose({120, 12, am, true, 1, 5}), 0.8f);
    w("Sounds/Drones/arenahum.wav", drone(8.0, {55, 110.5, 165, 220.25}, 0.5, 91, 400), 0.6f);
    // Menu music: two calmer loops.
    const std::vector<std::vector<int>> menuA = {{50, 57, 62, 65}, {46, 53, 58, 62}, {48, 55, 60, 64}, {45, 52, 57, 61}};
    const std::vector<std::vector<int>> menuB = {{52, 59, 64, 67}, {48, 55, 60, 64}, {43, 50, 55, 59}, {50, 57, 62, 66}};
    // 8 bars at 96 bpm gives a 20-second loop. The 104 bpm version is about 18.5 seconds.
    w("Sounds/menu/menu1_a.wav", compose({96, 8, menuA, false, 1, 7}), 0.7f);
    w("Sounds/menu/menu1_b.wav", compose({104, 8, menuB, true, 1, 9}), 0.7f);
    w("Sounds/menu/drones/menuhum.wav", drone(6.0, {73.4, 110, 146.8}, 0.5, 93, 700), 0.5f);
}

// ---- menu interface ----

void menu(const Writer& w) {
    const std::string d = "Sounds/menu/";
    {
        Signal s(0.08);
        render(s, 0, noise(0.02, 0.6, 6000, 0, 101));
        Tone t = tone(Shape::Sine, 2000, 1200, 0.06, 0.5);
        t.decay = 0.015;
        render(s, 0, t);
        w(d + "click.wav", s, 0.7f);
    }
    {
        Signal s(0.35);
        arpeggio(s, 0, {76, 83}, 0.09, Shape::Triangle, 0.5, 0.1);
        w(d + "yes.wav", s, 0.7f);
    }
    {
        Signal s(0.35);
        arpeggio(s, 0, {67, 60}, 0.1, Shape::Square, 0.4, 0.1);
        w(d + "no.wav", s, 0.7f);
    }
    {
        Signal s(0.04);
        render(s, 0, noise(0.03, 0.5, 8000, 2000, 111));
        w(d + "type.wav", s, 0.5f);
    }
    {
        Signal s(0.07);
        Tone t = tone(Shape::Triangle, 900, 1100, 0.06, 0.4);
        t.decay = 0.02;
        render(s, 0, t);
        w(d + "scroll.wav", s, 0.5f);
    }
    {
        Signal s(0.12);
        render(s, 0, noise(0.015, 0.5, 7000, 0, 121));
        Tone t = tone(Shape::Square, 1500, 0, 0.08, 0.3);
        t.decay = 0.02;
        render(s, 0.01, t);
        w(d + "check.wav", s, 0.6f);
    }
    {
        Signal s(0.09);
        Tone t = tone(Shape::Sine, 1400, 1700, 0.08, 0.3);
        t.attack = 0.01;
        t.decay = 0.03;
        render(s, 0, t);
        w(d + "hover.wav", s, 0.35f);
    }
    {
        Signal s(0.8);
        render(s, 0, noise(0.5, 0.5, 400, 5000, 131));
        arpeggio(s, 0.3, {72, 79, 84}, 0.06, Shape::Sine, 0.4, 0.2);
        w(d + "menuAppearD.wav", s, 0.6f);
    }
    {
        Signal s(0.6);
        render(s, 0, noise(0.5, 0.5, 5000, 300, 141));
        arpeggio(s, 0, {84, 79, 72}, 0.05, Shape::Sine, 0.3, 0.1);
        w(d + "menuCloseD.wav", s, 0.6f);
    }
    // Three short message jingles, written as msg1 to msg3 in list order.
    const std::vector<std::vector<int>> msgs = {{72, 76}, {79, 74, 79}, {64, 67, 72}};
    for (size_t k = 0; k < msgs.size(); ++k) {
        Signal s(0.6);
        arpeggio(s, 0, msgs[k], 0.1, Shape::Sine, 0.5, 0.18);
        echo(s, 0.12, 0.3, 0.3);
        w(d + "msg" + std::to_string(k + 1) + ".wav", s, 0.6f);
    }
}

void scoreBoard(const Writer& w) {
    {
        Signal s(0.06);
        Tone t = tone(Shape::Square, noteHz(91), 0, 0.05, 0.3);
        t.decay = 0.015;
        render(s, 0, t);
        w("Sounds/FinalScoreBoard/count.wav", s, 0.5f);
    }
    {
        Signal s(1.0);
        arpeggio(s, 0, {79, 84, 88, 91}, 0.05, Shape::Sine, 0.45, 0.35);
        echo(s, 0.14, 0.4, 0.5);
        w("Sounds/FinalScoreBoard/bonus_mark.wav", s, 0.7f);
    }
}

}  // namespace

void makeSounds(const OutputFolder& out) {
    // A single writer serves every group, and each group writes its files in the order shown.
    const Writer w{out};
    powerUps(w);
    riding(w);
    music(w);
    menu(w);
    scoreBoard(w);
}

}  // namespace kelvo::content
