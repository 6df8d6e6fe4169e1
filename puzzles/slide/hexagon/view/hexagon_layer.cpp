/*
 * Draws a hexagon level and its pieces on top of the shared tray layer. buildLevel reads and
 * parses the level, adds the cell sprites with their backing, hands the board to the base class
 * and then has the pieces built at their tray places. Colours follow a piece's tray position, and
 * the fill's variety number travels as the sprite tag from makeUnits to showPreview. Cell sprites
 * and board cells share one index order, which the preview depends on.
 */
#include "puzzles/slide/hexagon/view/hexagon_layer.h"

#include "core/excel_data.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_blk.plist";
constexpr char kEventForeground[] = "gare23";
constexpr char kFrameCell[] = "gmqz_blk01.png";
constexpr char kFrameBacking[] = "gmqz_blk02.png";
constexpr char kFrameFixed[] = "gmqz_blk03.png";
constexpr char kFrameHexagon[] = "gmqz_blk04.png";
constexpr char kFrameEdge[] = "gmqz_blk05.png";
constexpr char kFrameHintMark[] = "gmqz_blk06.png";

// Each cast keeps the low eight bits of the shifted value, so 0x00C1FD gives 0, 193 and 253.
constexpr eng::Color3B rgb(unsigned v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

}  // namespace

// Fill colours by tray position. Variety numbers are the index plus one, so reordering the list
// changes both. Entries must stay distinct, as the reverse lookup stops at the first match.
const std::array<eng::Color3B, 10>& xjqz_hexagon_layer::pieceColours() {
    static const std::array<eng::Color3B, 10> colours = {
        rgb(0x00C1FD), rgb(0xBFE000), rgb(0xFB6F5F), rgb(0x63E157), rgb(0xB854E0),
        rgb(0x70B1C6), rgb(0xFF4494), rgb(0x00EBCD), rgb(0x0B99EB), rgb(0xEE890F)};
    return colours;
}

// Rim colours, paired by index with pieceColours: a change of order in one needs the same change
// in the other.
const std::array<eng::Color3B, 10>& xjqz_hexagon_layer::borderColours() {
    static const std::array<eng::Color3B, 10> colours = {
        rgb(0x008EC7), rgb(0x889520), rgb(0xD04A39), rgb(0x2AB91F), rgb(0x8C3CAA),
        rgb(0x458AA0), rgb(0xE00971), rgb(0x00A285), rgb(0x2065A9), rgb(0xC26F09)};
    return colours;
}

// A colour outside the list counts as variety 1, so the result is a valid variety for any input.
int xjqz_hexagon_layer::localfunc_getHexagonVarietyByColor(eng::Color3B colour) {
    for (std::size_t i = 0; i < pieceColours().size(); ++i) {
        if (pieceColours()[i] == colour) return static_cast<int>(i) + 1;
    }
    return 1;
}

// Reverse of the lookup above. Variety 1 and anything out of range give the first colour, so the
// index below stays within 1 to 9.
eng::Color3B xjqz_hexagon_layer::localfunc_getHexagonColorByVariety(int variety) {
    if (variety < 2 || variety > 10) return pieceColours()[0];
    return pieceColours()[static_cast<std::size_t>(variety - 1)];
}

eng::Scene* xjqz_hexagon_layer::localfunc_scene(int gameId, int difficulty, int level) {
    return puzzleScene<xjqz_hexagon_layer>(gameId, difficulty, level);
}

xjqz_hexagon_layer* xjqz_hexagon_layer::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<xjqz_hexagon_layer>(gameId, difficulty, level);
}

xjqz_hexagon_layer::xjqz_hexagon_layer()
    : PieceTrayLayer(Style{static_cast<float>(hexagon::kPickRadius), 400, -1, 150}) {}

xjqz_hexagon_layer::~xjqz_hexagon_layer() = default;

bool xjqz_hexagon_layer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    // The sheet is registered before the tray is set up, because the sprites here are created by
    // frame name.
    localfunc_addPlistFile(kSheet);
    localfunc_addKJandler(kEventForeground, 0);
    // Set ahead of initTray: buildLevel passes this scale to the board and multiplies it into the
    // piece scale.
    boardScale_ = 0.85f;
    return initTray();
}

void xjqz_hexagon_layer::localfunc_createHexagonChessBoard() {
    buildLevel();
}

void xjqz_hexagon_layer::localfunc_HexagonWipeData() {
    backings_.clear();
    wipeTray();
}

// Order matters: fresh board nodes, then cells, then the board model, then the pieces. With no
// readable file or an empty level it stops early, leaving the new nodes without cells or pieces.
void xjqz_hexagon_layer::buildLevel() {
    backings_.clear();
    makeBoardNodes();
    const auto file = hexagon::levelFile(levelId);
    const std::optional<std::string> text = file ? eng::fileUtils().readText(file->path) : std::nullopt;
    // Covers both an id that has no file and a file that cannot be read.
    if (!text) {
        eng::logWarn("文件不存在!");
        return;
    }
    const hexagon::Level level = hexagon::parseLevel(*text, file->entry, levelId);
    if (level.empty()) return;

    const auto* colours = ExcelData::getInstance()->find<LOCALSTC_ColorInfo>(2);
    const std::vector<int> rows = hexagon::rowColours(level.cells);
    // Cells are added in level order, the same order trayCells gives the model, because
    // showPreview uses the model's cell index to pick from cells_.
    for (std::size_t i = 0; i < level.cells.size(); ++i) {
        const hexagon::CellData& c = level.cells[i];
        const eng::Vec2 at{static_cast<float>(c.pos.x), static_cast<float>(c.pos.y)};
        eng::Sprite* cell = eng::Sprite::createWithSpriteFrameName(c.fixed() ? kFrameFixed : kFrameCell);
        cell->setTag(c.tag);
        cell->setPosition(at);
        // rowColours gives 1 to 3 for open cells, so they use colour entries 40 to 42; entry 39
        // itself tints the backing.
        const eng::Color3B resting = c.fixed() ? eng::Color3B::WHITE : colourInt(colours, 39 + rows[i]);
        addCell(cell, resting);
        // A fixed cell has no copy in the backing: it is drawn only here.
        if (c.fixed()) cell->setDrawRole(eng::DrawRole::State);

        eng::Sprite* backing = eng::Sprite::createWithSpriteFrameName(kFrameBacking);
        backing->setPosition(at);
        backing->setColor(colourInt(colours, 39));
        backingNode_->addChild(backing, 1);
        backings_.push_back(backing);
        if (c.fixed()) continue;
        // A second copy in the resting colour, above the backing. showPreview changes only the
        // sprite in cells_, so this one keeps its row colour.
        eng::Sprite* row = eng::Sprite::createWithSpriteFrameName(kFrameCell);
        row->setPosition(at);
        row->setColor(resting);
        backingNode_->addChild(row, 2);
        backings_.push_back(row);
    }

    const eng::Vec2 origin = boardNode_->getPosition();
    // Must come before the lines below: the piece count is read from board_, and makeUnits takes
    // its offsets from there too.
    setBoard(hexagon::Board(level, hexagon::trayOrder(level.pieces(), tutorial_, eng::cRandom)), origin,
             boardScale_);
    const int n = static_cast<int>(board_.pieces().size());
    const float width = eng::Director::instance().getWinSize().width;
    std::vector<eng::Vec2> homes;
    for (int i = 0; i < n; ++i) {
        const hexagon::Point p = hexagon::trayPosition(i, n, width, trayLine_);
        homes.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    // Piece size is the board scale times the factor for the count: five pieces give 0.85 x 0.35 =
    // 0.2975.
    buildPieces(homes, boardScale_ * static_cast<float>(hexagon::countFactor(n)));
}

// Adds a fill and a rim to the piece node for each offset, but returns only the fills. The hint
// marks and the preview therefore work on fills and never meet a rim.
std::vector<eng::Sprite*> xjqz_hexagon_layer::makeUnits(eng::Node* piece, int position) {
    const tray::Piece& p = board_.pieces()[static_cast<std::size_t>(position)];
    const eng::Color3B fill = pieceColours()[static_cast<std::size_t>(position) % 10];
    const eng::Color3B edge = borderColours()[static_cast<std::size_t>(position) % 10];
    const int variety = localfunc_getHexagonVarietyByColor(fill);
    std::vector<eng::Sprite*> units;
    for (const tray::Point& offset : p.offsets) {
        eng::Sprite* hexagon = eng::Sprite::createWithSpriteFrameName(kFrameHexagon);
        hexagon->setPosition(unitPosition(offset));
        hexagon->setColor(fill);
        // The variety goes in as the child's tag, which showPreview reads back: position 3 has
        // fill 0x63E157 and tag 4.
        piece->addChild(hexagon, 0, variety);
        eng::Sprite* rim = eng::Sprite::createWithSpriteFrameName(kFrameEdge);
        rim->setPosition(unitPosition(offset));
        rim->setColor(edge);
        rim->setDrawRole(eng::DrawRole::Decoration);  // a darker shade of the piece: its look
        piece->addChild(rim, 1);
        units.push_back(hexagon);
    }
    return units;
}

// Tints the cells listed in the preview with the held piece's colour and does nothing when no
// piece is held. It does not look at preview.fits, nor does it restore cells tinted by an earlier
// preview.
void xjqz_hexagon_layer::showPreview(const tray::Preview& preview) {
    const int held = board_.held();
    if (held < 0) return;
    const auto& hexagons = units_[static_cast<std::size_t>(held)];
    // All fills of a piece carry the same tag, so the first one is enough; a piece without fills
    // falls back to variety 1.
    const int variety = hexagons.empty() ? 1 : hexagons.front()->getTag();
    for (int cell : preview.cells) {
        eng::Sprite* c = cells_[static_cast<std::size_t>(cell)];
        c->setOpacity(100);
        c->setColor(localfunc_getHexagonColorByVariety(variety));
    }
}

// The first argument is not used: the mark depends only on the tray position, whose fill colour it
// shares with the piece.
eng::Sprite* xjqz_hexagon_layer::makeHighlight(int, int position) {
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(kFrameCell);
    mark->setColor(pieceColours()[static_cast<std::size_t>(position) % 10]);
    return mark;
}

// Hangs a mark on each fill of the piece, so the marks follow it when it moves.
void xjqz_hexagon_layer::markHint(int position) {
    for (eng::Sprite* hexagon : units_[static_cast<std::size_t>(position)]) {
        // Skips a hexagon that already has its mark, so repeated hints do not stack copies.
        if (hexagon->getChildByTag(kHintMarkTag)) continue;
        eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(kFrameHintMark);
        const eng::Size size = hexagon->getContentSize();
        // Child positions count from the parent's lower left corner, so half the size is the
        // centre; the mark sits 5 units above it.
        mark->setPosition(size.width / 2, size.height / 2 + 5);
        hexagon->addChild(mark, 1, kHintMarkTag);
    }
}

// Finds the marks by the tag markHint gave them, so both must keep using kHintMarkTag.
void xjqz_hexagon_layer::clearHintMarks(int position) {
    for (eng::Sprite* hexagon : units_[static_cast<std::size_t>(position)])
        hexagon->removeChildByTag(kHintMarkTag);
}
