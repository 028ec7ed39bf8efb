#pragma once
// The cell of the game's scrolling lists (level map, gold list, friends lists): a table-view cell
// with nothing added to its drawing; each list fills it with its own children.
#include "platform/scene/TableViewCell.h"

class CustomTableViewCell : public platform::TableViewCell {
public:
    static platform::RefPtr<CustomTableViewCell> create() { return platform::makeRef<CustomTableViewCell>(); }
};
