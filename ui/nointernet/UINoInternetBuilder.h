#pragma once
class Transform;
class UINoInternet;

// The popup panel (inactive) under the canvas.
UINoInternet* BuildUINoInternet(Transform* canvas);
