#pragma once
// The text of an edit field: always valid UTF-8 and never longer than its maximum number of
// characters (code points); input that does not fit is cut between characters. Input is cleaned
// on the way in: a malformed byte becomes U+FFFD, every line break becomes "\n" (a blank in
// single-line text), a tab a blank, and other control characters are dropped.
#include <string>

namespace platform {

class EditText {
public:
    static constexpr int kNoLimit = 0;

    // At most `characters` characters (kNoLimit or less: no limit); longer text is cut now.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    // Multi-line text keeps line breaks; switching to single-line turns those present into blanks.
    void setMultiLine(bool multiLine);
    bool isMultiLine() const { return multiLine_; }

    const std::string& getText() const { return utf8_; }
    // In characters.
    int getLength() const { return int(chars_.size()); }
    // Replaces the text with what fits of `utf8`; true when the text changed.
    bool setText(const std::string& utf8);
    // Appends what fits of `utf8`; true when the text changed.
    bool insert(const std::string& utf8);
    // Removes the last character (all of its bytes); false when the text was empty.
    bool deleteBackward();

    // `utf8` cleaned as input to text of this kind, without the length limit.
    std::u32string clean(const std::string& utf8) const;

private:
    void store();

    std::u32string chars_;
    std::string utf8_;
    int maxLength_ = kNoLimit;
    bool multiLine_ = false;
};

}  // namespace platform
