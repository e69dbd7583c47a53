#pragma once
class Transform;
class UIGamePlay;

// The HUD panel under the canvas: three boards, the prompt, the result banner and the fader.
UIGamePlay* BuildUIGamePlay(Transform* canvas);
