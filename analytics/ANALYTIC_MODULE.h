#pragma once
// Which analytics back ends receive an event.
#include <cstdint>

enum class ANALYTIC_MODULE : int {
    ALL = 0,
    UNITY = 1,
    FIREBASE = 2,
    APPSFLYER = 3,
    FACEBOOK = 4,
    UNITY_FIREBASE = 5,
    UNITY_APPFLYER = 6,
    UNITY_FACEBOOK = 7,
    UNITY_FIREBASE_APPSFLYER = 8,
    UNITY_APPFLYER_FACEBOOK = 9,
    UNITY_FACEBOOK_FIREBASE = 10,
    ALL_EXCLUDE_APPSFLYER = 11,
    FIREBASE_APPSFLYER = 12,
    FIREBASE_APPSFLYER_FACEBOOK = 13,
};

// The back ends one module value reaches. The social sink is never among them: it takes nothing.
struct AnalyticRoute {
    bool engine = false;
    bool analytics = false;
    bool attribution = false;
    bool operator==(const AnalyticRoute&) const = default;
};

// Unknown values reach every back end. UNITY_FACEBOOK reaches the engine sink, its only live part.
AnalyticRoute RouteOf(ANALYTIC_MODULE module);
