/*
 * Converts a test definition to and from JSON through its Visit member list, and resolves its
 * state text on demand.
 */
#include "experiments/ABTestModel.h"

#include "platform/engine/Debug.h"
#include "profile/RecordJson.h"

// NONE doubles as "not parsed yet": the text "NONE" is parsed again on each call, while any other
// result hides later changes to `state`.
ABTestState ABTestModel::GetState() {
    if (_state == ABTestState::NONE) {
        if (auto parsed = ParseABTestState(state)) {
            _state = *parsed;
        } else {
            Debug::LogWarning(state + " undefined");
            _state = ABTestState::STOP;
        }
    }
    return _state;
}

std::string ABTestModel::ToJson() const { return recordjson::ToText(*this); }

std::unique_ptr<ABTestModel> ABTestModel::FromJson(const std::string& text, std::string* error) {
    return recordjson::FromText<ABTestModel>(text, error);
}
