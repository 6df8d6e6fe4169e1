// The record types of the level tables. A record views its table's storage: its int fields and its
// string fields, each in file order. Records live as long as the store that loaded them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TableRecord {
  public:
    TableRecord() = default;
    // A record of the given table starting at this byte of a checked, unscrambled file.
    TableRecord(const unsigned char* start, int table);
    TableRecord(const unsigned char* start, int table, std::size_t intCount, std::size_t stringCount)
        : start_(start),
          table_(static_cast<std::uint8_t>(table)),
          intCount_(static_cast<std::uint8_t>(intCount)),
          stringCount_(static_cast<std::uint8_t>(stringCount)) {}

    // The first int, which keys the record in its table (every table starts with an int).
    std::int32_t key() const;
    // The i-th int field counted from the key (int 0); 0 when the record has no such field.
    std::int32_t intAt(std::size_t i) const;
    // The i-th string field; "" when the record has no such field.
    std::string_view strAt(std::size_t i) const;
    std::size_t intCount() const { return intCount_; }
    std::size_t stringCount() const { return stringCount_; }
    // Byte i of the int fields in file layout (little endian, byte 0 the key's lowest byte); 0
    // past the end. Colours of the colour rows are read this way.
    std::uint8_t byteAt(std::size_t i) const {
        return static_cast<std::uint8_t>(static_cast<std::uint32_t>(intAt(i / 4)) >> (8 * (i % 4)));
    }
    int table() const { return table_; }

  private:
    // The fields are read from the file's bytes on demand: the load only checks and finds records.
    const unsigned char* start_ = nullptr;
    std::uint8_t table_ = 0;
    std::uint8_t intCount_ = 0;
    std::uint8_t stringCount_ = 0;
};

#define TROVE_TABLE_RECORD(Name, Index)      \
    struct Name : TableRecord {              \
        using TableRecord::TableRecord;      \
        static constexpr int kTable = Index; \
    }

TROVE_TABLE_RECORD(LOCALSTC_Ball, 0);
TROVE_TABLE_RECORD(LOCALSTC_CharacterCustom, 1);
TROVE_TABLE_RECORD(LOCALSTC_CharacterData, 2);
TROVE_TABLE_RECORD(LOCALSTC_CharacterLevel, 3);
TROVE_TABLE_RECORD(LOCALSTC_ColorInfo, 4);
TROVE_TABLE_RECORD(LOCALSTC_escape, 6);
TROVE_TABLE_RECORD(LOCALSTC_EscapeColorInfo, 7);
TROVE_TABLE_RECORD(LOCALSTC_FillColorInfo, 9);
TROVE_TABLE_RECORD(LOCALSTC_Flowfree_Bridge, 10);
TROVE_TABLE_RECORD(LOCALSTC_JigsawPuzzleColorInfo, 11);
TROVE_TABLE_RECORD(LOCALSTC_line, 12);
TROVE_TABLE_RECORD(LOCALSTC_ModeBox, 13);
TROVE_TABLE_RECORD(LOCALSTC_ModeBoxColorInfo, 14);
TROVE_TABLE_RECORD(LOCALSTC_ModeCellColorData, 15);
TROVE_TABLE_RECORD(LOCALSTC_ModeConnect, 16);
TROVE_TABLE_RECORD(LOCALSTC_ModeConnectback, 17);
TROVE_TABLE_RECORD(LOCALSTC_ModeConnectBridge, 18);
TROVE_TABLE_RECORD(LOCALSTC_ModeConnectLineColorInfo, 19);
TROVE_TABLE_RECORD(LOCALSTC_ModeConnectWrap, 20);
TROVE_TABLE_RECORD(LOCALSTC_ModeExtraNewData, 22);
TROVE_TABLE_RECORD(LOCALSTC_ModeFill, 23);
TROVE_TABLE_RECORD(LOCALSTC_ModeFillColorInfo, 24);
TROVE_TABLE_RECORD(LOCALSTC_ModeVoi, 26);
TROVE_TABLE_RECORD(LOCALSTC_ModeWordColorInfo, 27);
TROVE_TABLE_RECORD(LOCALSTC_PlumberColorInfo, 28);
TROVE_TABLE_RECORD(LOCALSTC_qiqiaoban, 29);
TROVE_TABLE_RECORD(LOCALSTC_qiqiaosize, 30);
TROVE_TABLE_RECORD(LOCALSTC_RollingBallColorInfo, 31);
TROVE_TABLE_RECORD(LOCALSTC_rush, 32);
TROVE_TABLE_RECORD(LOCALSTC_sokoban, 33);
TROVE_TABLE_RECORD(LOCALSTC_sokobanColorInfo, 34);
TROVE_TABLE_RECORD(LOCALSTC_Sudu, 35);
TROVE_TABLE_RECORD(LOCALSTC_SuduColorInfo, 36);
TROVE_TABLE_RECORD(LOCALSTC_waterpipe, 38);
TROVE_TABLE_RECORD(LOCALSTC_waterpipeDirection, 39);

#undef TROVE_TABLE_RECORD

// The tables the core reads, with names for their fields.
struct LOCALSTC_DailyRewards : TableRecord {
    using TableRecord::TableRecord;
    static constexpr int kTable = 5;
    int day() const { return intAt(0); }
    int coins() const { return intAt(1); }
};

struct LOCALSTC_Exp : TableRecord {
    using TableRecord::TableRecord;
    static constexpr int kTable = 8;
    int level() const { return intAt(0); }
    int expNeeded() const { return intAt(1); }
    int levelUpCoins() const { return intAt(2); }
};

struct LOCALSTC_ModeExtraData : TableRecord {
    using TableRecord::TableRecord;
    static constexpr int kTable = 21;
    int modeId() const { return intAt(0); }
    // Non-zero: the game is unlocked at the first start.
    int startsUnlocked() const { return intAt(1); }
    // "price|player level".
    std::string_view unlockList() const { return strAt(0); }
    int extraValue() const { return intAt(2); }
};

struct LOCALSTC_ModeInfo : TableRecord {
    using TableRecord::TableRecord;
    static constexpr int kTable = 25;
    int gameId() const { return intAt(1); }
    int nameTextId() const { return intAt(2); }
    int classicDifficultyCount() const { return intAt(3); }
    // Bar-separated lists: difficulty name text ids, levels per difficulty, coin cost per difficulty.
    std::string_view difficultyNames() const { return strAt(0); }
    std::string_view levelsPerDifficulty() const { return strAt(1); }
    std::string_view difficultyCosts() const { return strAt(2); }
};

struct LOCALSTC_Text : TableRecord {
    using TableRecord::TableRecord;
    static constexpr int kTable = 37;
    int textId() const { return intAt(0); }
    // Non-zero: "<br>" in the text stands for a line feed.
    int lineBreakFlag() const { return intAt(1); }
    // Language 0 is Chinese, language 1 the other language.
    std::string_view text(int language) const { return strAt(language == 1 ? 1 : 0); }
};
