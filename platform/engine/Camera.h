#pragma once
// The orthographic camera. It sees orthographicSize world units above and below its position
// and aspect × orthographicSize to each side. Screen points are pixels of the screen (origin
// bottom-left, y up; 1080x1920 unless SetScreenSize says otherwise), the space Input reports;
// a screen point's z is its distance in front of the camera. Rotation is not applied.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::black();

    // Width over height of the screen.
    float aspect() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ScreenToWorldPoint(screen, screenSize()); }
    Vec3 WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, screenSize()); }
    Vec3 ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const;
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;

    // The first active, enabled camera tagged "MainCamera"; failing that, the first active one.
    static Camera* main();

    static Vec2 screenSize();
    static void SetScreenSize(Vec2 pixels);
};
