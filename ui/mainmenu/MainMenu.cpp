/*
 * Runs the home screen: the training and ranking boards, the settings switches and the ways into a
 * match, the shop and the leaderboard. Start wires the controls once, while OnEnable refreshes
 * what a game may have changed. Centring a training panel leads to RefreshTrainingBoard, which
 * stores that opponent in the profile and chooses between the play and unlock controls. While
 * `isRankingFinding` is set, the main buttons do nothing. Many actions pass through
 * ShowMenuInterstitial with their own placement setting.
 */
#include "ui/mainmenu/MainMenu.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "analytics/FireEventManager.h"
#include "audio/AudioController.h"
#include "audio/SoundName.h"
#include "boot/GameService.h"
#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "data/RemoteSettings.h"
#include "platform/engine/Motion.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/SnapStrip.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/UserDataService.h"
#include "services/RatingService.h"
#include "ui/mainmenu/MatchStart.h"
#include "ui/mainmenu/MenuInterstitial.h"
#include "ui/mainmenu/PlayerShowScroller.h"
#include "ui/common/RewardedBehindCover.h"
#include "ui/cheat/UICheat.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/rating/UIRating.h"
#include "ui/shop/UIShop.h"

namespace {
// These values are both the stored game mode and the index into GameModeBoards, so the order of
// the boards must match.
constexpr int kTraining = 0;
constexpr int kRanking = 1;

// Empty until first read; after that the getter answers from here and not from PlayerPrefs.
std::optional<bool> gIsShowRankingFirstTime;

void SetVisible(GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}
// Takes a reference to an object or to a component on it; for a component the whole object is
// switched. An empty reference is ignored.
template <class T>
void SetVisible(const Ref<T>& ref, bool visible) {
    if (T* c = ref.Get()) {
        if constexpr (std::is_same_v<T, GameObject>) c->SetActive(visible);
        else c->gameObject()->SetActive(visible);
    }
}
}  // namespace

int MainMenu::GameModeCache() { return PlayerPrefs::GetInt(GAME_MODE_CACHE, kTraining); }

void MainMenu::GameModeCache(int mode) {
    PlayerPrefs::SetInt(GAME_MODE_CACHE, mode);
    PlayerPrefs::Save();
}

// With nothing stored the default 1 makes this true, so a new player counts as not having seen
// ranking yet.
bool MainMenu::IsShowRankingFirstTime() {
    if (!gIsShowRankingFirstTime) gIsShowRankingFirstTime = PlayerPrefs::GetInt(IS_SHOW_RANKING_FIRST_TIME, 1) > 0;
    return *gIsShowRankingFirstTime;
}

void MainMenu::IsShowRankingFirstTime(bool value) {
    gIsShowRankingFirstTime = value;
    PlayerPrefs::SetInt(IS_SHOW_RANKING_FIRST_TIME, value ? 1 : 0);
    PlayerPrefs::Save();
}

// Drops only the cached copy; the next read goes back to PlayerPrefs.
void MainMenu::ForgetStoredState() { gIsShowRankingFirstTime.reset(); }

// A lead of two or more either way moves the rating by one star; -1, 0 and 1 leave it. From 3
// stars, 2 gives 4 and -2 gives 2, while 5 stars with 2 stays at 5 through the clamp.
int MainMenu::TargetStar(int curStar, int winLose) {
    int star = curStar;
    if (winLose > 1) star += 1;
    if (winLose < -1) star -= 1;
    return std::clamp(star, 1, 5);
}

void MainMenu::OnEnable() {
    if (AdsManager* ads = AdsManager::instance()) ads->UpdateBannerPosition(true);
    // Back from a game, whose end faded the music out: the home screen has its music again.
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlaySceneMusic();
    SetVisible(ReloadConfigButton, UICheat::IsEnableDebug());
    if (Text* level = LevelText.Get()) {
        const UserData* user = UserDataService::Current();
        const int cur = user ? user->UserProgressionData.CurLevel : 1;
        level->text = fmt::format("Level {0}", cur);
    }
    RefreshRanking();
    CheckRating();
    // Start makes the first choice; on later returns this reads the lock again, since a game may
    // have opened the opponent.
    if (indexSelected) RefreshTrainingBoard(*indexSelected);
}

void MainMenu::Start() {
    // Any stored value other than ranking opens training, so an unknown mode cannot leave the menu
    // without a board.
    const int mode = GameModeCache() == kRanking ? kRanking : kTraining;
    ShowBoard(mode);
    SetVisible(RankingButtonEffectGo, IsShowRankingFirstTime());

    if (PlayerShowScroller* carousel = PlayerShow.Get()) {
        // Init comes before the listener, so the carousel's own setup is not taken for the player
        // switching opponents, which would ask for an ad.
        carousel->Init();
        carousel->OnSelectionChanged([this](int index) { OnRankingSelectionChanged(index); });
    }

    // The switches show the stored values without running their handlers.
    if (Toggle* haptic = HapticToggle.Get()) {
        haptic->SetIsOnWithoutNotify(AudioController::EnableHaptic());
        // Clearing first leaves exactly one handler on the switch. The other switches, the strip
        // and the reload button below follow the same pattern.
        haptic->onValueChanged.RemoveAllListeners();
        haptic->onValueChanged.AddListener(this, [this](bool on) { OnHapticChanged(on); });
    }
    if (Toggle* sound = SoundFXToggle.Get()) {
        sound->SetIsOnWithoutNotify(AudioController::EnableSoundFx());
        sound->onValueChanged.RemoveAllListeners();
        sound->onValueChanged.AddListener(this, [this](bool on) { OnSoundChanged(on); });
    }
    if (Toggle* motion = MotionToggle.Get()) {
        motion->SetIsOnWithoutNotify(Motion::Enabled());
        motion->onValueChanged.RemoveAllListeners();
        motion->onValueChanged.AddListener(this, [this](bool on) { OnMotionChanged(on); });
    }
    if (Toggle* setting = SettingToogle.Get()) {
        setting->SetIsOnWithoutNotify(false);
        setting->onValueChanged.RemoveAllListeners();
        setting->onValueChanged.AddListener(this, [this](bool on) { OnSettingChanged(on); });
    }
    SetVisible(SettingPanel, false);

    // The refresh on the next line needs the panels: it reads their count for the arrows and the
    // first panel's name for the opponent.
    if (SnapStrip* strip = SimpleSroll.Get(); strip && strip->NumberOfPanels() == 0) strip->Setup();
    RefreshTrainingBoard(0);

    if (SnapStrip* strip = SimpleSroll.Get()) {
        // Added after the first refresh, so opening the menu does not run OnPanelCentered with its
        // haptic and ad.
        strip->onPanelCentered.RemoveAllListeners();
        strip->onPanelCentered.AddListener(this, [this](int centred, int selected) { OnPanelCentered(centred, selected); });
    }
    if (Button* reload = ReloadConfigButton.Get()) {
        reload->onClick.RemoveAllListeners();
        reload->onClick.AddListener(this, [this] { OnReloadConfigClicked(); });
    }
}

void MainMenu::OnDisable() {
    // A search cut short (the menu hidden under it) must not leave the ranking board stuck.
    if (isRankingFinding) SetRankingFinding(false);
}

// Exactly the board at `index` is shown; an index outside the list hides them all.
void MainMenu::ShowBoard(int index) {
    for (size_t i = 0; i < GameModeBoards.size(); ++i) SetVisible(GameModeBoards[i].Get(), static_cast<int>(i) == index);
}

void MainMenu::CheckRating() {
    const FirebaseConfig& config = RemoteSettings::InForce();
    if (config.show_rate_off_country || !UIRating::IsShowRate()) return;
    // With IsReviewing set the platform's review is started and the player is marked as rated at
    // once, without waiting for a result. Otherwise the game's own popup asks.
    if (config.IsReviewing) {
        RatingService::StartReview();
        UIRating::IsRated(true);
    } else if (::UIRating* popup = UIRating.Get()) {
        popup->Show({});
    }
}

// Brings the training board in line with the panel at `index`. The arrows are set even when no
// user data is loaded; the rest needs both a panel and a user.
void MainMenu::RefreshTrainingBoard(int index) {
    indexSelected = index;
    SnapStrip* strip = SimpleSroll.Get();
    const int panels = strip ? strip->NumberOfPanels() : 0;
    if (strip) {
        if (Button* prev = strip->previousButton.Get()) prev->SetInteractable(index > 0);
        // With 5 panels, index 4 turns this arrow off and index 0 turns off the other; with one
        // panel both are off.
        if (Button* next = strip->nextButton.Get()) next->SetInteractable(index < panels - 1);
    }
    GameObject* panel = strip ? strip->Panel(index) : nullptr;
    UserDataService* profile = UserDataService::instance();
    if (!panel || !UserDataService::Current()) return;
    const std::string id = panel->name;

    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    const ShopOpponentData* row = shop ? shop->GetOpponentBuyId(id) : nullptr;
    // Locked needs a shop row of the progression type that the player has not passed. An opponent
    // with no shop row counts as open.
    const bool locked = row && row->UnlockType == ShopUnlockType::Progression &&
                        !profile->IsPassProgression(ProgressionMapManager::OPPONENT_TYPE, id);

    // The panel's name is the opponent's id. It is stored even for a locked opponent, and
    // StartGame is given only the mode, not this id. The profile is marked dirty here, not saved.
    profile->UserData()->GameSelected = id;
    profile->SetDirty();

    SetVisible(PlayButton, !locked);
    SetVisible(UnlockText, locked);
    SetVisible(PlayWithAdsButton, locked);
    if (locked)
        if (Text* unlock = UnlockText.Get())
            if (ProgressionMapManager* map = ProgressionMapManager::instance())
                unlock->text = map->GetTextUnlockLevel(ProgressionMapManager::OPPONENT_TYPE, id, false);
}

void MainMenu::OnPanelCentered(int centred, int) {
    AudioController::Haptic();
    RefreshTrainingBoard(centred);
    ShowMenuInterstitial(RemoteSettings::InForce().inter_show_placement.training_switch_opponent);
}

void MainMenu::OnRankingSelectionChanged(int) {
    // Carousel changes during a search ask for no ad.
    if (isRankingFinding) return;
    ShowMenuInterstitial(RemoteSettings::InForce().inter_show_placement.ranking_switch_opponent);
}

void MainMenu::OnPlayClicked() {
    if (isRankingFinding) return;  // the search has the menu
    AudioController::Haptic();
    // The match start is handed over as the ad's callback instead of being called on the next
    // line, so the two do not overlap.
    ShowMenuInterstitial(RemoteSettings::InForce().inter_show_placement.training_play,
                         [] { MatchStart::StartGame(kTraining); });
}

void MainMenu::OnPlayWithAdsClicked() {
    if (isRankingFinding) return;  // the search has the menu
    AudioController::Haptic();
    SnapStrip* strip = SimpleSroll.Get();
    GameObject* panel = strip && indexSelected ? strip->Panel(*indexSelected) : nullptr;
    if (!panel) return;
    const std::string id = panel->name;
    FireEventManager::UnlockGamePlayNow(id);
    // The id is copied into the callback, so the reward goes to the opponent chosen at the tap
    // even if the strip has moved since. Without an earned reward nothing is unlocked and no match
    // starts.
    ShowRewardedBehindCover("playwithads", [id](bool earned, const std::string&) {
        if (!earned) return;
        if (UserDataService* profile = UserDataService::instance()) {
            // The passed progression is what the lock check in RefreshTrainingBoard reads. Both
            // changes are saved before the match starts.
            profile->PassProgression(ProgressionMapManager::OPPONENT_TYPE, id);
            profile->UnlockOpponent(id);
            profile->Save(true);
        }
        MatchStart::StartGame(kTraining);
    });
}

void MainMenu::OnRankingClicked() {
    if (isRankingFinding) return;  // the search has the menu
    AudioController::Haptic();
    const UserData* user = UserDataService::Current();
    if (!user || !user->UserFunctionUnlocked.IsRankModeUnlocked) {
        // The member has the same name as its class, so the leading :: is needed to name the type.
        // While ranking is locked, the stored mode and the board stay as they were.
        if (::UIGameModeUnlocked* popup = UIGameModeUnlocked.Get()) popup->Show(false, nullptr);
        return;
    }
    ShowMenuInterstitial(RemoteSettings::InForce().inter_show_placement.switch_game_mode);
    // Stored so that the next Start opens on this board.
    GameModeCache(kRanking);
    ShowBoard(kRanking);
}

void MainMenu::OnPracticeClicked() {
    if (isRankingFinding) return;  // the search has the menu
    AudioController::Haptic();
    ShowMenuInterstitial(RemoteSettings::InForce().inter_show_placement.switch_game_mode);
    GameModeCache(kTraining);
    ShowBoard(kTraining);
}

void MainMenu::OnBallClicked() {
    if (isRankingFinding) return;  // the search has the menu
    AudioController::Haptic();
    if (UIShop* shop = Shop.Get()) shop->ShowBallShop();
}

void MainMenu::OnBacketClicked() {
    if (isRankingFinding) return;  // the search has the menu
    AudioController::Haptic();
    if (UIShop* shop = Shop.Get()) shop->ShowCracketShop();
}

void MainMenu::OnLeaderboardClicked() {
    if (isRankingFinding) return;  // the search has the menu
    AudioController::Haptic();
    if (::UILeaderboard* board = UILeaderboard.Get())
        board->Show([] {
            ShowMenuInterstitial(RemoteSettings::InForce().inter_show_placement.ranking_leaderboard_close);
        });
}

void MainMenu::OnCheatClicked() {
    if (isRankingFinding) return;
    const float now = Time::realtimeSinceStartup();
    // The window limits the gap between two taps, not the whole series, because the time is
    // renewed at each tap. After too long a gap the count drops to 0 and this tap becomes the
    // first of a new series.
    if (cheatClickTime && now - *cheatClickTime > kCheatTapWindow) cheatClickCount = 0;
    cheatClickTime = now;
    if (++cheatClickCount < kCheatTaps) return;
    cheatClickCount = 0;
    cheatClickTime.reset();
    if (::UICheat* cheat = UICheat.Get()) cheat->Show();
}

void MainMenu::OnHapticChanged(bool value) {
    AudioController::EnableHaptic(value);
    AudioController::Haptic(HapticType::MediumImpact);
    // Unlike SetIsOnWithoutNotify, this runs OnSettingChanged, which hides the settings panel
    // after the choice.
    if (Toggle* setting = SettingToogle.Get()) setting->SetIsOn(false);
}

void MainMenu::OnSoundChanged(bool value) {
    // One switch governs both effects and music, so the two settings are written together.
    AudioController::EnableSoundFx(value);
    AudioController::EnableMusic(value);
    if (AudioController* audio = AudioController::Instance.Get()) {
        // The music switch is read when music starts: follow it now, so "off" is silence at once.
        if (value) audio->ResumeBgMusic();
        else audio->ForcePauseBgMusic();
        audio->PlaySFX(SoundName::HitNear, 1, false, 0);
    }
    if (Toggle* setting = SettingToogle.Get()) setting->SetIsOn(false);
}

void MainMenu::OnMotionChanged(bool value) {
    AudioController::Haptic();
    Motion::Enabled(value);
    if (Toggle* setting = SettingToogle.Get()) setting->SetIsOn(false);
}

void MainMenu::OnSettingChanged(bool value) {
    AudioController::Haptic();
    // Until the player chooses, the switch follows the platform's wish, which may have changed.
    if (Toggle* motion = MotionToggle.Get(); motion && value) motion->SetIsOnWithoutNotify(Motion::Enabled());
    SetVisible(SettingPanel, value);
}

void MainMenu::OnReloadConfigClicked() {
    GameService* service = GameService::instance();
    // The cover goes up before the fetch and comes down in its callback, which looks the service
    // up again because it may be gone by then. With no config manager there is no callback, so the
    // cover is taken down directly.
    if (service) service->ShowAdsLoading();
    if (GameConfigManager* config = GameConfigManager::instance())
        config->GetUrlOnline([] {
            if (GameService* s = GameService::instance()) s->HideAdsLoading();
        });
    else if (service) service->HideAdsLoading();
}
