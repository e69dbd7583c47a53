#pragma once
// Press feedback for a button: while held its targets shrink by scaleAdd (and optionally dim to
// half their rest alpha); on release over it, or when the finger leaves it, they tween back.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

struct ScaleOption {
    Vec3 fixedValue;
    bool useFixedValue = false;
};

class EffectButtonCtrl2 final : public Component,
                                public IPointerDownHandler,
                                public IPointerClickHandler,
                                public IPointerExitHandler {
public:
    std::vector<Ref<Transform>> objBtnScales;              // empty: the own transform
    std::optional<std::vector<Ref<Graphic>>> graphicColors;  // none: the own graphic
    float duration = 0.2f;
    std::optional<ScaleOption> scaleOption;
    Vec3 currentScale;  // rest scale, taken at start
    bool useAlpha = false;
    bool useConstantAlpha = false;
    float currentA = 1;
    Vec3 scaleAdd{-0.1f, -0.1f, 0};

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnMyPress();
    void OnMyReturn();
    void OnMyEnter();  // dim half of a press
    void OnMyExit();   // undim half of a return
    void UpdateCurrentAlpha(float a) { currentA = a; }

private:
    // Start's setup; also run by a press that comes before the first frame's Start.
    void Setup();
    bool setup_ = false;
};
