#pragma once
// Tiny deterministic synthesis kit: every clip is a sum of enveloped voices written into a
// buffer. Noise comes from a fixed LCG so every build writes the same bytes.
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

double MidiToHz(double note);

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(int32_t(state_)) / 2147483648.0f;
    }

private:
    uint32_t state_;
};

// A buffer that can wrap: with wrap on, anything written past the end lands at the start, so a
// looping piece has no seam (the tails of the last notes ring into the first bar).
class Track {
public:
    Track(double seconds, bool wrap);
    void Add(int64_t index, float value);
    int64_t size() const { return int64_t(samples_.size()); }
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
    bool wrap_;
};

struct Voice {
    double hz = 440;
    double seconds = 0.5;     // length of the sound, release included
    double attack = 0.005;
    double decay = 4.0;       // exponential decay rate per second (0: none)
    double release = 0.05;    // fade at the end
    double gain = 0.5;
    double glideTo = 0;       // pitch at the end of the note, 0: no glide
    double glideTime = 0.05;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    // partial amplitudes: 1st = fundamental, 2nd = octave, ...
    std::vector<double> partials{1.0};
};

void AddVoice(Track& track, double start, const Voice& v);
// Band-limited-ish noise burst (one-pole low-pass at cutoffHz), exponential decay.
void AddNoise(Track& track, double start, double seconds, double decay, double gain, double cutoffHz,
              bool highpass, uint32_t seed);
// Circular feedback delay (echo) in place, mixed at wet.
void Echo(Track& track, double delaySeconds, double feedback, double wet, bool wrap);
// One-pole low-pass over the whole track.
void LowPass(Track& track, double cutoffHz);
// Linear fade to silence over the last seconds (one-shots end exactly at zero).
void FadeOut(Track& track, double seconds);
// Soft clip and scale so the loudest sample sits at peak.
void Master(Track& track, double peak);

}  // namespace sfx
