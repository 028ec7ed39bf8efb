#pragma once
// The board background: a grid padded by one cell on every side, inside cells in a checkerboard,
// an outline around the board and its holes, drawn once into textures of 6 × 6 cells so that the
// scene shows one picture per chunk (an empty one while the director draws nothing). Padded cell
// (i, j) stands for board cell (i − 1, j − 1); row 0 is the top.
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

class GObject;
class GameLevel;
using BoardGrid = std::vector<std::vector<platform::RefPtr<GObject>>>;  // [column][row]; null where empty

// One picture of a background cell, centred in the cell: mirrored left to right first, then
// turned clockwise by `rotation` degrees.
struct BackPiece {
    std::string frame;
    float rotation = 0;
    bool mirrored = false;
    int z = 1;
    bool operator==(const BackPiece&) const = default;
};

class GameBack : public platform::Layer {
public:
    static constexpr int kChunkCells = 6;
    // Which side neighbours of an outside cell are inside (left, above, right and below on the screen).
    enum Side { kLeft = 1, kAbove = 2, kRight = 4, kBelow = 8 };
    // Which diagonal neighbours are inside.
    enum Corner { kUpperRight = 1, kLowerRight = 2, kLowerLeft = 4, kUpperLeft = 8 };

    static platform::RefPtr<GameBack> create();
    // Keeps the cell size of the game layout.
    GameBack();

    // Draws the background of `board` (`level`'s columns and rows) into its chunks, all hidden.
    // `size` is the padded grid's size.
    virtual void initParams(platform::Size size, const BoardGrid& board, const GameLevel& level);
    // Shows the chunks that cover board columns x0..x1 and rows y0..y1 (ends excluded, in chunk steps).
    virtual void refreshBack(int x0, int y0, int x1, int y1);
    virtual void hideAllBack();

    // The pictures of an inside cell at padded (i, j): the cell and its checkerboard square.
    static std::vector<BackPiece> insidePieces(int i, int j);
    // The outline of a cell that is not inside, from the masks of its inside neighbours.
    static std::vector<BackPiece> outlinePieces(int sides, int corners);
    // The pictures of padded cell (i, j) of the grid given to initParams.
    std::vector<BackPiece> piecesOfCell(int i, int j) const;

    int getChunkColumns() const { return chunkColumns_; }
    int getChunkRows() const { return chunkRows_; }
    // Chunk (i, j), column i from the left and row j from the top; nullptr outside.
    platform::Sprite* getChunk(int i, int j) const;

private:
    bool isInside(int i, int j) const;
    platform::RefPtr<platform::Sprite> drawChunk(int ci, int cj) const;
    // `chunk` hidden at the place of the chunk whose top-left padded cell is (i0, j0).
    platform::RefPtr<platform::Sprite> placedChunk(platform::RefPtr<platform::Sprite> chunk, int i0, int j0,
                                                   int cellsHigh) const;

    platform::Size cellSize_;
    int paddedColumns_ = 0, paddedRows_ = 0;
    int chunkColumns_ = 0, chunkRows_ = 0;
    std::vector<std::vector<bool>> inside_;  // [padded column][padded row]
    std::vector<platform::Sprite*> chunks_;  // children, row by row from the top
};
