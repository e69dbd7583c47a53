/*
 * Converts between screen pixels and world units for an orthographic view, and picks the camera in
 * use. Both conversions pass through a -1 to 1 range across the screen, scaled by HalfExtents, so
 * they undo each other for a screen with positive sides and a non-zero orthographicSize. The
 * screen size itself lives in Screen.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/engine/Screen.h"

#include <cmath>

Vec2 Camera::screenSize() { return Screen::size(); }

void Camera::SetScreenSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0)
        Screen::SetSize(static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)));
}

float Camera::AspectFor(Vec2 size) { return size.y > 0 ? size.x / size.y : 1.f; }

float Camera::aspect() const { return Screen::kDesignSize.x / Screen::kDesignSize.y; }

Vec2 Camera::HalfExtents(Vec2 size) const {
    const float screen = AspectFor(size);
    // Taller than the frame: the frame's width fills the screen's, the height grows with it.
    const float halfH = screen > 0 && screen < aspect() ? orthographicSize * (aspect() / screen) : orthographicSize;
    // With a 9:16 frame and orthographicSize 5, a 1080x2400 screen has ratio 0.45, so halfH is 5 *
    // 0.5625 / 0.45 = 6.25 and halfW stays 2.8125.
    return {halfH * screen, halfH};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, Vec2 size) const {
    const Vec3 cam = transform()->position();
    const Vec2 half = HalfExtents(size);
    const float halfH = half.y, halfW = half.x;
    // Pixel 0 maps to -1 and the far edge to 1; a zero-sized screen gives the camera's centre
    // instead of dividing by zero.
    const float nx = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
    const float ny = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
    return {cam.x + nx * halfW, cam.y + ny * halfH, cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 size) const {
    const Vec3 cam = transform()->position();
    const Vec2 half = HalfExtents(size);
    const float halfH = half.y, halfW = half.x;
    const float nx = halfW != 0 ? (world.x - cam.x) / halfW : 0;
    const float ny = halfH != 0 ? (world.y - cam.y) / halfH : 0;
    return {(nx + 1) / 2 * size.x, (ny + 1) / 2 * size.y, world.z - cam.z};
}

// Searches afresh on each call; null when no camera is active and enabled.
Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (auto& go : AllGameObjects()) {
        if (!go->IsAlive() || !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (!cam || !cam->isActiveAndEnabled()) continue;
            if (go->CompareTag("MainCamera")) return cam;
            if (!fallback) fallback = cam;
        }
    }
    return fallback;
}
