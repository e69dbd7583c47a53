#pragma once
// The orthographic camera. It keeps a frame in view: orthographicSize world units above and below
// its position and aspect × orthographicSize to each side, the design canvas's shape. A screen of
// another shape shows that frame whole, centred, and more world beyond it: a taller screen sees
// the same width and more height, a wider one the same height and more width. Screen points are
// those of Screen (origin bottom-left, y up; 1080x1920 at 9:16), the space Input reports; a screen
// point's z is its distance in front of the camera. Rotation is not applied.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::black();

    // Width over height of the frame kept in view (the design canvas's).
    float aspect() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ScreenToWorldPoint(screen, screenSize()); }
    Vec3 WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, screenSize()); }
    Vec3 ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const;
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;

    // The first active, enabled camera tagged "MainCamera"; failing that, the first active one.
    static Camera* main();

    static Vec2 screenSize();
    static void SetScreenSize(Vec2 pixels);

private:
    static float AspectFor(Vec2 screenSize);
    // World units seen from the centre to the right and top edges of a screen of that size.
    Vec2 HalfExtents(Vec2 screenSize) const;
};
