/*
 * Places a player in at most one running A/B test, remembers the choice in PlayerPrefs and answers
 * queries about it. Initialize has to run first, since the queries give -1 or an empty text until
 * init is set. A new player is drawn into a test and then an option, both through GetIndexRandom;
 * otherwise the stored model is matched by name against the current definitions. Both queries
 * resolve their test through ModelFor.
 */
#include "experiments/ABTestManagerBase.h"

#include <algorithm>
#include <numeric>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"

void ABTestManagerBase::Awake() {
    // A second instance returns before it is registered or made persistent, so instance_ keeps
    // pointing to the first.
    if (instance_ && instance_.Get() != this) {
        Debug::Log("[ABTest] Must have only 1 instance!");
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    instance_ = this;
}

void ABTestManagerBase::DebugLog(const std::string& text) const {
    if (showDebugLog) Debug::Log(text);
}

// Picks an index with a chance proportional to its weight. For {50, 30, 20} and r = 60 the entries
// start at 0, 50 and 80, so the last start not above 60 is index 1. When all weights are zero, r
// is 0 and the last index wins; an empty list gives 0.
int ABTestManagerBase::GetIndexRandom(const std::vector<int>& weights) const {
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    DebugLog("[ABTest] sum: " + std::to_string(total));
    const int r = total > 0 ? Random::Range(0, total) : 0;
    DebugLog("[ABTest] ran: " + std::to_string(r));
    int result = 0;
    int before = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // There is no early exit on purpose of the result: a zero weight shares its start with the
        // next entry, which then replaces it.
        if (before <= r) result = static_cast<int>(i);
        before += weights[i];
    }
    return result;
}

void ABTestManagerBase::ChooseABTestOption(ABTestModel& model) {
    model.focusOpIdx = GetIndexRandom(model.percentOpt);
    DebugLog("[ABTest] model.focusOpIdx: " + std::to_string(model.focusOpIdx));
    if (model.focusOpIdx < static_cast<int>(model.listOptName.size())) OnABTestChosen.Invoke(&model);
    else Debug::Log("[ABTest] EventName error");
    // Saved after focusOpIdx is set, because Initialize restores the player's option from this
    // text on later runs.
    PlayerPrefs::SetString(ABTEST_CURRENT, model.ToJson());
    PlayerPrefs::Save();
}

void ABTestManagerBase::Initialize(const std::vector<ABTestModel>* allABTests, bool firebaseOk) {
    // Works on its own copy. Pointers from FindTest lead into this list and become invalid when it
    // is replaced.
    lAllABTest = allABTests ? *allABTests : std::vector<ABTestModel>{};
    if (showDebugLog)
        for (const auto& m : lAllABTest)
            Debug::Log("[ABTest] " + m.abName + ": " + m.state + ", opt: " + std::to_string(m.focusOpIdx));

    bool isNew = false;
    // The mark is written whatever firebaseOk says, so only the first run can enter the draw
    // below.
    if (PlayerPrefs::GetInt(CHECK_NEW_USER_FOR_AB_TEST, -1) == -1) {
        PlayerPrefs::SetInt(CHECK_NEW_USER_FOR_AB_TEST, 1);
        PlayerPrefs::Save();
        isNew = true;
    }

    if (firebaseOk && isNew) {
        DebugLog("[ABTest] new user");
        std::vector<ABTestModel*> running;
        for (auto& m : lAllABTest)
            if (m.GetState() == ABTestState::RUN) running.push_back(&m);
        if (!running.empty()) {
            // Slot 0 is the share of players left out of every test. Tests with 20 and 30 percent
            // give {50, 20, 30}, hence running[b - 1] below.
            std::vector<int> weights{0};
            int inTests = 0;
            for (const ABTestModel* m : running) {
                weights.push_back(m->percentUser);
                inTests += m->percentUser;
            }
            // Shares adding up to more than 100 leave nobody out: 80 and 60 give {0, 80, 60},
            // drawn out of 140.
            weights[0] = std::max(0, 100 - inTests);
            DebugLog("[ABTest] listPercent: " + std::to_string(weights.size()));
            const int b = GetIndexRandom(weights);
            DebugLog("[ABTest] ABChoose: " + std::to_string(b));
            if (b == 0) {
                OnABTestChosen.Invoke(nullptr);
            } else {
                // A copy, so the option drawn next is recorded in the player's model and not in
                // the list of definitions.
                curABTestModel = *running[b - 1];
                ChooseABTestOption(*curABTestModel);
                DebugLog("[ABTest] New user choose model " + curABTestModel->abName + " focusOpIdx " +
                         std::to_string(curABTestModel->focusOpIdx));
            }
        }
    } else {
        const std::string stored = PlayerPrefs::GetString(ABTEST_CURRENT, "");
        DebugLog("[ABTest] old user: " + stored);
        if (!stored.empty()) {
            std::string error;
            auto mine = ABTestModel::FromJson(stored, &error);
            if (!mine) {
                Debug::LogError("[ABTest] parse Json ABTEST_CURRENT error");
            } else {
                for (auto& d : lAllABTest) {
                    if (d.abName != mine->abName) continue;
                    const ABTestState state = d.GetState();
                    // While the test runs, the stored model stays in force with its own option and
                    // data. Once it is in FOCUS, the current definition replaces it, in storage
                    // too.
                    if (state == ABTestState::RUN) {
                        curABTestModel = *mine;
                        DebugLog("[ABTest] Old user continue model " + mine->abName + " focusIdx " +
                                 std::to_string(mine->focusOpIdx));
                    } else if (state == ABTestState::FOCUS) {
                        curABTestModel = d;
                        PlayerPrefs::SetString(ABTEST_CURRENT, d.ToJson());
                        PlayerPrefs::Save();
                        DebugLog("[ABTest] Old user update model " + mine->abName + " focusIdx " +
                                 std::to_string(mine->focusOpIdx));
                    }
                }
            }
        }
    }
    // Set last, so a listener that queries during OnABTestChosen in the first Initialize still
    // gets the "not ready" answers.
    init = true;
}

const ABTestModel* ABTestManagerBase::FindTest(const std::string& name) const {
    for (const auto& m : lAllABTest)
        if (m.abName == name) return &m;
    return nullptr;
}

// The test must be among the current definitions, even if the player has a stored model for it.
// The player's own model comes first; a FOCUS test applies to everyone else as well.
const ABTestModel* ABTestManagerBase::ModelFor(const std::string& name) const {
    const ABTestModel* d = FindTest(name);
    if (!d) return nullptr;
    if (curABTestModel && curABTestModel->abName == name) return &*curABTestModel;
    // GetState caches on the model; the definitions are ours, so parsing here is harmless.
    if (const_cast<ABTestModel*>(d)->GetState() == ABTestState::FOCUS) return d;
    return nullptr;
}

int ABTestManagerBase::GetABTestOption(const std::string& name) const {
    if (!init || !isEnabled) return -1;
    const ABTestModel* m = ModelFor(name);
    return m ? m->focusOpIdx : -1;
}

std::string ABTestManagerBase::GetABTestData(const std::string& name) const {
    if (!init) return {};
    const ABTestModel* m = ModelFor(name);
    // The index may come from stored JSON or from percentOpt, whose length need not match
    // listOptData, so it is checked before use.
    if (!m || m->focusOpIdx < 0 || m->focusOpIdx >= static_cast<int>(m->listOptData.size())) return {};
    return m->listOptData[m->focusOpIdx];
}
