/*
 * Runs the home screen around one shared value, the profile's GameSelected, which holds the id of
 * the opponent to play. The arrows step it through the catalogue, a ranking start overwrites it
 * with a random pick, and OnEnable fills it when empty. Each change is followed by SetDirty and
 * Refresh, which looks the id up again and shows the name. Starting a game goes through
 * StartGameIn, which sets the mode before OnStartGame. Services are fetched at each use and
 * checked for null, so a missing one skips the step that needs it.
 */
#include "ui/MainMenu.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "audio/AudioController.h"
#include "data/GameConfigManager.h"
#include "gameplay/GamePlayManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "profile/UserDataService.h"
#include "ui/PanelWidgets.h"

namespace {
void Haptic() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlayHaptic(HapticType::LightImpact);
}

// Null while the configuration or its shop data is absent, so callers test the pointer before they
// test for an empty list. The result points into the catalogue itself and is not a copy.
const std::vector<ShopOpponentData>* Opponents() {
    GameConfigManager* config = GameConfigManager::instance();
    return config && config->ShopData ? &config->ShopData->OpponentDatas : nullptr;
}

void StartGameIn(GamePlayManager::GameMode mode) {
    GamePlayManager* game = GamePlayManager::Instance.Get();
    if (!game) return;
    game->CurGameMode = mode;
    game->OnStartGame();
}
}  // namespace

// WinLose counts only from 2 in either direction: with CurStar 3, a WinLose of 2 gives 4, -2 gives
// 2, and 1 or -1 leaves 3. The clamp keeps the ends in place, so 5 with a WinLose of 2 stays 5.
int MainMenu::TargetStar(int curStar, int winLose) {
    int star = curStar;
    if (winLose > 1) ++star;
    if (winLose < -1) --star;
    return std::clamp(star, 1, 5);
}

void MainMenu::OnEnable() {
    if (AdsManager* ads = AdsManager::instance()) ads->UpdateBannerPosition(true);
    // A first start has no opponent yet: take the first of the catalogue.
    UserDataService* profile = UserDataService::instance();
    const auto* opponents = Opponents();
    if (profile && profile->UserData() && opponents && !opponents->empty() &&
        profile->UserData()->GameSelected.empty()) {
        profile->UserData()->GameSelected = opponents->front().Id;
        profile->SetDirty();
    }
    // Runs even when the selection was already set, so the name is brought up to date each time
    // the menu is enabled.
    Refresh();
}

void MainMenu::OnPlayClicked() {
    Haptic();
    StartGameIn(GamePlayManager::GameMode::Training);
}

void MainMenu::OnPlayRankingClicked() {
    Haptic();
    UserDataService* profile = UserDataService::instance();
    const auto* opponents = Opponents();
    if (!profile || !profile->UserData() || !opponents) return;
    const UserRankingData& ranking = profile->UserData()->UserRankingData;
    const int star = TargetStar(ranking.CurStar, ranking.WinLose);
    // Pointers into the catalogue, good only while the list stays unchanged; they are used within
    // this call.
    std::vector<const ShopOpponentData*> candidates;
    for (const auto& o : *opponents)
        if (o.Stars == star) candidates.push_back(&o);
    // Must come before the pick, as an empty list has no valid index. The old selection stays and
    // no game starts.
    if (candidates.empty()) {
        Debug::LogError("MainMenu: no ranking opponent has " + std::to_string(star) + " stars");
        return;
    }
    const ShopOpponentData* pick = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    // Replaces whatever the arrows had selected, so the training board names this opponent too
    // from now on.
    profile->UserData()->GameSelected = pick->Id;
    profile->SetDirty();
    Refresh();
    StartGameIn(GamePlayManager::GameMode::Ranking);
}

void MainMenu::OnRankingClicked() {
    Haptic();
    ShowBoard(1);
}

void MainMenu::OnPracticeClicked() {
    Haptic();
    ShowBoard(0);
}

void MainMenu::OnNextClicked() { StepOpponent(1); }
void MainMenu::OnPrevClicked() { StepOpponent(-1); }

// Exactly the board at index becomes active and the others are switched off; empty references are
// passed over.
void MainMenu::ShowBoard(int index) {
    for (size_t i = 0; i < GameModeBoards.size(); ++i)
        if (GameObject* board = GameModeBoards[i].Get()) board->SetActive(static_cast<int>(i) == index);
}

void MainMenu::StepOpponent(int delta) {
    Haptic();
    UserDataService* profile = UserDataService::instance();
    const auto* opponents = Opponents();
    if (!profile || !profile->UserData() || !opponents || opponents->empty()) return;
    // A reference into the profile, so the assignment below changes the stored selection directly.
    std::string& selected = profile->UserData()->GameSelected;
    const int n = static_cast<int>(opponents->size());
    // An id that is not in the catalogue counts as position 0, so Next then goes to the second
    // entry.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if ((*opponents)[i].Id == selected) at = i;
    // Adding n before the second remainder handles the negative step: with n = 5, at = 0 and delta
    // = -1, -1 % 5 is -1, plus 5 is 4, the last entry. Going forward from 4 gives 5 % 5 = 0.
    selected = (*opponents)[((at + delta) % n + n) % n].Id;
    profile->SetDirty();
    Refresh();
}

void MainMenu::Refresh() {
    Text* label = OpponentText.Get();
    UserDataService* profile = UserDataService::instance();
    GameConfigManager* config = GameConfigManager::instance();
    // The label is null until BuildMainMenu has wired it.
    if (!label || !profile || !profile->UserData() || !config || !config->ShopData) return;
    const ShopOpponentData* row = config->ShopData->GetOpponentBuyId(profile->UserData()->GameSelected);
    // An id without a catalogue row clears the label, so no earlier name stays on show.
    label->text = row ? row->Name : std::string();
}

MainMenu* BuildMainMenu(Transform* canvas) {
    using namespace PanelWidgets;
    GameObject* panel = Fill("MainMenu", canvas);
    panel->AddComponent<Image>()->SetSprite("bg_menu");
    auto* menu = panel->AddComponent<MainMenu>();
    Transform* t = panel->transform();
    Sprite("Logo", t, "logo_courtside", {0, 560}, {860, 376});

    GameObject* training = Box("TrainingBoard", t, {0, -200}, {1000, 900});
    Transform* tb = training->transform();
    Label("VsText", tb, "TRAINING VS", {0, 300}, {800, 70}, {.size = 44, .color = Color::white()});
    menu->OpponentText = Ref<Text>(Label("OpponentText", tb, "", {0, 200}, {640, 110}, {.size = 80, .color = Color::white()}));
    Button* prev = SlabButton("PrevButton", tb, {-400, 200}, {150, 150}, {.sprite = "button_round_blue", .icon = "icon_prev"});
    prev->onClick.AddListener(menu, [menu] { menu->OnPrevClicked(); });
    Button* next = SlabButton("NextButton", tb, {400, 200}, {150, 150}, {.sprite = "button_round_blue", .icon = "icon_next"});
    next->onClick.AddListener(menu, [menu] { menu->OnNextClicked(); });
    Button* play = SlabButton("PlayButton", tb, {0, 0}, {560, 180},
                              {.sprite = "button_green", .label = "PLAY", .labelSize = 72, .icon = "icon_play"});
    play->onClick.AddListener(menu, [menu] { menu->OnPlayClicked(); });
    Button* ranking = SlabButton("RankingPlayButton", tb, {0, -230}, {560, 160},
                                 {.sprite = "button_purple", .label = "RANKING", .labelSize = 60, .icon = "icon_trophy"});
    ranking->onClick.AddListener(menu, [menu] { menu->OnPlayRankingClicked(); });
    // The position in this list is the index ShowBoard compares with: training must be entry 0, as
    // OnPracticeClicked passes 0.
    menu->GameModeBoards.push_back(Ref<GameObject>(training));
    return menu;
}
