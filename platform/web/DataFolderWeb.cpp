// The page's data folder: in the page's own file system, which lives as long as the page and
// no other copy of the game can see, so there is nothing to lock.
#include "platform/engine/DataFolder.h"

std::filesystem::path DataFolder::DefaultPath() { return "/home/web_user/.local/share/courtside"; }

std::string DataFolder::Lock() { return {}; }
