/*
 * Fetches rows from the shared ExcelData tables by id and turns them into plain level and colour
 * values for the colour-link layers. Level text sits in field 0 of its row and goes straight to a
 * parser, whose result is handed back as it is. Nothing is kept between calls, so a repeated call
 * looks the row up again.
 */
#include "puzzles/line/colorlink/view/connect_tables.h"

#include "core/excel_data.h"
#include "core/records.h"
#include "engine/platform/log.h"

std::optional<colorlink::ConnectLevel> ConnectTables::level(Table table, int levelId) {
    const ExcelData* data = ExcelData::getInstance();
    const TableRecord* record = nullptr;
    if (table == Table::Classic)
        record = data->find<LOCALSTC_ModeConnect>(levelId);
    else
        record = data->find<LOCALSTC_ModeConnectBridge>(levelId);
    if (record == nullptr) {
        eng::logWarn("colour link: no level record ", levelId);
        return std::nullopt;
    }
    // The form has to match the table the row came from, since the parser is told the layout and
    // not the table.
    return colorlink::parseConnectLevel(record->strAt(0), table == Table::Classic
                                                              ? colorlink::LevelForm::Classic
                                                              : colorlink::LevelForm::WithCells);
}

std::optional<colorlink::WrapLevel> ConnectTables::wrapLevel(int levelId) {
    const TableRecord* record = ExcelData::getInstance()->find<LOCALSTC_ModeConnectWrap>(levelId);
    if (record == nullptr) {
        eng::logWarn("colour link: no wrap level record ", levelId);
        return std::nullopt;
    }
    return colorlink::parseWrapLevel(record->strAt(0));
}

colorlink::BoardColours ConnectTables::boardColours() {
    const auto* record = ExcelData::getInstance()->find<LOCALSTC_ModeConnectLineColorInfo>(2);
    if (record == nullptr) {
        eng::logWarn("colour link: no board colour record 2");
        return {eng::Color3B{255, 255, 255}, eng::Color3B{224, 220, 211}, eng::Color3B{60, 60, 60}};
    }
    // Reads three neighbouring bytes as red, green and blue: at(4) takes bytes 4, 5 and 6. The
    // offsets below step by 4, so bytes 7 and 11 are skipped.
    auto at = [record](std::size_t byte) {
        return eng::Color3B{record->byteAt(byte), record->byteAt(byte + 1), record->byteAt(byte + 2)};
    };
    return {at(4), at(8), at(12)};
}
