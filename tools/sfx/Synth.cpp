/*
 * Builds sounds by adding voices and noise bursts into a track, then reshapes the whole buffer in
 * place. The generators turn seconds into sample indices and write through Track::Add, which alone
 * decides what happens past the end. Echo, filter, fade and levelling work on the finished sum, so
 * they belong after the last voice, and Echo must be told separately whether the track loops.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880. Fractions are allowed.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Track::Track(double seconds, bool wrap) : samples_(size_t(std::llround(seconds * kRate)), 0.0f), wrap_(wrap) {}

// Adds to what is already there. An index before the start is dropped even on a wrapping track.
void Track::Add(int64_t index, float value) {
    const int64_t n = size();
    if (index < 0) return;
    if (index >= n) {
        if (!wrap_) return;
        index %= n;
    }
    samples_[size_t(index)] += value;
}

void AddVoice(Track& track, double start, const Voice& v) {
    const int64_t first = std::llround(start * kRate);
    const int64_t count = std::llround(v.seconds * kRate);
    // Counted in cycles and summed sample by sample, so the wave stays continuous while glide or
    // vibrato changes the pitch.
    double phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double hz = v.hz;
        if (v.glideTo > 0) {
            // The glide is even in pitch, not in Hz: from 120 to 45 it passes about 73.5 halfway.
            // After glideTime it holds the target.
            const double k = std::min(1.0, t / v.glideTime);
            hz = v.hz * std::pow(v.glideTo / v.hz, k);
        }
        if (v.vibratoDepth > 0) hz *= std::pow(2.0, v.vibratoDepth * std::sin(2 * kPi * v.vibratoHz * t) / 12.0);
        phase += hz / kRate;
        double s = 0;
        for (size_t p = 0; p < v.partials.size(); ++p) s += v.partials[p] * std::sin(2 * kPi * phase * double(p + 1));
        double env = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
        if (v.decay > 0) env *= std::exp(-v.decay * t);
        const double left = v.seconds - t;
        // The release scales whatever the decay has left, so the level does not jump. A release of
        // 0 never gets here, which avoids dividing by zero.
        if (left < v.release) env *= std::max(0.0, left / v.release);
        track.Add(first + i, float(s * env * v.gain));
    }
}

void AddNoise(Track& track, double start, double seconds, double decay, double gain, double cutoffHz,
              bool highpass, uint32_t seed) {
    Noise noise(seed);
    const int64_t first = std::llround(start * kRate);
    const int64_t count = std::llround(seconds * kRate);
    const double a = 1.0 - std::exp(-2 * kPi * cutoffHz / kRate);
    double low = 0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double x = noise.Next();
        low += a * (x - low);
        // The high-pass is the input minus its low-passed part.
        const double s = highpass ? x - low : low;
        // A 1 ms rise here and a 10 ms fall below keep the burst from clicking at its edges.
        double env = std::exp(-decay * t) * std::min(1.0, t / 0.001);
        const double left = seconds - t;
        if (left < 0.01) env *= left / 0.01;
        track.Add(first + i, float(s * env * gain));
    }
}

void Echo(Track& track, double delaySeconds, double feedback, double wet, bool wrap) {
    auto& s = track.samples();
    const int64_t n = int64_t(s.size());
    const int64_t d = std::llround(delaySeconds * kRate);
    // A delay that rounds to zero samples, or is as long as the track, leaves it unchanged.
    if (d <= 0 || d >= n) return;
    // The repeats are kept apart until the end, so both passes read the dry signal and the second
    // overwrites the first.
    std::vector<float> echo(s.size(), 0.0f);
    // two passes round the loop settle the circular feedback
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int64_t i = 0; i < n; ++i) {
            int64_t j = i - d;
            float prev = 0;
            if (j >= 0) prev = s[size_t(j)] + float(feedback) * echo[size_t(j)];
            else if (wrap) prev = s[size_t(j + n)] + float(feedback) * echo[size_t(j + n)];
            echo[size_t(i)] = prev;
        }
    }
    // With feedback 0.3 and wet 0.3, successive repeats come in at 0.3, 0.09 and 0.027.
    for (int64_t i = 0; i < n; ++i) s[size_t(i)] += float(wet) * echo[size_t(i)];
}

void LowPass(Track& track, double cutoffHz) {
    const double a = 1.0 - std::exp(-2 * kPi * cutoffHz / kRate);
    // A warm-up pass first: a looping track then filters across its seam, and a one-shot
    // (silent at its end) starts from rest as before.
    double y = 0;
    for (float x : track.samples()) y += a * (x - y);
    for (float& x : track.samples()) {
        y += a * (x - y);
        x = float(y);
    }
}

void FadeOut(Track& track, double seconds) {
    auto& s = track.samples();
    const int64_t n = int64_t(s.size());
    const int64_t m = std::min<int64_t>(n, std::llround(seconds * kRate));
    // Counts back from the end: the last sample is multiplied by 0, and earlier ones rise towards
    // full level.
    for (int64_t i = 0; i < m; ++i) s[size_t(n - 1 - i)] *= float(i) / float(m);
}

void Master(Track& track, double peak) {
    auto& s = track.samples();
    float maxAbs = 0;
    for (float& x : s) {
        // Bends peaks smoothly below 1: 0.5 becomes about 0.46 and 2 about 0.96.
        x = float(std::tanh(x));
        maxAbs = std::max(maxAbs, std::fabs(x));
    }
    // A silent track has no peak to divide by and stays silent.
    if (maxAbs <= 0) return;
    const float k = float(peak) / maxAbs;
    for (float& x : s) x *= k;
}

}  // namespace sfx
