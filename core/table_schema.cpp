/*
 * Expands the compact layouts of the schema into one letter per field, and uses these to check and
 * write records as bytes. The expansion runs once, on first use, and serves the field queries, the
 * encoder and the filler records alike. The written bytes carry no field marks, so a reader needs
 * the same schema to split them.
 */
#include "core/table_schema.h"

namespace tables {
namespace {

struct Expanded {
    std::string kinds;
    int ints = 0;
    int strings = 0;
};

// "3I S" yields the kinds "IIIS" with ints 3 and strings 1. Each count must be followed by its
// letter, which is read without another length test.
Expanded expand(std::string_view layout) {
    Expanded e;
    std::size_t i = 0;
    while (i < layout.size()) {
        if (layout[i] == ' ') {
            ++i;
            continue;
        }
        int n = 0;
        while (i < layout.size() && layout[i] >= '0' && layout[i] <= '9') n = n * 10 + (layout[i++] - '0');
        // A letter without a count stands for one field.
        if (n == 0) n = 1;
        const char kind = layout[i++];
        e.kinds.append(static_cast<std::size_t>(n), kind);
        (kind == 'I' ? e.ints : e.strings) += n;
    }
    return e;
}

// The array lives until the program ends, so the references that fieldKinds() hands out stay
// valid.
const std::array<Expanded, kTableCount>& expandedAll() {
    static const std::array<Expanded, kTableCount> all = [] {
        std::array<Expanded, kTableCount> a;
        for (int t = 0; t < kTableCount; ++t) a[t] = expand(kSchema[t].layout);
        return a;
    }();
    return all;
}

void putInt(std::string& out, std::int32_t v) {
    // Going through unsigned gives negative values defined shifts; the lowest byte comes first, so
    // 258 is written as 02 01 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((u >> (8 * b)) & 0xFF));
}

}  // namespace

const std::string& fieldKinds(int table) {
    return expandedAll()[static_cast<std::size_t>(table)].kinds;
}
int intFieldCount(int table) {
    return expandedAll()[static_cast<std::size_t>(table)].ints;
}
int stringFieldCount(int table) {
    return expandedAll()[static_cast<std::size_t>(table)].strings;
}

int tableIndex(std::string_view name) {
    for (int t = 0; t < kTableCount; ++t)
        if (kSchema[t].name == name) return t;
    return -1;
}

bool encodeRecord(int table, const SourceRecord& record, std::string& out, std::string* error) {
    const std::string& kinds = fieldKinds(table);
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (record.size() != kinds.size())
        return fail("has " + std::to_string(record.size()) + " fields, the table needs " +
                    std::to_string(kinds.size()));
    // The whole record is checked before the first byte is written, so a refused record leaves the
    // output as it was.
    for (std::size_t f = 0; f < kinds.size(); ++f) {
        const bool wantInt = kinds[f] == 'I';
        if (wantInt != std::holds_alternative<std::int32_t>(record[f]))
            return fail("field " + std::to_string(f) + " must be " + (wantInt ? "an int" : "a string"));
        if (!wantInt && std::get<std::string>(record[f]).size() > 32767)
            return fail("field " + std::to_string(f) + " is longer than 32767 bytes");
    }
    for (std::size_t f = 0; f < kinds.size(); ++f) {
        if (kinds[f] == 'I') {
            putInt(out, std::get<std::int32_t>(record[f]));
        } else {
            const auto& s = std::get<std::string>(record[f]);
            // The length precedes the text, low byte first: 300 becomes 2C 01. The limit checked
            // above keeps it within 16 bits.
            const auto n = static_cast<std::uint16_t>(s.size());
            out.push_back(static_cast<char>(n & 0xFF));
            out.push_back(static_cast<char>(n >> 8));
            out.append(s);
        }
    }
    return true;
}

SourceRecord fillerRecord(int table, std::int32_t key) {
    SourceRecord r;
    for (char k : fieldKinds(table)) {
        if (k == 'I')
            r.emplace_back(std::int32_t{0});
        else
            r.emplace_back(std::string());
    }
    // Relies on the first field being an int, which the header asserts for every table; in a
    // string field the key would make encodeRecord() refuse the record.
    if (!r.empty()) r[0] = key;
    return r;
}

}  // namespace tables
