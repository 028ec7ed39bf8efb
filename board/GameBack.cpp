// GameBack: the padded grid, its chunks drawn once into textures, and their visibility.
#include "board/GameBack.h"

#include <algorithm>
#include <cmath>

#include "board/GObject.h"
#include "board/GameLevel.h"
#include "platform/base/Log.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/system/Director.h"
#include "ui/ScreenGame.h"

using namespace platform;

namespace {
// A chunk's picture with everything it was drawn from: a board drawn again (every run of a
// balancing command, a level played again) takes its pictures from here.
struct DrawnChunk {
    int cellsWide = 0, cellsHigh = 0;
    Size cellSize;
    std::vector<std::vector<BackPiece>> cells;  // column by column
    // Comparing the frames as well as their names keeps an old picture from being reused once the
    // cache returns other frames for the same names.
    std::vector<RefPtr<SpriteFrame>> frames;   // those the pieces showed, in order (null when missing)
    RefPtr<Texture> picture;
    // The picture is left out of the comparison, because the chunk being looked up does not have
    // one yet.
    bool operator==(const DrawnChunk& o) const {
        return cellsWide == o.cellsWide && cellsHigh == o.cellsHigh && cellSize.width == o.cellSize.width &&
               cellSize.height == o.cellSize.height && cells == o.cells && frames == o.frames;
    }
};
// Enough for the chunks of two boards; the oldest goes first.
constexpr size_t kDrawnChunksKept = 8;
// Shared by all GameBack objects, so the pictures outlive the board that drew them.
std::vector<DrawnChunk> drawnChunks;
}  // namespace

RefPtr<GameBack> GameBack::create() { return makeRef<GameBack>(); }

GameBack::GameBack() : cellSize_(GameLayout::get().cellSize) {}

// The whole inside_ grid must be filled before the first drawChunk, since an outline depends on
// neighbours that may lie in another chunk.
void GameBack::initParams(Size size, const BoardGrid& board, const GameLevel& level) {
    removeAllChildren();
    // These are plain pointers to the children just removed, so they must go too.
    chunks_.clear();
    setContentSize(size);
    const int columns = int(level.totx), rows = int(level.toty);
    // One extra cell on each side leaves room for the outline: 9 columns become 11.
    paddedColumns_ = std::max(0, columns) + 2;
    paddedRows_ = std::max(0, rows) + 2;
    inside_.assign(size_t(paddedColumns_), std::vector<bool>(size_t(paddedRows_), false));
    for (int x = 0; x < columns && x < int(board.size()); ++x)
        for (int y = 0; y < rows && y < int(board[size_t(x)].size()); ++y) {
            const GObject* o = board[size_t(x)][size_t(y)].get();
            // Board cell (0, 0) lands at padded (1, 1). Empty cells and null objects count as
            // holes.
            inside_[size_t(x + 1)][size_t(y + 1)] = o && !o->isNullObject();
        }

    // Division rounded up: 11 padded columns give (11 + 5) / 6 = 2 chunk columns, the second 5
    // cells wide.
    chunkColumns_ = (paddedColumns_ + kChunkCells - 1) / kChunkCells;
    chunkRows_ = (paddedRows_ + kChunkCells - 1) / kChunkCells;
    // Rows are the outer loop because getChunk computes its index as j * chunkColumns_ + i.
    for (int cj = 0; cj < chunkRows_; ++cj)
        for (int ci = 0; ci < chunkColumns_; ++ci) {
            RefPtr<Sprite> chunk = drawChunk(ci, cj);
            chunks_.push_back(chunk.get());
            addChild(chunk, 0);
        }
}

// Positions beyond the grid count as outside, so piecesOfCell can ask for neighbours of border
// cells without checks of its own.
bool GameBack::isInside(int i, int j) const {
    return i >= 0 && j >= 0 && i < paddedColumns_ && j < paddedRows_ && inside_[size_t(i)][size_t(j)];
}

// For an outside cell the neighbours become two bit masks. If board cell (0, 0) is present, padded
// (0, 0) has it at its lower right: corners is 2, and sides is 0 because the neighbours to its
// right and below are padding.
std::vector<BackPiece> GameBack::piecesOfCell(int i, int j) const {
    if (isInside(i, j)) return insidePieces(i, j);
    int sides = 0, corners = 0;
    if (isInside(i - 1, j)) sides |= kLeft;
    if (isInside(i, j - 1)) sides |= kAbove;
    if (isInside(i + 1, j)) sides |= kRight;
    if (isInside(i, j + 1)) sides |= kBelow;
    if (isInside(i + 1, j - 1)) corners |= kUpperRight;
    if (isInside(i + 1, j + 1)) corners |= kLowerRight;
    if (isInside(i - 1, j + 1)) corners |= kLowerLeft;
    if (isInside(i - 1, j - 1)) corners |= kUpperLeft;
    return outlinePieces(sides, corners);
}

RefPtr<Sprite> GameBack::drawChunk(int ci, int cj) const {
    const int i0 = ci * kChunkCells, j0 = cj * kChunkCells;
    const int cellsWide = std::min(kChunkCells, paddedColumns_ - i0);
    const int cellsHigh = std::min(kChunkCells, paddedRows_ - j0);
    const float w = cellSize_.width, h = cellSize_.height;
    // Rounded up so that a fractional cell size does not cut the last pixel: 5 cells of 40.5 need
    // 203, not 202.
    const int pictureWidth = int(std::ceil(float(cellsWide) * w)), pictureHeight = int(std::ceil(float(cellsHigh) * h));
    // The pictures are only seen: unseen, a chunk is its place, its size and its visibility.
    if (!nodesAreDrawn()) {
        RefPtr<Sprite> unseen = Sprite::create();
        unseen->setContentSize(Size(float(pictureWidth), float(pictureHeight)));
        return placedChunk(std::move(unseen), i0, j0, cellsHigh);
    }

    // The full description is gathered first and serves as the search key; the drawing loop below
    // then walks its cells in the same order.
    DrawnChunk wanted;
    wanted.cellsWide = cellsWide;
    wanted.cellsHigh = cellsHigh;
    wanted.cellSize = cellSize_;
    for (int i = i0; i < i0 + cellsWide; ++i)
        for (int j = j0; j < j0 + cellsHigh; ++j) {
            wanted.cells.push_back(piecesOfCell(i, j));
            for (const BackPiece& piece : wanted.cells.back())
                wanted.frames.push_back(SpriteFrameCache::getInstance().getSpriteFrameByName(piece.frame));
        }
    RefPtr<Texture> picture;
    if (auto drawn = std::find(drawnChunks.begin(), drawnChunks.end(), wanted); drawn != drawnChunks.end()) {
        picture = drawn->picture;
    } else {
        // The cell pictures live only while the chunk is drawn.
        RefPtr<Node> cells = Node::create();
        size_t cell = 0;
        for (int i = i0; i < i0 + cellsWide; ++i)
            for (int j = j0; j < j0 + cellsHigh; ++j)
                for (const BackPiece& piece : wanted.cells[cell++]) {
                    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(piece.frame);
                    s->setFlippedX(piece.mirrored);
                    s->setRotation(piece.rotation);
                    // Rows count from the top but y grows upwards, so the first of 5 rows is
                    // centred at 4.5 cell heights and the last at 0.5.
                    s->setPosition(float(i - i0) * w + w / 2, float(cellsHigh - 1 - (j - j0)) * h + h / 2);
                    cells->addChild(s, piece.z);
                }
        RefPtr<RenderTexture> canvas = RenderTexture::create(pictureWidth, pictureHeight);
        // Without a canvas nothing is stored, so a later call tries to draw the chunk again.
        if (canvas) {
            canvas->begin();
            canvas->visit(cells.get());
            canvas->end();
            picture = canvas->getTexture();
            wanted.picture = picture;
            // Make room before adding, so the list never exceeds its limit.
            if (drawnChunks.size() == kDrawnChunksKept) drawnChunks.erase(drawnChunks.begin());
            drawnChunks.push_back(std::move(wanted));
        }
    }

    if (!picture)
        KERROR("board background: a chunk of %d x %d cells of %g x %g cannot be drawn", cellsWide, cellsHigh, w, h);
    // Even a failed chunk gets an empty sprite, which keeps the positions in chunks_ right.
    return placedChunk(picture ? Sprite::createWithTexture(picture) : Sprite::create(), i0, j0, cellsHigh);
}

RefPtr<Sprite> GameBack::placedChunk(RefPtr<Sprite> chunk, int i0, int j0, int cellsHigh) const {
    chunk->setAnchorPoint(Vec2(0, 0));
    // With 11 padded rows, the chunk at j0 = 6 holds 5 rows and sits at y = 0; the one at j0 = 0
    // holds 6 and sits 5 cells up.
    chunk->setPosition(float(i0) * cellSize_.width, float(paddedRows_ - j0 - cellsHigh) * cellSize_.height);
    chunk->setVisible(false);
    return chunk;
}

// This only shows chunks; those shown earlier stay visible until hideAllBack. The limits are
// clamped to the chunk grid, so getChunk cannot return null in the loop.
void GameBack::refreshBack(int x0, int y0, int x1, int y1) {
    const int iEnd = std::min(chunkColumns_, x1 / kChunkCells + 1);
    const int jEnd = std::min(chunkRows_, y1 / kChunkCells + 1);
    for (int i = std::max(0, x0 / kChunkCells); i < iEnd; ++i)
        for (int j = std::max(0, y0 / kChunkCells); j < jEnd; ++j) getChunk(i, j)->setVisible(true);
}

void GameBack::hideAllBack() {
    for (Sprite* chunk : chunks_) chunk->setVisible(false);
}

Sprite* GameBack::getChunk(int i, int j) const {
    if (i < 0 || j < 0 || i >= chunkColumns_ || j >= chunkRows_) return nullptr;
    return chunks_[size_t(j * chunkColumns_ + i)];
}
