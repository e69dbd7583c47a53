/*
 * Turns the lookup's JSON text into a Location, checking only that it is an object; whether the
 * lookup itself worked is left to IsSuccess, so a parsed result may still report failure.
 */
#include "services/Location.h"

#include "platform/engine/Json.h"

std::optional<Location> Location::FromJson(std::string_view text, std::string* error) {
    std::optional<Json> json = ParseJson(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        if (error) *error = "the answer is not a JSON object";
        return std::nullopt;
    }
    Location l;
    l.status = GetString(*json, "status").value_or("");
    l.country = GetString(*json, "country").value_or("");
    l.countryCode = GetString(*json, "countryCode").value_or("");
    l.timezone = GetString(*json, "timezone").value_or("");
    return l;
}
