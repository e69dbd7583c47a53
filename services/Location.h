#pragma once
// The geolocation service's answer about the caller's own address.
#include <optional>
#include <string>
#include <string_view>

struct Location {
    std::string status;  // "success" when the lookup worked
    std::string country;
    std::string countryCode;
    std::string timezone;

    bool IsSuccess() const { return !status.empty() && status == "success"; }

    // Members by name; an absent or non-text member stays empty. Text that is not a JSON object
    // gives nullopt and the reason in *error.
    static std::optional<Location> FromJson(std::string_view text, std::string* error);
};
