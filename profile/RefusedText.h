#pragma once
// A stored text the game cannot use is refused, not lost: it is copied under "<key>_refused"
// before anything overwrites the key, and the refusal is logged.
#include <string>

void keepRefusedText(const std::string& key, const std::string& text, const char* why);

// The stored text of `key`, "" when there is none. A text too long for the store to hand out
// reads as "" too, after the store has copied it under "<key>_refused" itself: it is never read
// into memory, and writing the key later loses nothing.
std::string readStoredText(const std::string& key);
