/*
 * Draws a tangram level on the shared piece-tray layer. buildLevel reads the sizes and the level
 * file, adds the cell sprites, sets the board model and then has the pieces built at their tray
 * positions. Sprites and model share their numbering: a cell number indexes cells_ and the board's
 * cells, and a tray position indexes units_ and the board's pieces. That position also picks a
 * piece's fill colour, from which its picture set and its edge colour are looked up.
 */
#include "puzzles/slide/tangram/view/jigsaw_layer.h"

#include "core/excel_data.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace {

constexpr char kSheet[] = "Game_PngPlist/qqbqz_dw.plist";
constexpr char kEventForeground[] = "gare23";
constexpr char kUnitImage[] = "Game_Tangram/gmqz_qqbb01.png";
constexpr int kHighlightOpacity = 100;

// Takes the bytes from high to low: 0x965CFF gives red 0x96, green 0x5C and blue 0xFF.
constexpr eng::Color3B rgb(unsigned v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// One look of a piece: its fill, the number of its picture set, and the edge colour used for
// previews and highlights.
struct Entry {
    eng::Color3B fill;
    int variety;
    eng::Color3B edge;
};

// The row is the tray position modulo 10. Fills must stay distinct, because the two lookups below
// find a row by its fill.
const std::array<Entry, 10>& entries() {
    static const std::array<Entry, 10> table = {{
        {rgb(0x965CFF), 9, rgb(0x513A7B)},
        {rgb(0x1F95E1), 8, rgb(0x21516F)},
        {rgb(0x00C0DD), 7, rgb(0x15626D)},
        {rgb(0x00D5B4), 6, rgb(0x156A5D)},
        {rgb(0x1AD27D), 5, rgb(0x1F6947)},
        {rgb(0x91EC00), 4, rgb(0x4F7315)},
        {rgb(0xF5CC0F), 3, rgb(0x77671B)},
        {rgb(0xF3761B), 2, rgb(0x764420)},
        {rgb(0xF3435C), 1, rgb(0x76303A)},
        {rgb(0xF626B6), 10, rgb(0x77245E)},
    }};
    return table;
}

eng::Color3B cellColour() {
    return PieceTrayLayer::colourInt(ExcelData::getInstance()->find<LOCALSTC_JigsawPuzzleColorInfo>(2), 1);
}

eng::Sprite* triangle(int rotation, eng::Color3B colour) {
    eng::Sprite* s = eng::Sprite::create(kUnitImage);
    s->setRotation(static_cast<float>(rotation));
    s->setColor(colour);
    // With cascading off, a unit's colour and opacity do not pass to the picture that makeUnits
    // puts on it.
    s->setCascadeColorEnabled(false);
    s->setCascadeOpacityEnabled(false);
    return s;
}

}  // namespace

const std::array<eng::Color3B, 10>& xjqz_jigsaw_layer::pieceColours() {
    static const std::array<eng::Color3B, 10> colours = [] {
        std::array<eng::Color3B, 10> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = entries()[i].fill;
        return out;
    }();
    return colours;
}

// Finds the picture set by exact fill, so 0x1F95E1 gives 8; a colour outside the table gives 1.
int xjqz_jigsaw_layer::localfunc_JigsawGetVarietyByColor(eng::Color3B colour) {
    for (const Entry& e : entries()) {
        if (e.fill == colour) return e.variety;
    }
    return 1;
}

// Returns a colour, not an opacity: the edge of the row with this fill, or the first row's edge
// for an unknown fill.
eng::Color3B xjqz_jigsaw_layer::localfunc_JigsawGetOpacityByColor(eng::Color3B colour) {
    for (const Entry& e : entries()) {
        if (e.fill == colour) return e.edge;
    }
    return entries()[0].edge;
}

// Variety 9 at rotation 90 gives qqbqz_dw09_01.png, and variety 10 at rotation 0 gives
// qqbqz_dw10_03.png. Any rotation besides 90, 180 and 270 uses picture 3.
std::string xjqz_jigsaw_layer::unitFrame(int variety, int rotation) {
    // Rotation 0, 90, 180 and 270 show the pictures _03, _01, _04 and _02.
    int picture = 3;
    if (rotation == 90) picture = 1;
    if (rotation == 180) picture = 4;
    if (rotation == 270) picture = 2;
    const std::string two = (variety >= 0 && variety < 10 ? "0" : "") + std::to_string(variety);
    return "qqbqz_dw" + two + "_0" + std::to_string(picture) + ".png";
}

eng::Scene* xjqz_jigsaw_layer::localfunc_scene(int gameId, int difficulty, int level) {
    return puzzleScene<xjqz_jigsaw_layer>(gameId, difficulty, level);
}

xjqz_jigsaw_layer* xjqz_jigsaw_layer::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<xjqz_jigsaw_layer>(gameId, difficulty, level);
}

xjqz_jigsaw_layer::xjqz_jigsaw_layer()
    : PieceTrayLayer(Style{static_cast<float>(tangram::kPickRadius), 250, -2, kHighlightOpacity}) {}

xjqz_jigsaw_layer::~xjqz_jigsaw_layer() = default;

bool xjqz_jigsaw_layer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    localfunc_addKJandler(kEventForeground, 0);
    // The sheet is added before initTray because makeUnits and markHint ask for pictures by frame
    // name.
    localfunc_addPlistFile(kSheet);
    return initTray();
}

void xjqz_jigsaw_layer::localfunc_JigsawStartParseData(int id) {
    // A level without a size record plays at the defaults; nothing carries over from the level
    // before.
    sizes_ = {};
    if (const auto* r = ExcelData::getInstance()->find<LOCALSTC_qiqiaosize>(id))
        sizes_ = tangram::readSizes(std::string(r->strAt(0)), std::string(r->strAt(1)));
    // boardScale_ is the float copy of the scale; the board model takes the double from sizes_, so
    // the two must be set together.
    boardScale_ = static_cast<float>(sizes_.boardScale);
}

void xjqz_jigsaw_layer::localfunc_JigsawCreateChessBoard() {
    buildLevel();
}

void xjqz_jigsaw_layer::localfunc_JigsawWipeData() {
    wipeTray();
}

// Each early return leaves the board nodes in place but adds no cells or pieces.
void xjqz_jigsaw_layer::buildLevel() {
    // Sizes come first, since the board and the tray scale further down read sizes_.
    localfunc_JigsawStartParseData(levelId);
    makeBoardNodes();
    const auto file = tangram::levelFile(levelId);
    const std::optional<std::string> text = file ? eng::fileUtils().readText(file->path) : std::nullopt;
    if (!text) {
        eng::logWarn("文件不存在！");
        return;
    }
    const tangram::Level level = tangram::parseLevel(*text, file->entry, levelId);
    // parseLevel has already logged the reason, so nothing is logged here.
    if (level.empty()) return;

    const eng::Color3B colour = cellColour();
    // Every unit gets exactly one cell, in level order, because showPreview indexes cells_ with
    // the board's cell numbers; skipping or reordering units would colour the wrong triangles. The
    // backing is a second triangle at the same place, which showPreview does not recolour.
    for (const tangram::Unit& u : level.cells) {
        const eng::Vec2 at{static_cast<float>(u.pos.x), static_cast<float>(u.pos.y)};
        eng::Sprite* cell = triangle(u.rotation, colour);
        if (u.tag != 0) cell->setTag(u.tag);
        // Sprites take unscaled board units, while the Board below converts the same positions to
        // world units.
        cell->setPosition(at);
        addCell(cell, colour);
        eng::Sprite* backing = triangle(u.rotation, colour);
        backing->setPosition(at);
        backingNode_->addChild(backing, 2);
    }

    // The model is built around the node's own position, so the triangles it tests lie where the
    // sprites are drawn.
    const eng::Vec2 origin = boardNode_->getPosition();
    const std::vector<int> order = tangram::trayOrder(level.pieces(), tutorial_, eng::cRandom);
    setBoard(tangram::Board(level, order, sizes_.boardScale, {origin.x, origin.y}), {0, 0}, 1);
    // The count comes from board_, so it can only be read after setBoard.
    const int n = static_cast<int>(board_.pieces().size());
    const float width = eng::Director::instance().getWinSize().width;
    std::vector<eng::Vec2> homes;
    for (int i = 0; i < n; ++i) {
        const tangram::Point p = tangram::trayPosition(i, n, width, trayLine_);
        homes.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    buildPieces(homes, static_cast<float>(tangram::trayScale(sizes_, n)));
}

// Units are made in the order of the piece's offsets, one each, and markHint relies on this to
// pair units with solution cells.
std::vector<eng::Sprite*> xjqz_jigsaw_layer::makeUnits(eng::Node* piece, int position) {
    const tray::Piece& p = board_.pieces()[static_cast<std::size_t>(position)];
    const eng::Color3B fill = pieceColours()[static_cast<std::size_t>(position) % 10];
    const int variety = localfunc_JigsawGetVarietyByColor(fill);
    std::vector<eng::Sprite*> units;
    for (std::size_t k = 0; k < p.offsets.size(); ++k) {
        // A piece stores no rotations; each unit takes that of the cell it covers in the solution,
        // the same one fitTriangles asks for.
        const int rotation = board_.cells()[static_cast<std::size_t>(p.solution[k])].rotation;
        eng::Sprite* unit = triangle(rotation, fill);
        unit->setPosition(unitPosition(p.offsets[k]));
        piece->addChild(unit);
        eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(unitFrame(variety, rotation));
        const eng::Size size = unit->getContentSize();
        // A child's position counts from its parent's corner, so half the size centres the picture
        // on the unit.
        picture->setPosition(size.width / 2, size.height / 2);
        // The tag is how markHint finds this picture again.
        unit->addChild(picture, 1, kPictureTag);
        units.push_back(unit);
    }
    return units;
}

void xjqz_jigsaw_layer::showPreview(const tray::Preview& preview) {
    const int held = board_.held();
    // fitTriangles can list cells for a piece that does not fit, so fits has to be checked as well
    // as the list. A negative held means there is no piece to index.
    if (held < 0 || !preview.fits || preview.cells.empty()) return;
    const eng::Color3B edge =
        localfunc_JigsawGetOpacityByColor(units_[static_cast<std::size_t>(held)].empty()
                                              ? pieceColours()[0]
                                              : units_[static_cast<std::size_t>(held)].front()->getColor());
    for (int cell : preview.cells) cells_[static_cast<std::size_t>(cell)]->setColor(edge);
}

// The edge colour comes from the tray position, which gives the same row as the piece's fill.
// Position and parent are not set here.
eng::Sprite* xjqz_jigsaw_layer::makeHighlight(int cell, int position) {
    const int rotation = board_.cells()[static_cast<std::size_t>(cell)].rotation;
    eng::Sprite* mark = triangle(
        rotation, localfunc_JigsawGetOpacityByColor(pieceColours()[static_cast<std::size_t>(position) % 10]));
    mark->setOpacity(kHighlightOpacity);
    return mark;
}

// Swaps only the pictures, to the hint set at the same rotation. The units keep their fill, so
// showPreview still finds the edge colour of a hinted piece.
void xjqz_jigsaw_layer::markHint(int position) {
    const tray::Piece& p = board_.pieces()[static_cast<std::size_t>(position)];
    const auto& units = units_[static_cast<std::size_t>(position)];
    for (std::size_t k = 0; k < units.size() && k < p.solution.size(); ++k) {
        const int rotation = board_.cells()[static_cast<std::size_t>(p.solution[k])].rotation;
        // The cast gives null for a unit without a tagged picture, and that unit is passed over.
        if (auto* picture = dynamic_cast<eng::Sprite*>(units[k]->getChildByTag(kPictureTag)))
            picture->setSpriteFrame(unitFrame(kHintVariety, rotation));
    }
}
