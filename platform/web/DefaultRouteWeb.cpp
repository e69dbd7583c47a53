// The browser knows whether it is online; the page's routes are its own.
#include <emscripten.h>

#include "platform/engine/DefaultRoute.h"

namespace {
EM_JS(int, cs_navigator_online, (), { return navigator.onLine ? 1 : 0; });
}  // namespace

bool SystemHasDefaultRoute() { return cs_navigator_online() != 0; }
