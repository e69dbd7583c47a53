/*
 * Finds a built-in table by scanning for an exact match of its name.
 */
#include "data/ShippedTables.h"

#include <utility>

#include "ShippedTables.inc"  // kShippedTables, generated from assets/data

std::string_view ShippedTables::Get(std::string_view relative) {
    for (const auto& [name, text] : kShippedTables)
        if (name == relative) return text;
    return {};
}
