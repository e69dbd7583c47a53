#pragma once
// 2D affine transform used to place UI rectangles in canvas space (x right, y up, origin at the
// canvas' lower-left corner, units are reference pixels).
#include <cmath>

#include "platform/engine/Math.h"

struct Affine2 {
    // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 RotateDegrees(float deg) {
        float r = deg * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine2 TRS(Vec2 t, float deg, Vec2 s) {
        Affine2 m = Translate(t) * RotateDegrees(deg) * Scale(s);
        return m;
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    // A collapsed transform (scale 0) has no inverse; callers treat it as "hits nothing".
    bool TryInverse(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float id = 1.f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
    // Decomposition for drawing (rotation and per-axis scale; skew is not representable).
    float RotationDegrees() const { return std::atan2(b, a) / Mathf::Deg2Rad; }
    Vec2 ScaleXY() const {
        float sx = std::sqrt(a * a + b * b);
        float sy = sx > 0 ? Determinant() / sx : std::sqrt(c * c + d * d);
        return {sx, sy};
    }
};
