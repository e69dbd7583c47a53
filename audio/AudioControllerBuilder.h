#pragma once
// The scene's audio controller: the controller object with its three channels and every clip the
// game ships. The music channel loops "BGM1" and starts with the scene (through the controller,
// so the music switch holds).
class GameObject;
class Transform;

GameObject* BuildAudioController(Transform* parent);
