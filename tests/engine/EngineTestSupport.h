#pragma once
// Move engine scenarios: a board drawn as a picture, played in a started application on the
// virtual clock, touched at cell centres.
#include <string>
#include <vector>

#include "platform/scene/Label.h"
#include "tests/board/BoardTestSupport.h"

namespace kelvara::test {

// A score level (its goals stay open) whose refills draw colours 1 to 3. 'C' is a three-layer
// cloud, 'K' a key balloon of colour 1.
inline BoardPicture enginePicture(std::vector<std::string> rows) {
    BoardPicture p = boardPicture(std::move(rows));
    p.legend['C'] = 143;
    p.legend['K'] = 81;
    p.leveltype = 3;
    return p;
}

class EngineFixture : public BoardFixture {
protected:
    // Shows the board and lets play begin with the move check (lines the picture holds stay).
    GameScene* play(const BoardPicture& p) {
        g = playText(levelText(p));
        g->validPlayGame();
        return g;
    }
    // The scene point of a cell's centre.
    Vec2 at(int x, int y) const {
        return g->boardNode->convertToWorldSpace(g->getBalloonPosCenter(float(x), float(y)));
    }
    void tap(int x, int y) { harness->tap(at(x, y)); }
    void swap(int x0, int y0, int x1, int y1) {
        tap(x0, y0);
        tap(x1, y1);
    }
    int type(int x, int y) const {
        const GObject* o = g->getObject(x, y);
        return o ? o->type : -1;
    }
    // The texts of the point labels in the board node.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto& child : g->boardNode->getChildren())
            if (auto* l = dynamic_cast<platform::Label*>(child.get())) out.push_back(l->getString());
        return out;
    }
    int played(const std::string& file) const {
        int n = 0;
        for (const std::string& f : audio->played()) n += f.ends_with(file);
        return n;
    }
    GameScene* g = nullptr;
};

}  // namespace kelvara::test
