#pragma once
// The shop popup of the gameplay scene, closed.
class Transform;
class UIShop;

UIShop* BuildUIShop(Transform* canvas);
