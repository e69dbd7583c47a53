#pragma once
// The debug panel of the gameplay scene, closed.
class Transform;
class UICheat;

UICheat* BuildUICheat(Transform* canvas);
