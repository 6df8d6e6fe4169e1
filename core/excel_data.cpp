/*
 * Turns the scrambled table file into record views: init() reads and unscrambles the bytes,
 * loadPlain() keeps the buffer, and parseTables() walks it once, each table starting where the
 * previous one ended. Record counts and field kinds come from the schema and not from the buffer,
 * so file and schema must agree in order and layout. The first bad field ends the walk and empties
 * every table, so no partly filled store remains.
 */
#include "core/excel_data.h"

#include <array>
#include <mutex>

#include "build_config.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

// sizeof counts the literal's terminating null, hence the subtraction; init() passes exactly 64
// characters as the key.
static_assert(sizeof(trove_build::kTableKey) - 1 == 64, "TROVE_TABLE_KEY must be 64 characters");

std::atomic<ExcelData*> ExcelData::instance_{nullptr};

namespace {

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

// Builds the value byte by byte, lowest first, so neither alignment nor the host's byte order
// matters: 2C 01 00 00 gives 300.
inline std::int32_t readInt(const unsigned char* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

}  // namespace

ExcelData* ExcelData::getInstance() {
    ExcelData* p = instance_.load(std::memory_order_acquire);
    if (p) return p;
    std::lock_guard<std::mutex> lock(instanceMutex());
    // The mutex already orders this second look, so relaxed is enough. A thread that waited while
    // another one loaded finds the pointer here and does not load again.
    p = instance_.load(std::memory_order_relaxed);
    if (!p) {
        p = new ExcelData();
        p->init(kDefaultFile);
        // Published after init() has finished; the release pairs with the acquire above, so
        // whoever sees the pointer also sees the filled tables.
        instance_.store(p, std::memory_order_release);
    }
    return p;
}

void ExcelData::destroyInstance() {
    // Record pointers obtained from the old store dangle after this, because both the records and
    // the bytes they view go with it.
    std::lock_guard<std::mutex> lock(instanceMutex());
    delete instance_.exchange(nullptr);
}

void ExcelData::XOR(unsigned char* buffer, int length, std::string_view key) {
    if (length <= 0 || key.empty() || buffer == nullptr) return;
    const auto n = static_cast<std::size_t>(length);
    const std::size_t k = key.size();
    std::size_t i = 0;
    // Whole key-sized blocks first: a fixed inner loop the compiler vectorises.
    for (; i + k <= n; i += k)
        for (std::size_t j = 0; j < k; ++j) buffer[i + j] ^= static_cast<unsigned char>(key[j]);
    // The block loop stops at a multiple of the key length, so the rest starts again at key[0].
    // With a 64-byte key and 150 bytes, this loop handles bytes 128 to 149 with key[0] to key[21].
    for (std::size_t j = 0; i < n; ++i, ++j) buffer[i] ^= static_cast<unsigned char>(key[j]);
}

void ExcelData::init(const std::string& path) {
    auto bytes = eng::fileUtils().readBytes(path);
    if (!bytes || bytes->empty()) {
        eng::logWarn("level tables: ", path, " is missing or empty; every table stays empty");
        clear();
        return;
    }
    XOR(bytes->data(), static_cast<int>(bytes->size()), std::string_view(trove_build::kTableKey, 64));
    loadPlain(std::move(*bytes));
}

bool ExcelData::loadPlain(std::vector<unsigned char> plain) {
    // The old records go first, since they point into the buffer that the next line replaces.
    clear();
    plain_ = std::move(plain);
    if (!parseTables(std::make_index_sequence<tables::kTableCount>())) {
        clear();
        return false;
    }
    return true;
}

template <std::size_t... I>
bool ExcelData::parseTables(std::index_sequence<I...>) {
    std::size_t pos = 0;
    // The && fold runs in tuple order and stops at the first failing table; pos carries each
    // table's end to the next one's start.
    return (parseTable(std::get<I>(tables_), pos) && ...);
}

namespace {

// A table's fields as runs of one kind ("I 8S I" gives I x1, S x8, I x1).
struct FieldRun {
    char kind;
    std::size_t count;
};

const std::vector<FieldRun>& fieldRuns(int table) {
    // Built once, on the first call, for all tables; later calls only index into it.
    static const auto runs = [] {
        std::array<std::vector<FieldRun>, tables::kTableCount> all;
        for (int t = 0; t < tables::kTableCount; ++t)
            for (char k : tables::fieldKinds(t)) {
                auto& r = all[static_cast<std::size_t>(t)];
                if (!r.empty() && r.back().kind == k)
                    ++r.back().count;
                else
                    r.push_back({k, 1});
            }
        return all;
    }();
    return runs[static_cast<std::size_t>(table)];
}

}  // namespace

// Checks every field of the table's records against the buffer's end and records where each
// record starts; the fields themselves are read when asked for.
template <class R>
bool ExcelData::parseTable(ExcelTable<R>& table, std::size_t& offset) {
    // A local cursor: the buffer is read as unsigned char, which may alias a cursor held by reference.
    std::size_t pos = offset;
    constexpr int t = R::kTable;
    const unsigned char* const data = plain_.data();
    const std::size_t size = plain_.size();
    const auto& runs = fieldRuns(t);
    const auto count = static_cast<std::size_t>(tables::kSchema[t].count);
    const auto nInts = static_cast<std::size_t>(tables::intFieldCount(t));
    const auto nStrings = static_cast<std::size_t>(tables::stringFieldCount(t));
    table.records_.clear();
    table.records_.reserve(count);
    table.index_.clear();
    table.ascending_ = true;
    std::int32_t lastKey = 0;
    for (std::size_t r = 0; r < count; ++r) {
        const std::size_t start = pos;
        for (const FieldRun& run : runs) {
            if (run.kind == 'I') {
                // Dividing the bytes left avoids multiplying a count: with 11 bytes left, 11 / 4
                // is 2, so a run of three ints fails. pos never passes size, so the subtraction
                // cannot wrap.
                if ((size - pos) / 4 < run.count) return fail(t, pos);
                pos += 4 * run.count;
                continue;
            }
            std::size_t k = 0;
            // While a longest string still fits, only its sign needs a check.
            for (; k < run.count && size - pos >= 2 + 32767; ++k) {
                const std::uint16_t n = static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8));
                if (n & 0x8000) return fail(t, pos);
                pos += 2 + static_cast<std::size_t>(n);
            }
            for (; k < run.count; ++k) {
                // Near the buffer's end each length is checked before the cursor moves: with 10
                // bytes left, a string of 9 fails because only 8 follow its length.
                if (size - pos < 2) return fail(t, pos);
                const auto n =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8)));
                if (n < 0 || size - pos - 2 < static_cast<std::size_t>(n)) return fail(t, pos);
                pos += 2 + static_cast<std::size_t>(n);
            }
        }
        table.records_.emplace_back(data + start, t, nInts, nStrings);
        const std::int32_t key = readInt(data + start);
        // An equal key also ends the ascending state: 1, 2, 2 gets an index, since a binary search
        // in the list would find the earlier 2.
        if (r > 0 && key <= lastKey) table.ascending_ = false;
        lastKey = key;
    }
    if (!table.ascending_) buildIndex(table);
    offset = pos;
    return true;
}

// Only logs and returns false, so a parse step can return its result directly; emptying the tables
// is left to loadPlain().
bool ExcelData::fail(int table, std::size_t pos) const {
    eng::logWarn("level tables: table ", table, " (", tables::kSchema[table].name,
                 ") is cut or has a bad string length at byte ", pos, " of ", plain_.size(),
                 "; every table stays empty");
    return false;
}

// Equal keys keep file order after the stable sort, so the last of each run is the later record,
// which wins.
template <class R>
void ExcelData::buildIndex(ExcelTable<R>& table) {
    auto& index = table.index_;
    index.reserve(table.records_.size());
    for (std::size_t i = 0; i < table.records_.size(); ++i)
        index.emplace_back(table.records_[i].key(), static_cast<std::uint32_t>(i));
    std::stable_sort(index.begin(), index.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Compacts in place, which works because out never passes i. Sorted entries (5, 0), (5, 3),
    // (7, 1) become (5, 3), (7, 1).
    std::size_t out = 0;
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (i + 1 < index.size() && index[i + 1].first == index[i].first) continue;
        index[out++] = index[i];
    }
    index.resize(out);
}

template <std::size_t... I>
void ExcelData::clearTables(std::index_sequence<I...>) {
    ((std::get<I>(tables_).records_.clear(), std::get<I>(tables_).index_.clear(),
      std::get<I>(tables_).ascending_ = true),
     ...);
}

void ExcelData::clear() {
    // The records are dropped before the bytes they view.
    clearTables(std::make_index_sequence<tables::kTableCount>());
    plain_.clear();
}

std::size_t ExcelData::recordCount() const {
    std::size_t n = 0;
    // Counts the lists and not the indexes, so records that share a key are counted separately.
    forEachTable([&](int, const auto& table) { n += table.size(); });
    return n;
}
