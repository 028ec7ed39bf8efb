/*
 * Keeps one text in two forms: code points, which are counted and cut, and UTF-8, which callers
 * read. Each edit changes the code points and then calls store(), which applies the limit and
 * encodes again. Outside text goes through clean() first, so the limit counts cleaned characters.
 */
#include "platform/scene/EditText.h"

#include "platform/base/Log.h"
#include "platform/scene/TextLayout.h"

namespace platform {

std::u32string EditText::clean(const std::string& utf8) const {
    const std::u32string in = decodeUtf8(utf8);
    // Well-formed UTF-8 comes back unchanged from decoding and encoding again.
    if (encodeUtf8(in) != utf8) KWARN("edit text: input with malformed UTF-8; the broken bytes show as U+FFFD");
    std::u32string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c == U'\r') {
            if (i + 1 < in.size() && in[i + 1] == U'\n') continue;  // "\r\n" is one break
            c = U'\n';
        }
        if (c == U'\n') {
            out.push_back(multiLine_ ? U'\n' : U' ');
            continue;
        }
        if (c == U'\t') c = U' ';
        // Drops C0 controls, DEL and C1 controls. Breaks and tabs lie below 0x20 too, so they must
        // be handled before this.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0)) continue;
        out.push_back(c);
    }
    return out;
}

void EditText::store() {
    if (maxLength_ > 0 && chars_.size() > size_t(maxLength_)) chars_.resize(size_t(maxLength_));
    utf8_ = encodeUtf8(chars_);
}

void EditText::setMaxLength(int characters) {
    maxLength_ = characters > 0 ? characters : kNoLimit;
    store();
}

void EditText::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    if (!multiLine_)
        for (char32_t& c : chars_)
            if (c == U'\n') c = U' ';
    store();
}

bool EditText::setText(const std::string& utf8) {
    const std::string before = utf8_;
    chars_ = clean(utf8);
    store();
    return utf8_ != before;
}

bool EditText::insert(const std::string& utf8) {
    const size_t before = chars_.size();
    if (maxLength_ > 0 && before >= size_t(maxLength_)) return false;
    chars_ += clean(utf8);
    store();
    // Only the end is ever cut, so comparing lengths is enough: with limit 5 and 3 characters
    // present, inserting 4 keeps 2 of them.
    return chars_.size() != before;
}

bool EditText::deleteBackward() {
    if (chars_.empty()) return false;
    chars_.pop_back();
    store();
    return true;
}

}  // namespace platform
