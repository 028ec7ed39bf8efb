#pragma once
// One cell of a table view: a plain node that knows which index it shows. Cells scrolled out of
// view keep their children, actions and listeners (paused) while they wait to be reused.
#include "platform/scene/Node.h"

namespace platform {

class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static RefPtr<TableViewCell> create() { return makeRef<TableViewCell>(); }

    // The index the cell shows, or kNoIndex while it is not shown.
    int getIndex() const { return index_; }

private:
    friend class TableView;
    int index_ = kNoIndex;
};

}  // namespace platform
