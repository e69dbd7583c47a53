#pragma once
// Puts a player into at most one running A/B test and one of its options, remembers the choice
// across runs ("ABTEST_CURRENT"), and answers which option applies to a named test. A new player
// is assigned once per installation, on the first Initialize, and only with fresh remote
// configuration; later runs follow the stored choice: a test still running keeps it, a settled
// (FOCUS) test moves the player to the settled option, a stopped one drops the player.
#include <optional>
#include <string>
#include <vector>

#include "experiments/ABTestModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class ABTestManagerBase : public Component {
public:
    static inline const std::string CHECK_NEW_USER_FOR_AB_TEST = "CHECK_NEW_USER_FOR_AB_TEST";
    static inline const std::string ABTEST_CURRENT = "ABTEST_CURRENT";

    // Raised when a new player's assignment is decided: the chosen model, or nullptr for no test.
    static inline Event<const ABTestModel*> OnABTestChosen;

    static ABTestManagerBase* instance() { return instance_.Get(); }

    bool showDebugLog = false;
    bool init = false;
    std::vector<ABTestModel> lAllABTest;
    std::optional<ABTestModel> curABTestModel;
    bool isEnabled = true;

    void Awake() override;

    void Initialize(const std::vector<ABTestModel>* allABTests, bool firebaseOk);
    int GetABTestOption(const std::string& name) const;
    std::string GetABTestData(const std::string& name) const;

    // Index i with probability w[i] / sum; the last index for an all-zero list, 0 for an empty one.
    int GetIndexRandom(const std::vector<int>& weights) const;

private:
    void ChooseABTestOption(ABTestModel& model);
    const ABTestModel* FindTest(const std::string& name) const;
    // The model whose option answers for `name`: this player's test, else a settled definition.
    const ABTestModel* ModelFor(const std::string& name) const;
    void DebugLog(const std::string& text) const;

    static inline Ref<ABTestManagerBase> instance_;
};
