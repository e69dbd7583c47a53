#pragma once
// Where things stand on the court, in world units. The camera is orthographic and sees 16 units
// from bottom to top, so one unit is 120 canvas pixels and art drawn at 120 pixels per unit shows
// at its raster size. The court art's far baseline is at y 4.08, the net at -0.14 and the near
// baseline at -7.25.
//
// Depth: the ball starts at the cat's racket 3 units deep (z 3) at 8 % of its sprite's size and
// ends at the player's end in front of the racket plane (z -2 to -6) at 20 %, so the flat court
// reads as depth. The racket's handle follows the finger between y -7 and 0 and its face sits
// two units above the finger, so the finger never hides the ball.
#include "platform/engine/Math.h"

namespace CourtGeometry {
inline constexpr float kPixelsPerUnit = 120;
inline constexpr float kCameraSize = 8;
inline constexpr Vec3 kCameraPosition{0, 0, -10};

inline constexpr Vec2 kCourtSize{9, 16};
inline constexpr Vec3 kCatHome{0, 4.2f, 0};
inline constexpr float kCatScale = 0.7f;
// The cat's hitting point, in the cat's own (scaled) space: right of its head, three units deep.
inline constexpr Vec3 kCatPosLocal{1.0f, 2.25f, 3};
inline constexpr Vec3 kPlayerPos{0, -6.0f, 0};
inline constexpr float kBallHeight = 3;
inline constexpr float kBallSpeed = 1.1f;

// The ball sprite is this big at scale 1; it flies at 0.08 to 0.2 of it.
inline constexpr float kBallSpriteSize = 3.75f;
inline constexpr float kBallColliderRadius = 1.6f;

// Racket art: the handle end is the object's origin, the face centre 244 px above it.
inline constexpr float kRacketFaceY = 244.f / kPixelsPerUnit;
inline constexpr Vec2 kRacketFaceZone{1.5f, 1.6f};
inline constexpr float kRacketTipY = 355.f / kPixelsPerUnit;
inline constexpr Vec2 kRacketTipZone{1.1f, 0.35f};

// Cat art (400x440, feet at 200,430): a point of the sprite in the cat's own units.
constexpr Vec3 CatPoint(float px, float py) { return {(px - 200.f) / kPixelsPerUnit, (430.f - py) / kPixelsPerUnit, 0}; }
}  // namespace CourtGeometry
