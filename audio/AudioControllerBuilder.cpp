/*
 * Builds one controller object with three child audio sources, then hands the sources and the
 * loaded clips to the controller. The rush and music sources loop; the music source also gets its
 * clip here, ahead of the scene's start.
 */
#include "audio/AudioControllerBuilder.h"

#include "audio/AudioController.h"
#include "platform/engine/GameObject.h"

namespace {

AudioSource* AddChannel(Transform* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<AudioSource>();
}

}  // namespace

GameObject* BuildAudioController(Transform* parent) {
    GameObject* root = GameObject::Create("AudioController", parent);
    // Added before the channels so it starts first and can take over the music's own start.
    auto* controller = root->AddComponent<AudioController>();

    AudioSource* rush = AddChannel(root->transform(), "RushAudio");
    rush->loop = true;
    AudioSource* sfx = AddChannel(root->transform(), "SFXAudio");
    AudioSource* music = AddChannel(root->transform(), "Music");
    music->loop = true;
    music->clip = AudioClip::Load(SoundName::BG1);
    music->playOnAwake = true;

    controller->pRushAudio = rush;
    controller->pSFXAudio = sfx;
    controller->pMusic = music;
    // BG1 is listed as well as set on the music source, because GetAudioClip looks names up in
    // this list.
    for (const char* name : {SoundName::HitFar, SoundName::HitNear, SoundName::LoseJingle, SoundName::Win, SoundName::BG1})
        if (auto clip = AudioClip::Load(name)) controller->ListAudio.push_back(clip);  // a missing file has warned
    return root;
}
