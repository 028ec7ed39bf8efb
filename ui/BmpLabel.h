#pragma once
// A bitmap-font label styled by a layout record: made with the font, its text, the alignment and
// the box width as maximum line width, then given the box, the anchor and the scale. Lines of a
// wrapped text stand in the middle of the box's height.
#include <string>

#include "platform/scene/Label.h"
#include "ui/LayoutRecords.h"

platform::RefPtr<platform::Label> makeBmpLabel(const DEF_BMP_LABEL& style, const std::string& text);
