/*
 * Builds keyframed tracks through chainable helpers and derives a clip's length from them.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

float AnimationClip::length() const {
    float len = 0;
    // Only the last key of a track is read, so keys must be in time order. Tracks ending at 0.5
    // and 1.2 give 1.2; no keys give 0.
    for (auto& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

AnimationClip& AnimationClip::Vector(std::string path, AnimProperty property, std::vector<std::pair<float, Vec3>> keys) {
    AnimationTrack t{std::move(path), property, false, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, v, {}});
    tracks.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Scalar(std::string path, AnimProperty property, std::vector<std::pair<float, float>> keys) {
    // Activity is stepped, so it flips exactly at its key; blending 0 to 1 would cross 0.5 halfway
    // there.
    AnimationTrack t{std::move(path), property, property == AnimProperty::Active, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, Vec3{v, 0, 0}, {}});
    tracks.push_back(std::move(t));
    return *this;
}

AnimationClip& AnimationClip::Sprites(std::string path, std::vector<std::pair<float, std::string>> keys) {
    AnimationTrack t{std::move(path), AnimProperty::Sprite, true, {}};
    for (auto& [time, name] : keys) t.keys.push_back({time, {}, name});
    tracks.push_back(std::move(t));
    return *this;
}
