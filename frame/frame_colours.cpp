/*
 * Reads theme colours as three consecutive bytes of a table record; both public methods share one
 * template and differ only in the table.
 */
#include "frame/frame_colours.h"

#include "core/excel_data.h"
#include "engine/platform/log.h"

namespace {

template <class R>
eng::Color3B fromRecord(int byte, const char* table) {
    const R* record = ExcelData::getInstance()->find<R>(2);
    if (!record || byte < 0) {
        eng::logWarn("theme colour: no record 2 in ", table, " for byte ", byte);
        return eng::Color3B::WHITE;
    }
    // The three bytes are red, green and blue: byte 8 reads 8, 9 and 10.
    const auto b = static_cast<std::size_t>(byte);
    return {record->byteAt(b), record->byteAt(b + 1), record->byteAt(b + 2)};
}

}  // namespace

eng::Color3B FrameColours::colour(int byte) {
    return fromRecord<LOCALSTC_ColorInfo>(byte, "LOCALSTC_ColorInfo");
}

eng::Color3B FrameColours::wordColour(int byte) {
    return fromRecord<LOCALSTC_ModeWordColorInfo>(byte, "LOCALSTC_ModeWordColorInfo");
}
