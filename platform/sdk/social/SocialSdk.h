#pragma once
// Stand-in for the social SDK the game initialises at start. It has nothing to connect to on a
// desktop: it records the initialisation (and runs the completion, if one is given, on the next
// frame, as the real one answers asynchronously).
#include <functional>
#include <string>

struct SocialInitOptions {
    std::function<void()> onInitComplete;
    std::function<void(bool isGameShown)> onHideUnity;
    std::string authResponse;
};

class SocialSdk {
public:
    static void Init(SocialInitOptions options = {});
    static bool IsInitialized();
    static int initCount();
    static void Reset();
};
