/*
 * Reads single fields straight from a record's bytes. Strings vary in length, so fields have no
 * fixed offsets: intAt and strAt walk the table's field kinds from the start, stepping over each
 * field until they reach the wanted one.
 */
#include "core/records.h"

#include "core/table_schema.h"

namespace {

// Built byte by byte, so the address needs no alignment: 2C 01 00 00 reads as 300.
inline std::int32_t readInt(const unsigned char* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

inline std::size_t readLength(const unsigned char* p) {
    return static_cast<std::size_t>(p[0] | (p[1] << 8));
}

}  // namespace

TableRecord::TableRecord(const unsigned char* start, int table)
    : TableRecord(start, table, static_cast<std::size_t>(tables::intFieldCount(table)),
                  static_cast<std::size_t>(tables::stringFieldCount(table))) {}

std::int32_t TableRecord::key() const {
    return start_ ? readInt(start_) : 0;
}

std::int32_t TableRecord::intAt(std::size_t i) const {
    if (!start_ || i >= intCount_) return 0;
    const unsigned char* p = start_;
    std::size_t seen = 0;
    for (char kind : tables::fieldKinds(table_)) {
        if (kind == 'I') {
            if (seen++ == i) return readInt(p);
            p += 4;
        } else {
            p += 2 + readLength(p);
        }
    }
    return 0;
}

std::string_view TableRecord::strAt(std::size_t i) const {
    if (!start_ || i >= stringCount_) return {};
    const unsigned char* p = start_;
    std::size_t seen = 0;
    for (char kind : tables::fieldKinds(table_)) {
        if (kind == 'I') {
            p += 4;
            continue;
        }
        const std::size_t n = readLength(p);
        // The view points into the table's storage and has no terminating zero, so use its length.
        if (seen++ == i) return std::string_view(reinterpret_cast<const char*>(p + 2), n);
        p += 2 + n;
    }
    return {};
}
