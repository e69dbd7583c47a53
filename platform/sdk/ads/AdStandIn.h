#pragma once
// What the two ad SDK stand-ins share: their behaviour (fill, load latency, reward, revenue per
// impression: from the build settings, changed by the automation driver), a real-time timer list
// that answers on the main loop (every SDK answer arrives "later", never inside the caller's own
// stack), and the device facts the SDKs report (tablet, country, network).
#include <functional>
#include <string>

class AdStandIn {
public:
    struct Behaviour {
        bool fill = true;       // loads succeed (off: they fail with NoFill)
        double latency = 0.8;   // seconds a load takes
        bool reward = true;     // rewarded ads grant their reward when watched to the end
        double revenue = 0.02;  // US dollars paid per impression
    };
    // Read from the settings at first use and after Reset.
    static Behaviour& behaviour();

    // Runs fn on the main loop once `seconds` of real time have passed (0: the next frame).
    static void After(double seconds, std::function<void()> fn);
    static size_t pendingCount();

    // Forgets every pending answer and rereads the behaviour (tests, between runs).
    static void Reset();

    static bool NetworkReachable();
    // A tablet-shaped screen: the short side at least 0.7 of the long one (4:3, 3:4 …).
    static bool IsTablet();
    // Two-letter region of the system locale ("en_GB.UTF-8" → "GB"), else "US".
    static std::string CountryCode();
};
