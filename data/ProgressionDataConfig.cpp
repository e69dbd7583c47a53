/*
 * Reads the progression table and keeps its rows, in table order, as the authored ladder. Both
 * overloads end in the one that takes rows, which drops blank lines before labelling.
 */
#include "data/ProgressionDataConfig.h"

#include <fmt/format.h>

std::vector<TinyField<ProgressUnlockInOrder>> TinyTable<ProgressUnlockInOrder>::Columns() {
    using T = ProgressUnlockInOrder;
    using F = TinyField<T>;
    return {
        F::Text("Level", &T::Level), F::Text("Id", &T::Id), F::Text("Type", &T::Type),
        F::Int("Require", &T::Require), F::Text("UnlockType", &T::UnlockType),
    };
}

void ProgressionDataConfig::Load(std::string_view csv) {
    if (auto rows = TinyReader::Load<ProgressUnlockInOrder>(csv, ',')) Load(std::move(*rows));
}

void ProgressionDataConfig::Load(std::vector<ProgressUnlockInOrder> rows) {
    if (rows.empty()) return;
    // Blank lines of the table are not entries.
    std::erase_if(rows, [](const ProgressUnlockInOrder& e) { return e.Id.empty() && e.Type.empty(); });
    // Labels come after the blank rows are gone, so positions count kept entries: rows A, blank, B
    // of type ball become "1 - A - ball" and "2 - B - ball".
    Data.ListProgressUnlockInOrder = std::move(rows);
    UpdateLevel();
}

void ProgressionDataConfig::UpdateLevel() {
    auto& list = Data.ListProgressUnlockInOrder;
    // Overwrites whatever the table's own Level column held.
    for (size_t i = 0; i < list.size(); ++i) list[i].Level = fmt::format("{} - {} - {}", i + 1, list[i].Id, list[i].Type);
}
