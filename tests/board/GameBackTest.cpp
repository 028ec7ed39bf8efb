/*
 * Checks the background behind a board: the outline around its filled cells, the checkerboard on
 * them and the larger chunk pictures into which the cells are drawn. The fixture turns rows of
 * text into a level and a grid of objects, from which a GameBack is built and then asked for the
 * pieces of a cell or for a chunk. Cell coordinates include a border one cell wide, so the top
 * left board cell is (1, 1), and rows count downwards. Chunks start hidden and appear when
 * refreshBack() is given a window of cells that touches them.
 */
#include <gtest/gtest.h>

#include "tests/board/BoardTestSupport.h"

using namespace kelvara::test;

namespace {

using Pieces = std::vector<BackPiece>;
// The defaults describe an unturned outline piece. Checkerboard pieces are expected with z 2,
// above the outline's 1.
BackPiece piece(const char* frame, float rotation = 0, bool mirrored = false, int z = 1) {
    return {frame, rotation, mirrored, z};
}

class GameBackTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        GameLayout::reload();
    }
    // A board of `picture` (top row first): '#' a hole, ' ' no object, anything else a balloon.
    RefPtr<GameBack> backOf(const std::vector<std::string>& picture) {
        // The first row sets the width, so `picture` must not be empty and no row may be longer
        // than the first, or the loop would index past the grid.
        level.totx = float(picture[0].size());
        level.toty = float(picture.size());
        board.assign(picture[0].size(), std::vector<RefPtr<GObject>>(picture.size()));
        for (size_t y = 0; y < picture.size(); ++y)
            for (size_t x = 0; x < picture[y].size(); ++x) {
                // A blank leaves a null pointer in the grid, while '#' puts in a real object of
                // code 999. The two take different paths but both must count as outside.
                if (picture[y][x] == ' ') continue;
                board[x][y] = GObject::create();
                board[x][y]->initParams(picture[y][x] == '#' ? 999 : 1, Size(40, 40), nullptr, GameLayout::get());
            }
        RefPtr<GameBack> back = GameBack::create();
        // The size includes the border: a board of 9 by 11 cells gives (9 + 2) * 40 by (11 + 2) *
        // 40, that is 440 by 520.
        back->initParams(Size((level.totx + 2) * 40, (level.toty + 2) * 40), board, level);
        return back;
    }
    // backOf() refills both members on every call, so in a test with several boards they hold the
    // last one.
    GameLevel level;
    BoardGrid board;
};

}  // namespace

TEST_F(GameBackTest, OutlinePieceForEachPatternOfInsideSides) {
    using G = GameBack;
    // The table covers all 16 combinations of the four side bits, with no corner set. One picture
    // serves each shape and is turned into place: celle.png for one side, cellc.png for two
    // opposite, celld.png for two adjacent, cellb.png for three and cella.png for four. The
    // adjacent pairs with the right side use the mirrored picture.
    const std::vector<std::pair<int, Pieces>> table = {
        {0, {}},
        {G::kLeft, {piece("celle.png", 0)}},
        {G::kAbove, {piece("celle.png", 90)}},
        {G::kRight, {piece("celle.png", 180)}},
        {G::kBelow, {piece("celle.png", -90)}},
        {G::kLeft | G::kRight, {piece("cellc.png", 0)}},
        {G::kAbove | G::kBelow, {piece("cellc.png", -90)}},
        {G::kLeft | G::kBelow, {piece("celld.png", 0)}},
        {G::kLeft | G::kAbove, {piece("celld.png", 90)}},
        {G::kRight | G::kBelow, {piece("celld.png", 0, true)}},
        {G::kRight | G::kAbove, {piece("celld.png", -90, true)}},
        {G::kLeft | G::kBelow | G::kRight, {piece("cellb.png", 0)}},
        {G::kLeft | G::kAbove | G::kBelow, {piece("cellb.png", 90)}},
        {G::kLeft | G::kAbove | G::kRight, {piece("cellb.png", 180)}},
        {G::kAbove | G::kRight | G::kBelow, {piece("cellb.png", -90)}},
        {G::kLeft | G::kAbove | G::kRight | G::kBelow, {piece("cella.png")}},
    };
    for (const auto& [sides, pieces] : table) EXPECT_EQ(GameBack::outlinePieces(sides, 0), pieces) << sides;
}

// For a corner piece both sides next to the diagonal must be outside. With the left side inside,
// the upper right corner still gets one, since above and right are free; with the upper side
// inside it gets none.
TEST_F(GameBackTest, InnerCornersOnlyWhereBothSidesBesideTheDiagonalAreOutside) {
    using G = GameBack;
    struct Case {
        int sides, corners;
        Pieces pieces;
    };
    // Lists are compared in order: the side piece first, then corners clockwise from the upper
    // right.
    const Case table[] = {
        {0, G::kUpperRight, {piece("cellf.png", 0)}},
        {0, G::kLowerRight, {piece("cellf.png", 90)}},
        {0, G::kLowerLeft, {piece("cellf.png", 180)}},
        {0, G::kUpperLeft, {piece("cellf.png", -90)}},
        {0, 15, {piece("cellf.png", 0), piece("cellf.png", 90), piece("cellf.png", 180), piece("cellf.png", -90)}},
        // A side next to the diagonal is inside: the side piece covers the corner.
        {G::kAbove, G::kUpperRight | G::kUpperLeft, {piece("celle.png", 90)}},
        {G::kRight, G::kUpperRight | G::kLowerRight, {piece("celle.png", 180)}},
        // The side piece and the corner on the far side.
        {G::kLeft, G::kUpperRight, {piece("celle.png", 0), piece("cellf.png", 0)}},
        {G::kLeft | G::kAbove, G::kLowerRight, {piece("celld.png", 90), piece("cellf.png", 90)}},
    };
    for (const Case& c : table)
        EXPECT_EQ(GameBack::outlinePieces(c.sides, c.corners), c.pieces) << c.sides << "/" << c.corners;
}

TEST_F(GameBackTest, AHoleGetsOutlineAndNoCheckerboard) {
    RefPtr<GameBack> back = backOf({"111", "1#1", "111"});
    EXPECT_EQ(back->piecesOfCell(2, 2), (Pieces{piece("cella.png")})) << "all four neighbours inside";
    // This cell touches the border on two sides and still gets the full cella.png, so a filled
    // cell is not outlined by its neighbours. The checkerboard alternates between (1, 1) and (2,
    // 1).
    EXPECT_EQ(back->piecesOfCell(1, 1), (Pieces{piece("cella.png"), piece("bbg1.png", 0, false, 2)}));
    EXPECT_EQ(back->piecesOfCell(2, 1), (Pieces{piece("cella.png"), piece("bbg2.png", 0, false, 2)}));
    // The border ring.
    EXPECT_EQ(back->piecesOfCell(0, 0), (Pieces{piece("cellf.png", 90)}));
    EXPECT_EQ(back->piecesOfCell(2, 0), (Pieces{piece("celle.png", -90)}));
    EXPECT_EQ(back->piecesOfCell(0, 2), (Pieces{piece("celle.png", 180)}));
    EXPECT_EQ(back->piecesOfCell(4, 4), (Pieces{piece("cellf.png", -90)}));

    // A cell without object counts as outside too; a notch in the top edge.
    RefPtr<GameBack> notched = backOf({"1 1", "111"});
    // The gap has filled cells to the left, to the right and below, which makes three sides.
    EXPECT_EQ(notched->piecesOfCell(2, 1), (Pieces{piece("cellb.png", 0)}));
    // Above the gap, the cell below is outside but both lower diagonals are filled, so two corner
    // pieces meet here.
    EXPECT_EQ(notched->piecesOfCell(2, 0), (Pieces{piece("cellf.png", 90), piece("cellf.png", 180)}));
}

TEST_F(GameBackTest, ANineByElevenBoardMakesSixChunksDrawnOnceAndShownByWindow) {
    RefPtr<GameBack> back = backOf(std::vector<std::string>(11, std::string(9, '1')));
    // Padded 11 × 13 cells: chunks of 6, the last of a row or column takes the rest.
    ASSERT_EQ(back->getChunkColumns(), 2);
    // The columns split into 6 + 5 cells and the rows into 6 + 6 + 1, so the last row of chunks is
    // a single cell high.
    ASSERT_EQ(back->getChunkRows(), 3);
    EXPECT_EQ(back->getChildrenCount(), 6u) << "one picture per chunk, no cell pictures kept";
    struct Chunk {
        int i, j;
        Size size;
        Vec2 position;
    };
    // Chunk rows count from the top while scene positions count from the bottom. With a height of
    // 520 the top row starts at 520 - 240 = 280, the middle one at 40 and the last at 0.
    const Chunk chunks[] = {{0, 0, {240, 240}, {0, 280}}, {1, 0, {200, 240}, {240, 280}},
                            {0, 1, {240, 240}, {0, 40}},  {1, 1, {200, 240}, {240, 40}},
                            {0, 2, {240, 40}, {0, 0}},    {1, 2, {200, 40}, {240, 0}}};
    for (const Chunk& c : chunks) {
        Sprite* chunk = back->getChunk(c.i, c.j);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->getContentSize(), c.size) << c.i << "," << c.j;
        EXPECT_EQ(chunk->getPosition(), c.position) << c.i << "," << c.j;
        EXPECT_EQ(chunk->getAnchorPoint(), Vec2(0, 0));
        EXPECT_FALSE(chunk->isVisible());
    }
    // The window spans columns and rows 0 to 8. It reaches both chunk columns but only rows 0 to 5
    // and 6 to 11, so the chunks holding row 12 stay hidden.
    back->refreshBack(0, 0, 8, 8);
    for (const Chunk& c : chunks) EXPECT_EQ(back->getChunk(c.i, c.j)->isVisible(), c.j < 2) << c.i << "," << c.j;
    // Hiding everything first keeps chunks shown by the former window from blurring the next
    // check.
    back->hideAllBack();
    // Row 11 is the last one of the middle chunks, and columns 7 to 9 lie in the right-hand ones,
    // so a single chunk appears.
    back->refreshBack(7, 11, 9, 11);
    for (const Chunk& c : chunks)
        EXPECT_EQ(back->getChunk(c.i, c.j)->isVisible(), c.i == 1 && c.j == 1) << c.i << "," << c.j;
}

// A board drawn again takes the pictures drawn for the same pieces; a board of another shape
// gets pictures of its own.
TEST_F(GameBackTest, TheSameBoardAgainSharesItsChunkPicturesAndAnotherShapeDoesNot) {
    // With its border a board of 4 by 4 measures 6 by 6 cells and fits into chunk (0, 0), so the
    // hole added to the other board lies in the very chunk that is compared.
    const std::vector<std::string> full(4, std::string(4, '1'));
    std::vector<std::string> holed = full;
    holed[1][1] = '#';
    RefPtr<GameBack> first = backOf(full);
    RefPtr<GameBack> again = backOf(full);
    RefPtr<GameBack> other = backOf(holed);
    // Without this check two missing textures would compare as equal and the sharing would seem
    // proven.
    ASSERT_NE(first->getChunk(0, 0)->getTexture(), nullptr);
    EXPECT_EQ(again->getChunk(0, 0)->getTexture(), first->getChunk(0, 0)->getTexture());
    EXPECT_NE(other->getChunk(0, 0)->getTexture(), first->getChunk(0, 0)->getTexture());
}

// Undrawn, a board keeps its chunks where and as large as drawn ones, shown by the same windows,
// without drawing their pictures.
TEST_F(GameBackTest, AnUndrawnBoardHasItsChunksInPlaceWithoutPictures) {
    const std::vector<std::string> picture(11, std::string(9, '1'));
    RefPtr<GameBack> drawn = backOf(picture);
    // Drawing is switched off only after the first board is built, so that one keeps its pictures
    // for comparison.
    harness->director().setDrawn(false);
    RefPtr<GameBack> undrawn = backOf(picture);
    ASSERT_EQ(undrawn->getChunkColumns(), drawn->getChunkColumns());
    ASSERT_EQ(undrawn->getChunkRows(), drawn->getChunkRows());
    EXPECT_EQ(undrawn->getChildrenCount(), drawn->getChildrenCount());
    undrawn->refreshBack(0, 0, 8, 8);
    drawn->refreshBack(0, 0, 8, 8);
    for (int i = 0; i < drawn->getChunkColumns(); ++i)
        for (int j = 0; j < drawn->getChunkRows(); ++j) {
            const Sprite* d = drawn->getChunk(i, j);
            const Sprite* u = undrawn->getChunk(i, j);
            ASSERT_NE(d->getTexture(), nullptr);
            // Without a texture the sprite has no picture to take its size from, so the chunk's
            // size must be set explicitly for the next check to hold.
            EXPECT_EQ(u->getTexture(), nullptr) << i << "," << j;
            EXPECT_EQ(u->getContentSize(), d->getContentSize()) << i << "," << j;
            EXPECT_EQ(u->getPosition(), d->getPosition()) << i << "," << j;
            EXPECT_EQ(u->getAnchorPoint(), d->getAnchorPoint()) << i << "," << j;
            EXPECT_EQ(u->isVisible(), d->isVisible()) << i << "," << j;
        }
}
