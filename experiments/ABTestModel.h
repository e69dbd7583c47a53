#pragma once
// One A/B test definition. Its public members, minus the parsed-state cache, are its stored JSON.
#include <memory>
#include <string>
#include <vector>

#include "experiments/ABTestState.h"

class ABTestModel {
public:
    std::string abName;
    std::vector<std::string> listOptName;
    std::vector<std::string> listOptData;
    std::vector<int> percentOpt;
    int percentUser = 10;
    std::string state = "FOCUS";
    int focusOpIdx = -1;
    ABTestState _state = ABTestState::NONE;

    // Parses `state` once; a name that is no state logs a warning and counts as STOP.
    ABTestState GetState();

    std::string ToJson() const;
    // Nothing when the text is not a model (reason in *error).
    static std::unique_ptr<ABTestModel> FromJson(const std::string& text, std::string* error = nullptr);

    template <class Self, class V>
    static void Visit(Self& self, V& v) {
        v("abName", self.abName);
        v("listOptName", self.listOptName);
        v("listOptData", self.listOptData);
        v("percentOpt", self.percentOpt);
        v("percentUser", self.percentUser);
        v("state", self.state);
        v("focusOpIdx", self.focusOpIdx);
    }
};
