#pragma once
// Plain values of the direct ad SDK stand-in.
#include <cstdint>
#include <string>

struct DirectAdError {
    enum Code { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AlreadyShown = 4, AdShowing = 5 };
    int code = Internal;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// A paid event: the value in micros of the currency (the SDK reports an integer).
struct DirectAdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    PrecisionType Precision = PrecisionType::Estimated;
    int64_t Value = 0;
    std::string CurrencyCode = "USD";
};

struct DirectAdReward {
    std::string Type;
    double Amount = 0;
};

struct DirectAdRequest {};

enum class DirectAppState { Background = 0, Foreground = 1 };
inline const char* DirectAppStateName(DirectAppState s) {
    return s == DirectAppState::Foreground ? "Foreground" : "Background";
}

enum class DirectAdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct DirectAdSize {
    int width = 320;
    int height = 50;
    static DirectAdSize Banner() { return {320, 50}; }
};
