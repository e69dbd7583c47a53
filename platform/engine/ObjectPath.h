#pragma once
// Finding objects by name the way the automation driver and tests name them: "PlayButton", or
// several names joined by '/' that must appear in that order along the object's path
// ("UIEndGame/PlayButton"), the last being the object's own name. Only objects active in the
// hierarchy count; more than one match is an error that lists the paths.
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// "Root/Child/Object".
std::string ObjectPath(const GameObject* obj);

// Every object active in the hierarchy, scene by scene (the kept objects last), parents before
// children, children in sibling order.
std::vector<GameObject*> ActiveObjectsInHierarchyOrder();

// All active objects the name refers to, in hierarchy order.
std::vector<GameObject*> FindActiveObjectsByName(std::string_view name);

// The one active object the name refers to; nullptr with *error set when there is none
// ("no active object named X") or several ("ambiguous X: a/X, b/X").
GameObject* FindActiveObjectByName(std::string_view name, std::string* error);
