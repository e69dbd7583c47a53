#pragma once
class Transform;
class UIRating;

// The rating popup on `canvas`, closed: five star buttons "StarGroup0" … "StarGroup4" (each with
// "active" and "inactive" children), "RateButton" and "CloseButton".
UIRating* BuildUIRating(Transform* canvas);
