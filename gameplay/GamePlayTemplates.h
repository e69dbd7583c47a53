#pragma once
// Object templates of the gameplay scene by the names the catalogue's art table gives them: the
// racket models ("PlayerRacket_wood" …) and the miss bursts ("burst_classic" …).
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace GamePlayTemplates {
// nullptr for a name nobody registered.
const Prefab* Find(std::string_view name);
void Register(std::string name, Prefab prefab);
// The game's racket templates and burst effects (idempotent).
void RegisterAll();
}  // namespace GamePlayTemplates

// Defined beside their builders.
void RegisterRacketTemplates();
void RegisterBurstTemplates();
