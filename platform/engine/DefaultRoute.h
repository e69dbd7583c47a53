#pragma once
// Whether the system has a way out to a network, for Application::internetReachability: the
// desktop reads the kernel's routing tables (platform/desktop), the page asks the browser
// (platform/web).
bool SystemHasDefaultRoute();
