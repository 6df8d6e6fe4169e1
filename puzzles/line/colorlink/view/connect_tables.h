// What the colour-link layers read from the level tables: the level of a level id and the board
// colours of record 2 of LOCALSTC_ModeConnectLineColorInfo.
#pragma once

#include <optional>

#include "puzzles/line/colorlink/connect_level.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"
#include "puzzles/line/colorlink/wrap_connect_model.h"

class ConnectTables {
  public:
    enum class Table { Classic, Bridge };

    // The parsed level; none (with a log line) when the record is missing or malformed.
    static std::optional<colorlink::ConnectLevel> level(Table table, int levelId);
    // The wrap-around level of LOCALSTC_ModeConnectWrap; none (with a log line) as above.
    static std::optional<colorlink::WrapLevel> wrapLevel(int levelId);
    // Frame, back and grid colours; a missing record gives a light default.
    static colorlink::BoardColours boardColours();
};
