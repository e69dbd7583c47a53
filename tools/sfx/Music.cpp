// BGM1: a light, bouncy loop. 12 bars at 120 bpm over C major; every layer is written into one
// wrapping track, so note tails and echoes cross from the last bar into the first and the loop
// point cannot be heard.
#include <cstddef>

#include "Clips.h"
#include "Synth.h"

namespace sfx {
namespace {

// Seconds per beat. Positions and melody lengths scale with it, but the lengths in Keys, Bass and
// Drums are in plain seconds and do not.
constexpr double kBeat = 0.5;
constexpr int kBars = 12;

// All values are MIDI note numbers. Keys plays the three notes together, while Bass adds semitone
// offsets to the bass note.
struct Chord {
    int bass;
    int notes[3];
};

// C Am F G | C Em F G | Am F Dm G
constexpr Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {43, {55, 59, 62}},
};

// The bar and the beat within it both count from zero; beats is the length, in beats.
struct Note {
    int bar;
    double beat;
    int midi;
    double beats;
};

// The notes of each bar fill its four beats without gaps or overlaps. A new bar needs an entry in
// kChords and a matching kBars too.
constexpr Note kMelody[] = {
    {0, 0, 76, 1}, {0, 1, 79, .5}, {0, 1.5, 76, .5}, {0, 2, 74, .5}, {0, 2.5, 72, 1.5},
    {1, 0, 69, .5}, {1, .5, 72, .5}, {1, 1, 76, 1}, {1, 2, 74, .5}, {1, 2.5, 72, .5}, {1, 3, 69, 1},
    {2, 0, 69, .5}, {2, .5, 72, .5}, {2, 1, 77, 1}, {2, 2, 76, .5}, {2, 2.5, 77, .5}, {2, 3, 81, 1},
    {3, 0, 79, 1.5}, {3, 1.5, 77, .5}, {3, 2, 74, 1}, {3, 3, 71, 1},
    {4, 0, 76, .5}, {4, .5, 79, .5}, {4, 1, 84, 1}, {4, 2, 83, .5}, {4, 2.5, 79, .5}, {4, 3, 76, 1},
    {5, 0, 79, 1}, {5, 1, 83, .5}, {5, 1.5, 79, .5}, {5, 2, 76, 2},
    {6, 0, 77, .5}, {6, .5, 81, .5}, {6, 1, 84, 1}, {6, 2, 81, .5}, {6, 2.5, 77, .5}, {6, 3, 72, 1},
    {7, 0, 74, .5}, {7, .5, 79, .5}, {7, 1, 83, 1}, {7, 2, 81, .5}, {7, 2.5, 79, 1.5},
    {8, 0, 84, 1}, {8, 1, 83, .5}, {8, 1.5, 81, .5}, {8, 2, 76, 1}, {8, 3, 81, 1},
    {9, 0, 81, .5}, {9, .5, 79, .5}, {9, 1, 77, 1}, {9, 2, 72, 1}, {9, 3, 77, 1},
    {10, 0, 74, .5}, {10, .5, 77, .5}, {10, 1, 81, 1}, {10, 2, 79, .5}, {10, 2.5, 77, .5}, {10, 3, 74, 1},
    {11, 0, 71, 1}, {11, 1, 74, 1}, {11, 2, 79, 1}, {11, 3, 77, .5}, {11, 3.5, 74, .5},
};

// Start time in seconds, with four beats to the bar: bar 11, beat 3.5 is (44 + 3.5) * 0.5 = 23.75.
double At(int bar, double beat) { return (bar * 4 + beat) * kBeat; }

// Each hit is a beat and a length in seconds. The last stab starts at 23.75 s and lasts 0.45 s, so
// its final 0.2 s wraps into the first bar.
void Keys(Track& t) {
    // electric-piano stabs on a light off-beat pattern
    const double hits[][2] = {{0, 0.9}, {1.5, 0.4}, {2, 0.9}, {3.5, 0.45}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (const auto& h : hits) {
            for (int n : kChords[bar].notes) {
                Voice v;
                v.hz = MidiToHz(n);
                v.seconds = h[1];
                v.attack = 0.004;
                v.decay = 3.5;
                v.release = 0.08;
                v.gain = 0.085;
                v.partials = {1.0, 0.45, 0.08, 0.05};
                AddVoice(t, At(bar, h[0]), v);
            }
        }
    }
}

// Each step is a beat, an offset in semitones and a length in seconds. Over a bass note of 48 the
// bar plays 48, 60, 55, 60, 48.
void Bass(Track& t) {
    // root, octave pick-up, fifth, octave, root
    const double steps[][3] = {{0, 0, 0.45}, {1.5, 12, 0.2}, {2, 7, 0.45}, {3, 12, 0.2}, {3.5, 0, 0.22}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (const auto& s : steps) {
            Voice v;
            v.hz = MidiToHz(kChords[bar].bass + s[1]);
            v.seconds = s[2];
            v.attack = 0.006;
            v.decay = 2.5;
            v.release = 0.06;
            v.gain = 0.32;
            v.partials = {1.0, 0.5, 0.15};  // the octave partial keeps it audible on small speakers
            AddVoice(t, At(bar, s[0]), v);
        }
    }
}

void Drums(Track& t) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (double beat : {0.0, 2.0, 2.5}) {
            // The extra kick at beat 2.5 sounds in every second bar, starting with bar 1.
            // Comparing doubles is exact here because 2.5 comes straight from the list.
            if (beat == 2.5 && bar % 2 == 0) continue;
            Voice kick;
            kick.hz = 120;
            kick.glideTo = 45;
            kick.glideTime = 0.09;
            kick.seconds = 0.28;
            kick.decay = 14;
            kick.gain = 0.42;
            AddVoice(t, At(bar, beat), kick);
        }
        // Seeds run from 101 to 147 here and from 500 to 595 below, with no repeats, so no two
        // bursts share the same noise.
        for (double beat : {1.0, 3.0})
            AddNoise(t, At(bar, beat), 0.16, 26, 0.16, 1400, true, uint32_t(100 + bar * 4 + int(beat)));
        for (int i = 0; i < 8; ++i) {
            // Odd steps fall between the beats and are the louder ones.
            const double gain = i % 2 ? 0.07 : 0.045;
            AddNoise(t, At(bar, i * 0.5), 0.05, 85, gain, 7000, true, uint32_t(500 + bar * 8 + i));
        }
    }
}

void Melody(Track& t) {
    for (const Note& n : kMelody) {
        Voice v;
        v.hz = MidiToHz(n.midi);
        // The extra 0.08 s carries a note past the start of the next, so its 0.07 s release
        // overlaps that attack and leaves no gap.
        v.seconds = n.beats * kBeat + 0.08;
        v.attack = 0.008;
        v.decay = 2.2;
        v.release = 0.07;
        v.gain = 0.17;
        v.vibratoHz = 5.5;
        v.vibratoDepth = 0.08;
        v.partials = {1.0, 0.28, 0.1, 0.04};
        AddVoice(t, At(n.bar, n.beat), v);
    }
}

}  // namespace

// The melody has its own track so that the echo repeats it alone and leaves chords, bass and drums
// dry. Both tracks have the same length, which the sample-by-sample sum relies on.
std::vector<float> Bgm1() {
    const double length = kBars * 4 * kBeat;
    Track mix(length, true);
    Track melody(length, true);
    Keys(mix);
    Bass(mix);
    Drums(mix);
    Melody(melody);
    Echo(melody, kBeat * 0.75, 0.3, 0.3, true);  // dotted-eighth echo, round the loop
    for (int64_t i = 0; i < mix.size(); ++i) mix.samples()[std::size_t(i)] += melody.samples()[std::size_t(i)];
    LowPass(mix, 9000);
    // Levelling comes last because the sum and the filter both change the peak. There is no
    // fade-out, as it would leave a dip at the loop point.
    Master(mix, 0.6);
    // samples() returns a reference, so without the move the whole buffer would be copied.
    return std::move(mix.samples());
}

}  // namespace sfx
