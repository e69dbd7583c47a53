/*
 * Turns a module value into three flags, in the order engine, analytics, attribution, and keeps no
 * state. A Facebook part in a combined name sets no flag of its own, so UNITY_FACEBOOK gives the
 * same route as UNITY.
 */
#include "analytics/ANALYTIC_MODULE.h"

AnalyticRoute RouteOf(ANALYTIC_MODULE module) {
    using M = ANALYTIC_MODULE;
    switch (module) {
        case M::UNITY: return {true, false, false};
        case M::FIREBASE: return {false, true, false};
        case M::APPSFLYER: return {false, false, true};
        case M::UNITY_FIREBASE: return {true, true, false};
        case M::UNITY_APPFLYER: return {true, false, true};
        case M::UNITY_FACEBOOK: return {true, false, false};
        case M::UNITY_APPFLYER_FACEBOOK: return {true, false, true};
        case M::UNITY_FACEBOOK_FIREBASE: return {true, true, false};
        case M::ALL_EXCLUDE_APPSFLYER: return {true, true, false};
        case M::FIREBASE_APPSFLYER: return {false, true, true};
        case M::FIREBASE_APPSFLYER_FACEBOOK: return {false, true, true};
        // FACEBOOK alone shares this case, so it reaches all three.
        case M::ALL:
        case M::FACEBOOK:
        case M::UNITY_FIREBASE_APPSFLYER:
        default: return {true, true, true};
    }
}
