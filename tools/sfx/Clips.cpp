#include "Clips.h"

#include "Synth.h"

namespace sfx {
namespace {

// A one-shot's last step: level it, then fade so it ends exactly at zero.
std::vector<float> Finish(Track& t, double peak) {
    Master(t, peak);
    FadeOut(t, 0.02);
    return std::move(t.samples());
}

}  // namespace

std::vector<float> HitFar() {
    // the cat's serve, heard across the court: soft, dull, a little room
    Track t(0.35, false);
    Voice v;
    v.hz = 620;
    v.glideTo = 380;
    v.glideTime = 0.04;
    v.seconds = 0.09;
    v.decay = 45;
    v.gain = 0.5;
    v.partials = {1.0, 0.25};
    AddVoice(t, 0.0, v);
    AddNoise(t, 0.0, 0.04, 90, 0.35, 1800, false, 11);
    LowPass(t, 2500);
    Echo(t, 0.07, 0.3, 0.25, false);
    return Finish(t, 0.45);
}

std::vector<float> HitNear() {
    // the player's return: crisp string snap with a bright click on top
    Track t(0.25, false);
    Voice v;
    v.hz = 980;
    v.glideTo = 520;
    v.glideTime = 0.03;
    v.seconds = 0.12;
    v.decay = 32;
    v.gain = 0.6;
    v.partials = {1.0, 0.35, 0.12};
    AddVoice(t, 0.0, v);
    AddNoise(t, 0.0, 0.025, 160, 0.6, 2500, true, 23);
    AddNoise(t, 0.0, 0.06, 60, 0.25, 3000, false, 29);
    return Finish(t, 0.85);
}

std::vector<float> LoseJingle() {
    // three falling notes and a sagging last one
    Track t(1.5, false);
    const double notes[] = {67, 64, 60};
    for (int i = 0; i < 3; ++i) {
        Voice v;
        v.hz = MidiToHz(notes[i]);
        v.seconds = 0.24;
        v.decay = 5;
        v.gain = 0.35;
        v.partials = {1.0, 0.0, 0.33, 0.0, 0.2};  // hollow, square-ish
        AddVoice(t, i * 0.2, v);
    }
    Voice last;
    last.hz = MidiToHz(59);
    last.glideTo = MidiToHz(55);
    last.glideTime = 0.6;
    last.seconds = 0.8;
    last.decay = 2.5;
    last.gain = 0.38;
    last.vibratoHz = 6;
    last.vibratoDepth = 0.3;
    last.partials = {1.0, 0.0, 0.33, 0.0, 0.2};
    AddVoice(t, 0.6, last);
    LowPass(t, 3000);
    Echo(t, 0.12, 0.25, 0.2, false);
    return Finish(t, 0.7);
}

std::vector<float> Win() {
    // a quick rising arpeggio that lands on a ringing chord with a sparkle
    Track t(1.6, false);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Voice v;
        v.hz = MidiToHz(notes[i]);
        v.seconds = i == 3 ? 1.0 : 0.3;
        v.decay = i == 3 ? 3 : 7;
        v.gain = 0.3;
        v.partials = {1.0, 0.5, 0.0, 0.2};  // bell-ish
        AddVoice(t, i * 0.09, v);
    }
    for (double n : {72.0, 76.0, 79.0}) {
        Voice pad;
        pad.hz = MidiToHz(n);
        pad.attack = 0.02;
        pad.seconds = 1.1;
        pad.decay = 2.5;
        pad.gain = 0.15;
        pad.partials = {1.0, 0.3};
        AddVoice(t, 0.27, pad);
    }
    for (int i = 0; i < 5; ++i) {
        Voice s;
        s.hz = MidiToHz(96 + (i % 3) * 3);
        s.seconds = 0.12;
        s.decay = 30;
        s.gain = 0.08;
        AddVoice(t, 0.3 + i * 0.07, s);
    }
    Echo(t, 0.15, 0.3, 0.2, false);
    return Finish(t, 0.8);
}

}  // namespace sfx
