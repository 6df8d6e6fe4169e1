/*
 * Reads a theme colour as three consecutive bytes of one table record.
 */
#include "popups/popup_colours.h"

#include "core/excel_data.h"
#include "engine/platform/log.h"

eng::Color3B PopupColours::colour(int byte) {
    const LOCALSTC_ColorInfo* record = ExcelData::getInstance()->find<LOCALSTC_ColorInfo>(2);
    if (!record || byte < 0) {
        if (eng::logOnceKey("popup colours: no record 2"))
            eng::logWarn("theme colour: no record 2 in LOCALSTC_ColorInfo for byte ", byte);
        return eng::Color3B::WHITE;
    }
    // Negative values have returned by now, so the cast keeps the number: byte 88 reads 88, 89 and
    // 90.
    const auto b = static_cast<std::size_t>(byte);
    return {record->byteAt(b), record->byteAt(b + 1), record->byteAt(b + 2)};
}
