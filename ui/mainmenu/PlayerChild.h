#pragma once
// One cell of the ranking carousel: the opponent's avatar, points and stars on a background by
// grade (normal below three stars, rare at three and four, legend at five), a highlight when it is
// the selected one, and a blink while the opponent search settles on it. Its place along the view
// sets its position, size and fade.
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CarouselView.h"
#include "ui/mainmenu/PlayerContext.h"

class Button;
class CanvasGroup;
class Image;
class Text;

class PlayerChild : public CarouselCell<PlayerChildData, PlayerContext> {
public:
    static constexpr float kTravel = 2000;      // canvas units from one end of the view to the other
    static constexpr float kBlinkPeriod = 0.25f;

    std::vector<Ref<GameObject>> starList;
    Ref<Image> avatarImage;
    Ref<GameObject> bgLengend;
    Ref<GameObject> bgRare;
    Ref<GameObject> bgNormal;
    Ref<GameObject> bgSelected;
    Ref<Text> rankText;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> button;
    float currentPosition = 0;
    CoroutineHandle effectSelected;

    void UpdateContent(PlayerChildData& item) override;
    void UpdatePosition(float position) override;
    void SetVisible(bool visible) override;
    void SetSelected(bool selected);
    bool isBlinking() const { return coroutine_detail::IsRunning(effectSelected); }

    void Awake() override;
    void OnEnable() override;

private:
    Coroutine Blink();
};
