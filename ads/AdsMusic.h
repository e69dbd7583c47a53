#pragma once
// The ad policy's hold on the background music: stopped when an ad is handed to the SDK,
// resumed when it ends.
//
// Adapter until the audio controller exists: these are the two calls the policy makes on it
// (AudioController::Instance->ForceStopBgMusic() / ResumeBgMusic()). Until then they reach
// whoever installs the hooks (tests do); replace the bodies with the controller calls when it lands.
#include <functional>

class AdsMusic {
public:
    static void ForceStopBgMusic() {
        if (onForceStop) onForceStop();
    }
    static void ResumeBgMusic() {
        if (onResume) onResume();
    }

    static inline std::function<void()> onForceStop;
    static inline std::function<void()> onResume;
};
