#pragma once
// A stored text the game cannot use is refused, not lost: it is copied under "<key>_refused"
// before anything overwrites the key, and the refusal is logged.
#include <string>

void keepRefusedText(const std::string& key, const std::string& text, const char* why);
