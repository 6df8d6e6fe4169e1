// The level-table store: the forty tables of "Game_Default/xlsx.dat", loaded once and read-only.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/table_schema.h"

// One table: its records in file order and a lookup by key (the record's first int). When two
// records share a key, the later one in the file is found.
template <class R>
class ExcelTable {
  public:
    const std::vector<R>& list() const { return records_; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const R* find(std::int32_t key) const {
        if (ascending_) {
            auto it = std::lower_bound(records_.begin(), records_.end(), key,
                                       [](const R& r, std::int32_t k) { return r.key() < k; });
            return it != records_.end() && it->key() == key ? &*it : nullptr;
        }
        auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                   [](const auto& e, std::int32_t k) { return e.first < k; });
        if (it == index_.end() || it->first != key) return nullptr;
        return &records_[it->second];
    }

  private:
    friend class ExcelData;
    std::vector<R> records_;
    // Keys strictly ascending in file order are searched in the list itself; otherwise a sorted
    // index with one entry per key, the later record of a repeated key.
    bool ascending_ = true;
    std::vector<std::pair<std::int32_t, std::uint32_t>> index_;
};

class ExcelData {
  public:
    static constexpr const char* kDefaultFile = "Game_Default/xlsx.dat";

    ExcelData() = default;
    ExcelData(const ExcelData&) = delete;
    ExcelData& operator=(const ExcelData&) = delete;

    // The store; the first call creates it and loads kDefaultFile through eng::fileUtils().
    static ExcelData* getInstance();
    // Drops the store so that the next getInstance() loads again (tests).
    static void destroyInstance();

    // Reads, unscrambles and parses the file; the tables hold what it gives (all empty when the
    // file is missing, empty or too short).
    void init(const std::string& path);
    // Parses an unscrambled buffer; keeps it, since the records' strings point into it. False
    // (and every table empty) when a read would pass its end or a string length is negative.
    bool loadPlain(std::vector<unsigned char> plain);

    // XORs the first length bytes in place with the repeating key (nothing when length <= 0).
    static void XOR(unsigned char* buffer, int length, std::string_view key);

    template <class R>
    const ExcelTable<R>& table() const {
        return std::get<R::kTable>(tables_);
    }
    template <class R>
    const R* find(std::int32_t key) const {
        return table<R>().find(key);
    }
    // Calls f(index, table) for every table in file order.
    template <class F>
    void forEachTable(F&& f) const {
        forEachImpl(f, std::make_index_sequence<tables::kTableCount>());
    }
    std::size_t recordCount() const;

  private:
    template <class... R>
    using Tables = std::tuple<ExcelTable<R>...>;
    using AllTables =
        Tables<LOCALSTC_Ball, LOCALSTC_CharacterCustom, LOCALSTC_CharacterData, LOCALSTC_CharacterLevel,
               LOCALSTC_ColorInfo, LOCALSTC_DailyRewards, LOCALSTC_escape, LOCALSTC_EscapeColorInfo,
               LOCALSTC_Exp, LOCALSTC_FillColorInfo, LOCALSTC_Flowfree_Bridge, LOCALSTC_JigsawPuzzleColorInfo,
               LOCALSTC_line, LOCALSTC_ModeBox, LOCALSTC_ModeBoxColorInfo, LOCALSTC_ModeCellColorData,
               LOCALSTC_ModeConnect, LOCALSTC_ModeConnectback, LOCALSTC_ModeConnectBridge,
               LOCALSTC_ModeConnectLineColorInfo, LOCALSTC_ModeConnectWrap, LOCALSTC_ModeExtraData,
               LOCALSTC_ModeExtraNewData, LOCALSTC_ModeFill, LOCALSTC_ModeFillColorInfo, LOCALSTC_ModeInfo,
               LOCALSTC_ModeVoi, LOCALSTC_ModeWordColorInfo, LOCALSTC_PlumberColorInfo, LOCALSTC_qiqiaoban,
               LOCALSTC_qiqiaosize, LOCALSTC_RollingBallColorInfo, LOCALSTC_rush, LOCALSTC_sokoban,
               LOCALSTC_sokobanColorInfo, LOCALSTC_Sudu, LOCALSTC_SuduColorInfo, LOCALSTC_Text,
               LOCALSTC_waterpipe, LOCALSTC_waterpipeDirection>;
    static_assert(std::tuple_size_v<AllTables> == tables::kTableCount);

    template <class F, std::size_t... I>
    void forEachImpl(F& f, std::index_sequence<I...>) const {
        (f(static_cast<int>(I), std::get<I>(tables_)), ...);
    }
    template <std::size_t... I>
    bool parseTables(std::index_sequence<I...>);
    template <class R>
    bool parseTable(ExcelTable<R>& table, std::size_t& pos);
    template <class R>
    static void buildIndex(ExcelTable<R>& table);
    bool fail(int table, std::size_t pos) const;
    template <std::size_t... I>
    void clearTables(std::index_sequence<I...>);
    void clear();

    // The unscrambled file, which every record views.
    std::vector<unsigned char> plain_;
    AllTables tables_;

    static std::atomic<ExcelData*> instance_;
};
