#pragma once
// The authored progression table: entries in ladder order, read from a CSV text with the columns
// Id, Type, Require and UnlockType (Level labels are derived, see UpdateLevel).
#include <string_view>
#include <vector>

#include "data/ProgressionData.h"
#include "data/TinyReader.h"

class ProgressionDataConfig {
public:
    ProgressionData Data;

    // Replaces the entries with the table's rows (nothing changes for an empty or header-only
    // text) and relabels them.
    void Load(std::string_view csv);
    // The same with the table already read.
    void Load(std::vector<ProgressUnlockInOrder> rows);
    // Sets every entry's Level to "{position} - {Id} - {Type}", positions from 1.
    void UpdateLevel();
};

template <>
struct TinyTable<ProgressUnlockInOrder> {
    static std::vector<TinyField<ProgressUnlockInOrder>> Columns();
};
