// `dump`: the frame, the scene, every active object, the sections other subsystems contribute,
// and the preference store.
#include <map>

#include "app/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiDriverCommands.h"

namespace {
// The members of dump in print order; a registered section of another name goes after them.
const char* const kSections[] = {"game", "boot", "ads", "profile"};

// A function-local static is created on first use. Registrations run during static initialisation
// of other files, in no fixed order between them, so a plain global might not exist yet when they
// call.
std::vector<std::pair<std::string, std::function<Json()>>>& Sections() {
    static std::vector<std::pair<std::string, std::function<Json()>>> sections;
    return sections;
}

std::vector<std::function<void(const GameObject*, Json&)>>& FieldContributors() {
    // The UI toolkit's widget fields come built in.
    static std::vector<std::function<void(const GameObject*, Json&)>> list{
        [](const GameObject* go, Json& out) { UiDriver::DumpWidgetFields(go, out); }};
    return list;
}

// An unregistered name and an empty function both give null, so the fixed members appear in every
// dump.
Json SectionValue(const std::string& name) {
    for (auto& [n, fn] : Sections()) {
        if (n == name && fn) return fn();
    }
    return nullptr;
}

Json Objects() {
    Json list = Json::array();
    for (GameObject* go : ActiveObjectsInHierarchyOrder()) {
        Json entry = Json::object();
        entry["path"] = ObjectPath(go);
        entry["name"] = go->name;
        // Contributors run in registration order after path and name are set, so the built-in
        // widget fields come first and a later contributor can overwrite an earlier field.
        for (auto& add : FieldContributors()) add(go, entry);
        list.push_back(std::move(entry));
    }
    return list;
}

Json Prefs() {
    Json prefs = Json::object();
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        // Stores each value under its own type, so numbers and strings stay distinct in the JSON.
        // The key gets an alias because lambdas could not capture structured bindings before
        // C++20.
        std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
    }
    return prefs;
}
}  // namespace

bool Driver::RegisterDumpSection(const std::string& name, std::function<Json()> section) {
    for (auto& entry : Sections()) {
        if (entry.first == name) {
            // Replaced in place, so a name registered again keeps its position in the output.
            entry.second = std::move(section);
            return true;
        }
    }
    Sections().emplace_back(name, std::move(section));
    return true;
}

bool Driver::RegisterObjectFields(std::function<void(const GameObject*, Json&)> fields) {
    FieldContributors().push_back(std::move(fields));
    return true;
}

Json Driver::Dump() {
    Json out = Json::object();
    out["frame"] = Time::frameCount();
    out["time"] = Time::time();
    out["scene"] = SceneManager::GetActiveScene().name;
    out["objects"] = Objects();
    for (const char* name : kSections) out[name] = SectionValue(name);
    out["prefs"] = Prefs();
    for (auto& [name, fn] : Sections()) {
        // Names already written are skipped. That covers the fixed sections, and it also means a
        // section registered as "prefs" or "scene" would not be shown.
        if (!out.contains(name)) out[name] = fn ? fn() : Json(nullptr);
    }
    return out;
}
