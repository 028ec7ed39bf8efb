#pragma once
// The text fields of the support form: an edit box on the rounded "orange_edit.png" frame,
// stretched as nine pieces so that its corners keep their shape at any box size.
#include "platform/scene/EditBox.h"
#include "ui/ScreenPopupSupport.h"

// The frame picture `frameName` of the sprite-frame cache drawn over `size`: the corners as they
// are, the edges stretched along, the middle both ways. A frame stored turned in its sheet is
// stretched whole.
platform::RefPtr<platform::Node> makeNineSlice(const std::string& frameName, platform::Size size);

// An empty field at `place` of at most `maxLength` characters, its return key "done".
platform::RefPtr<platform::EditBox> makeSupportField(const DEF_EDIT_FIELD& place, int maxLength,
                                                     platform::EditBox::InputMode mode,
                                                     platform::EditBoxDelegate* delegate);
