#pragma once
// The unlock offer popup of the gameplay scene, closed.
class Transform;
class UIOffer;

UIOffer* BuildUIOffer(Transform* canvas);
