/*
 * Keeps named states in a map and plays one at a time. SetTrigger checks the name and hands over
 * to Enter, which either shows a clip's first frame or runs the state's callback. Update then
 * advances the clip, and Apply writes the sampled tracks to the object and its children. When a
 * clip ends, its listeners run first and may choose another state before the clip's own `next` is
 * followed.
 */
#include "platform/ui/Animator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace {

// Index of the last key at or before t (0 when t is before the first).
size_t KeyAt(const std::vector<Keyframe>& keys, float t) {
    // Keys at 0, 1 and 2 with t = 1.5 give 1. An empty list also gives 0, so callers must rule it
    // out before indexing.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

Vec3 Sample(const AnimationTrack& track, float t) {
    const auto& k = track.keys;
    size_t i = KeyAt(k, t);
    // Times before the first key or from the last key onwards take that key's value, so nothing is
    // extrapolated.
    if (track.step || i + 1 >= k.size() || t <= k[i].time) return k[i].value;
    float span = k[i + 1].time - k[i].time;
    // Keys at 1 and 3 with t = 1.5 give u = 0.25.
    float u = span > 0 ? (t - k[i].time) / span : 1;
    return Lerp(k[i].value, k[i + 1].value, Mathf::Clamp01(u));
}

}  // namespace

void Animator::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    State s;
    s.clip = std::move(clip);
    s.isClip = true;
    // Adding a state under a name already in use replaces the earlier one.
    states_[name] = std::move(s);
}

void Animator::AddState(std::string name, std::function<void(Animator&)> onEnter) {
    State s;
    s.onEnter = std::move(onEnter);
    states_[std::move(name)] = std::move(s);
}

bool Animator::HasState(const std::string& name) const { return states_.count(name) > 0; }

void Animator::SetTrigger(const std::string& name) {
    if (!HasState(name)) {
        if (!warned_[name]) {
            warned_[name] = true;
            Debug::LogWarning("Animator on '" + gameObject()->name + "' has no state \"" + name + "\"");
        }
        return;
    }
    Enter(name);
}

void Animator::Enter(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) return;
    // All fields are set before the callback runs and none after it, so a callback that triggers
    // another state leaves that state current.
    current_ = name;
    time_ = 0;
    playing_ = it->second.isClip;
    if (it->second.isClip) {
        // Shows the first frame at once instead of waiting for the next Update.
        Apply(it->second.clip, 0);
    } else if (it->second.onEnter) {
        auto fn = it->second.onEnter;  // the callback may add states
        fn(*this);
    }
}

void Animator::Start() {
    // A state triggered before Start is kept; the default does not override it.
    if (!defaultState.empty() && current_.empty()) SetTrigger(defaultState);
}

void Animator::Update() {
    if (!playing_) return;
    auto it = states_.find(current_);
    if (it == states_.end() || !it->second.isClip) {
        playing_ = false;
        return;
    }
    const AnimationClip& clip = it->second.clip;
    float len = clip.length();
    time_ += Time::deltaTime() * speed;
    // A length of 0 must not reach the loop below, which would subtract nothing forever. With
    // length 1, a time of 2.3 wraps to 0.3.
    if (clip.loop && len > 0) {
        while (time_ > len) time_ -= len;
        Apply(clip, time_);
        return;
    }
    if (time_ < len) {
        Apply(clip, time_);
        return;
    }
    // Sampling at exactly len lands on the final keys even when the frame overshot them.
    Apply(clip, len);
    playing_ = false;
    std::string finished = current_;
    std::string next = clip.next;  // `clip` may go away in the handlers
    onStateFinished.Invoke(finished);
    // A listener may have restarted this same state; the name then still matches, but playing_ is
    // true again and `next` must not cut it short.
    if (!next.empty() && current_ == finished && !playing_) Enter(next);
}

void Animator::Apply(const AnimationClip& clip, float t) {
    for (const auto& track : clip.tracks) {
        if (track.keys.empty()) continue;
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!target) continue;
        GameObject* go = target->gameObject();
        switch (track.property) {
        case AnimProperty::LocalPosition: target->localPosition = Sample(track, t); break;
        case AnimProperty::LocalScale: target->localScale = Sample(track, t); break;
        case AnimProperty::LocalRotationZ: target->localEulerAngles.z = Sample(track, t).x; break;
        case AnimProperty::Alpha: {
            float a = Sample(track, t).x;
            if (auto* g = go->GetComponent<Graphic>()) g->SetAlpha(a);
            else if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color.a = a;
            else if (auto* cg = go->GetComponent<CanvasGroup>()) cg->alpha = a;
            break;
        }
        case AnimProperty::Active: {
            bool on = Sample(track, t).x > 0.5f;
            // SetActive is called only on a change, not on every frame of the clip.
            if (go->activeSelf() != on) go->SetActive(on);
            break;
        }
        case AnimProperty::Sprite: {
            const std::string& name = track.keys[KeyAt(track.keys, t)].sprite;
            if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->sprite = name;
            else if (auto* img = go->GetComponent<Image>()) img->sprite = name;
            break;
        }
        }
    }
}
