#pragma once
// Plays named states on an object: SetTrigger("In") enters state "In" at once. A state is either
// an AnimationClip (evaluated every frame on game time) or a callback the owner registers (it
// starts its own tweens). A clip that ends holds its last frame or enters its `next` state.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/UIEvent.h"

class Animator final : public Component {
public:
    std::string defaultState;  // entered at Start when set
    float speed = 1;

    void AddClip(AnimationClip clip);
    void AddState(std::string name, std::function<void(Animator&)> onEnter);
    bool HasState(const std::string& name) const;

    // Enters the state named by the trigger (a missing one is reported once and ignored).
    void SetTrigger(const std::string& name);
    void Play(const std::string& name) { SetTrigger(name); }

    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return playing_; }
    float stateTime() const { return time_; }

    UIEvent<const std::string&> onStateFinished;  // a non-looping clip reached its end

    void Start() override;
    void Update() override;

private:
    struct State {
        AnimationClip clip;
        std::function<void(Animator&)> onEnter;
        bool isClip = false;
    };
    void Enter(const std::string& name);
    void Apply(const AnimationClip& clip, float t);

    std::map<std::string, State> states_;
    std::map<std::string, bool> warned_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};
