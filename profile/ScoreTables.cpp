/*
 * Keeps a best score, a star count and an unsent flag for each level, and turns the tables into
 * stored JSON text and back. Game results raise the values and set the flag, while confirmed ones
 * replace the values and clear it. The text is built when asked for and then cached, so code that
 * alters a table must call changed() afterwards.
 */
#include "profile/ScoreTables.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "app/JsonText.h"
#include "platform/base/Log.h"

namespace {

void appendInts(std::string& out, const std::vector<int>& values) {
    char digits[16];
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out.append(digits, std::to_chars(digits, digits + sizeof digits, values[i]).ptr);
    }
}

// The compact JSON writer's form: members in ascending order, no blanks, a final line feed.
std::shared_ptr<const std::string> textOf(const std::bitset<ScoreTables::kLevels>& unsent, const std::vector<int>& best,
                                          const std::vector<int>& stars) {
    std::string out;
    // Only a first guess at the size; longer numbers just make the string grow.
    out.reserve(size_t(ScoreTables::kLevels) * 12);
    out += "{\"us\":[";
    appendInts(out, best);
    out += "],\"uss\":[";
    for (size_t i = 0; i < unsent.size(); ++i) {
        if (i) out += ',';
        out += unsent[i] ? "true" : "false";
    }
    out += "],\"ust\":[";
    appendInts(out, stars);
    out += "]}\n";
    return std::make_shared<const std::string>(std::move(out));
}

// Every new guest stores two tables without results: they share one text, written once.
const std::shared_ptr<const std::string>& textWithoutResults() {
    static const std::shared_ptr<const std::string> text =
        textOf({}, std::vector<int>(ScoreTables::kLevels, 0), std::vector<int>(ScoreTables::kLevels, 0));
    return text;
}

}  // namespace

void ScoreTables::changed() {
    noResults_ = false;
    // Drops this object's share only; a holder of the old text can go on using it.
    text_.reset();
}

// Zeroed as bytes, and only when there is something to zero: a new guest clears both tables of
// every account at each start.
void ScoreTables::clear() {
    // This trusts the flag: a table altered without changed() would keep its values here.
    if (noResults_) return;
    unsent_.reset();
    std::memset(best_.data(), 0, best_.size() * sizeof(int));
    std::memset(stars_.data(), 0, stars_.size() * sizeof(int));
    noResults_ = true;
    text_.reset();
}

bool ScoreTables::recordResult(int level, int score, int starCount) {
    if (!inTables(level)) {
        KWARN("a result for level %d is outside the score tables and is not recorded", level);
        return false;
    }
    const size_t i = size_t(level);
    // Score and stars rise separately: 900 with 2 stars followed by 700 with 3 stars gives 900
    // with 3.
    const int newBest = std::max(best_[i], score), newStars = std::max(stars_[i], starCount);
    // Returning early keeps the cached text. The flag must already be set for that, so after
    // markSent() even a lower result marks the level unsent again.
    if (unsent_[i] && newBest == best_[i] && newStars == stars_[i]) return true;
    unsent_.set(i);
    best_[i] = newBest;
    stars_[i] = newStars;
    changed();
    return true;
}

void ScoreTables::setConfirmedResult(int level, int score, int starCount) {
    if (!inTables(level)) return;
    const size_t i = size_t(level);
    if (!unsent_[i] && best_[i] == score && stars_[i] == starCount) return;
    unsent_.reset(i);
    // No maximum is taken: a confirmed 500 replaces a stored 900.
    best_[i] = score;
    stars_[i] = starCount;
    changed();
}

void ScoreTables::markSent(int level) {
    if (!unsent(level)) return;
    unsent_.reset(size_t(level));
    changed();
}

const std::shared_ptr<const std::string>& ScoreTables::toStoredText() const {
    if (!text_) text_ = noResults_ ? textWithoutResults() : textOf(unsent_, best_, stars_);
    // The reference is to the member itself, so a caller that needs this text beyond the next
    // change must copy the pointer.
    return text_;
}

bool ScoreTables::fromStoredText(const std::string& text) {
    // Clearing first means that a refused text leaves empty tables, not the previous player's
    // results.
    clear();
    if (text.empty()) return true;
    Json::Value root;
    if (!jsontext::parse(text, root) || !root.isObject()) return false;
    const Json::Value& us = jsontext::member(root, "us");
    const Json::Value& uss = jsontext::member(root, "uss");
    const Json::Value& ust = jsontext::member(root, "ust");
    // Stored elements beyond kLevels are ignored.
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex(kLevels); ++i) {
        unsent_[i] = jsontext::toBool(jsontext::element(uss, i));
        best_[i] = jsontext::toInt(jsontext::element(us, i));
        stars_[i] = jsontext::toInt(jsontext::element(ust, i));
    }
    // clear() has set noResults_; unless it is taken back, toStoredText() would return the text
    // without results.
    changed();
    return true;
}
