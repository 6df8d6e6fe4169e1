/*
 * Turns a directory of JSON table sources into the plain bytes of the table file, and prints
 * loaded tables as text. Each .json file is matched to a table by its name, its records are
 * checked and typed against the schema, and all tables are then encoded in schema order, with
 * fillers up to their fixed counts. The packing functions return false and put the reason in
 * `error`. Scrambling is left to the caller, so the output here is still plain.
 */
#include "tools/tablepack/table_pack.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <sstream>

#include "engine/platform/file_utils.h"
#include "util/json_read.h"

namespace tablepack {
namespace fs = std::filesystem;

// Takes exactly seven characters, with digits in either case. `out` is written only on success.
bool parseColour(std::string_view s, std::int32_t& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // "#FF8000" builds up to 0xFF8000, which the swap of red and blue below turns into
        // 0x0080FF.
        rgb = rgb << 4 | static_cast<std::uint32_t>(d);
    }
    // The file keeps red in byte 0, green in byte 1 and blue in byte 2.
    out = static_cast<std::int32_t>((rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    return true;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing above
// U+10FFFF, no sequence cut short.
bool isUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        // `min` is the smallest code point that needs a sequence of this length. The bytes C0 80
        // decode to 0, which is below 0x80 and so refused as overlong.
        std::uint32_t cp = 0, min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1Fu, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0Fu, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07u, min = 0x10000;
        } else {
            // Reached by a continuation byte without a lead byte and by F8 and above, which start
            // no valid sequence.
            return false;
        }
        // The lead byte needs n more bytes after it. Testing this first keeps the reads of s[i +
        // k] inside the text.
        if (s.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = cp << 6 | (d & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// `table` must be a valid index, as it is used on the schema unchecked. After a failure `out` can
// still hold the records read before the bad one, so it should be used only when the result is
// true.
bool parseSource(int table, const std::string& json, const std::string& fileName,
                 std::vector<tables::SourceRecord>& out, std::string& error) {
    out.clear();
    rapidjson::Document doc;
    std::string why;
    if (!util::parseJson(doc, json, &why)) {
        error = fileName + ": " + why;
        return false;
    }
    if (!doc.IsArray()) {
        error = fileName + ": the root must be an array of records";
        return false;
    }
    // One letter per field: 'I' is an integer, and anything else is handled as a string.
    const std::string& kinds = tables::fieldKinds(table);
    const auto count = static_cast<std::size_t>(tables::kSchema[table].count);
    // Fewer records than the table holds are fine, because packTables fills the rest.
    if (doc.Size() > count) {
        error = fileName + ": " + std::to_string(doc.Size()) + " records, the table holds " +
                std::to_string(count);
        return false;
    }
    std::size_t r = 0;
    for (const auto& rec : doc.GetArray()) {
        const std::string where = fileName + ": record " + std::to_string(r);
        if (!rec.IsArray()) {
            error = where + ": must be an array of field values";
            return false;
        }
        if (rec.Size() != kinds.size()) {
            error = where + ": has " + std::to_string(rec.Size()) + " fields, " +
                    std::string(tables::kSchema[table].name) + " has " + std::to_string(kinds.size()) + " (" +
                    std::string(tables::kSchema[table].layout) + ")";
            return false;
        }
        tables::SourceRecord values;
        values.reserve(kinds.size());
        for (std::size_t f = 0; f < kinds.size(); ++f) {
            const auto& v = rec[static_cast<rapidjson::SizeType>(f)];
            if (kinds[f] == 'I') {
                std::int32_t colour = 0;
                // A string in an integer field passes only as a colour. Any other string falls
                // through to the integer test and fails there.
                if (v.IsString() &&
                    parseColour(std::string_view(v.GetString(), v.GetStringLength()), colour)) {
                    values.emplace_back(colour);
                    continue;
                }
                // IsInt also refuses 1.0, which is parsed as a double, and 3000000000, which does
                // not fit in 32 bits.
                if (!v.IsInt()) {
                    error = where + ": field " + std::to_string(f) +
                            ": must be a 32-bit integer or a colour \"#RRGGBB\"";
                    return false;
                }
                values.emplace_back(std::int32_t{v.GetInt()});
            } else {
                if (!v.IsString()) {
                    error = where + ": field " + std::to_string(f) + ": must be a string";
                    return false;
                }
                // The limit counts bytes, not characters: text made of three-byte characters fits
                // up to 10922 of them.
                if (v.GetStringLength() > 32767) {
                    error = where + ": field " + std::to_string(f) + ": longer than 32767 bytes";
                    return false;
                }
                if (!isUtf8(std::string_view(v.GetString(), v.GetStringLength()))) {
                    error = where + ": field " + std::to_string(f) + ": not UTF-8 text (table " +
                            std::string(tables::kSchema[table].name) + ")";
                    return false;
                }
                // Built with the explicit length, so a NUL character inside the text does not cut
                // it short.
                values.emplace_back(std::string(v.GetString(), v.GetStringLength()));
            }
        }
        // Relies on field 0 being an integer, the record's key; std::get would throw on a string.
        // Keys from the filler base on could collide with those packTables gives to its padding.
        if (!values.empty() && std::get<std::int32_t>(values[0]) >= tables::kFillerKeyBase) {
            error = where + ": field 0: keys from " + std::to_string(tables::kFillerKeyBase) +
                    " on are kept for filler records";
            return false;
        }
        out.push_back(std::move(values));
        ++r;
    }
    return true;
}

// `records` needs an entry for each table, in schema order, and an empty one gives a table of
// fillers only. The contents of `plain` count only when the result is true.
bool packTables(const std::vector<std::vector<tables::SourceRecord>>& records, std::string& plain,
                std::string& error) {
    plain.clear();
    for (int t = 0; t < tables::kTableCount; ++t) {
        const auto& recs = records[static_cast<std::size_t>(t)];
        const auto count = static_cast<std::size_t>(tables::kSchema[t].count);
        // Checked here too, since this function can be called with records that did not come from
        // parseSource.
        if (recs.size() > count) {
            error = std::string(tables::kSchema[t].name) + ": " + std::to_string(recs.size()) +
                    " records, the table holds " + std::to_string(count);
            return false;
        }
        for (std::size_t r = 0; r < recs.size(); ++r) {
            std::string why;
            if (!tables::encodeRecord(t, recs[r], plain, &why)) {
                error = std::string(tables::kSchema[t].name) + ": record " + std::to_string(r) + ": " + why;
                return false;
            }
        }
        // The filler key follows the slot: a table of 5 with 3 records gets the base plus 3 and
        // the base plus 4, so no two fillers of a table share a key.
        for (std::size_t r = recs.size(); r < count; ++r) {
            tables::encodeRecord(
                t, tables::fillerRecord(t, tables::kFillerKeyBase + static_cast<std::int32_t>(r)), plain,
                nullptr);
        }
    }
    // The game refuses a table file over its read cap and then runs with every table empty.
    if (plain.size() > eng::kMaxFileBytes) {
        error = "the packed tables take " + std::to_string(plain.size()) + " bytes; the game reads at most " +
                std::to_string(eng::kMaxFileBytes) + " (64 MiB)";
        plain.clear();
        return false;
    }
    return true;
}

// The order in which a directory is listed is unspecified. Records are stored by table index, so
// that order does not affect the packed bytes.
bool packDirectory(const std::string& dir, std::string& plain, std::string& error) {
    std::vector<std::vector<tables::SourceRecord>> records(tables::kTableCount);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = dir + ": not a directory";
        return false;
    }
    // If the directory cannot be opened, the iterator equals the end, the loop is skipped and the
    // check after it reports `ec`.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const fs::path& p = entry.path();
        if (p.extension() != ".json") continue;
        const int t = tables::tableIndex(p.stem().string());
        // Other file types are ignored, but a .json file without a matching table is an error.
        // Otherwise a misspelt name would quietly leave its table with fillers only.
        if (t < 0) {
            error =
                p.string() + ": names no table (the file name must be a record type, e.g. LOCALSTC_Exp.json)";
            return false;
        }
        auto text = eng::fileUtils().readText(fs::absolute(p).string(), eng::kMaxDataFileBytes);
        if (!text) {
            error = p.string() + ": cannot be read";
            return false;
        }
        // The message already names the file and, where it applies, the record, so it is passed on
        // unchanged.
        if (!parseSource(t, *text, p.string(), records[static_cast<std::size_t>(t)], error)) return false;
    }
    if (ec) {
        error = dir + ": " + ec.message();
        return false;
    }
    return packTables(records, plain, error);
}

namespace {

// Writes the fields in schema order as a JSON array. Integers and strings are numbered separately
// in the record: for kinds "ISI" the calls are intAt(0), strAt(0), intAt(1).
std::string recordJson(const TableRecord& rec, int table) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartArray();
    std::size_t i = 0, s = 0;
    for (char k : tables::fieldKinds(table)) {
        if (k == 'I') {
            w.Int(rec.intAt(i++));
        } else {
            const auto v = rec.strAt(s++);
            w.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
        }
    }
    w.EndArray();
    return std::string(buf.GetString(), buf.GetSize());
}

}  // namespace

// Without a table or key it prints the summary, with fillers included in whatever counts the
// loaded tables report.
std::string dump(const ExcelData& data, std::optional<int> table, std::optional<int> key) {
    std::ostringstream out;
    if (!table && !key) {
        std::size_t total = 0;
        data.forEachTable([&](int t, const auto& tab) {
            out << t << ' ' << tables::kSchema[t].name << ' ' << tab.size() << '\n';
            total += tab.size();
        });
        out << "total " << tables::kTableCount << " tables, " << total << " records\n";
        return out.str();
    }
    data.forEachTable([&](int t, const auto& tab) {
        // Returning from the lambda skips just this table; the walk goes on with the next one.
        if (table && *table != t) return;
        // With a key but no table, every table is searched, so one key can give several lines.
        // Tables without it print nothing.
        if (key) {
            if (const auto* rec = tab.find(*key)) out << t << ' ' << recordJson(*rec, t) << '\n';
            return;
        }
        for (const auto& rec : tab.list()) out << t << ' ' << recordJson(rec, t) << '\n';
    });
    return out.str();
}

}  // namespace tablepack
