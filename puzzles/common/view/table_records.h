// The screens' reader of level records from the packed tables: each record of table T copied once
// into the models' record type.
#pragma once

#include <map>

#include "core/excel_data.h"
#include "puzzles/common/level_records.h"

namespace puzzles {

// A lookup into table T that keeps the records it read in `cache` (which must outlive the lookup).
template <class T, std::size_t N>
RecordLookup<N> tableRecordLookup(std::map<int, LevelRecord<N>>& cache) {
    return [&cache](int id) -> const LevelRecord<N>* {
        const T* r = ExcelData::getInstance()->find<T>(id);
        if (!r) return nullptr;
        LevelRecord<N> rec;
        for (std::size_t i = 0; i < N; ++i) rec.strings[i] = std::string(r->strAt(i));
        rec.last = std::string(r->strAt(N));
        return &cache.insert_or_assign(id, std::move(rec)).first->second;
    };
}

}  // namespace puzzles
