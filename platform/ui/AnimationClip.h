#pragma once
// A small authored animation: keyframed tracks of transform, alpha, activity or sprite of the
// animated object or of its children (found by path, "Body/Arm"). Values between keys are
// interpolated linearly (or held, for Step tracks and for sprites and activity).
#include <string>
#include <vector>

#include "platform/engine/Math.h"

enum class AnimProperty {
    LocalPosition,   // Vec3
    LocalScale,      // Vec3
    LocalRotationZ,  // value.x, degrees
    Alpha,           // value.x: a Graphic's or SpriteRenderer's colour alpha, else a CanvasGroup's
    Active,          // value.x > 0.5
    Sprite,          // sprite names of a SpriteRenderer (world) or an Image (UI)
};

struct Keyframe {
    float time = 0;
    Vec3 value;
    std::string sprite;  // Sprite tracks
};

struct AnimationTrack {
    std::string path;  // "" = the animator's own object
    AnimProperty property = AnimProperty::LocalPosition;
    bool step = false; // hold each key's value until the next one
    std::vector<Keyframe> keys;  // in time order
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::string next;  // state entered when a non-looping clip ends ("" = hold the last frame)
    std::vector<AnimationTrack> tracks;

    float length() const;

    // Builder helpers.
    static AnimationClip Named(std::string name, bool loop = false) {
        AnimationClip c;
        c.name = std::move(name);
        c.loop = loop;
        return c;
    }
    AnimationClip& Vector(std::string path, AnimProperty property, std::vector<std::pair<float, Vec3>> keys);
    AnimationClip& Scalar(std::string path, AnimProperty property, std::vector<std::pair<float, float>> keys);
    AnimationClip& Sprites(std::string path, std::vector<std::pair<float, std::string>> keys);
    AnimationClip& Then(std::string state) { next = std::move(state); return *this; }
};
