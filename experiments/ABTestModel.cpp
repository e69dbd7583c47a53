#include "experiments/ABTestModel.h"

#include "platform/engine/Debug.h"
#include "profile/RecordJson.h"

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

std::string ABTestModel::ToJson() const { return recordjson::Writer::Write(*this).dump(); }

std::unique_ptr<ABTestModel> ABTestModel::FromJson(const std::string& text, std::string* error) {
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    auto model = std::make_unique<ABTestModel>();
    std::string why;
    if (j.is_discarded()) why = "not valid JSON";
    else recordjson::Reader::Read(j, *model, why);
    if (!why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    return model;
}
