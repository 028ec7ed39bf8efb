#pragma once
#include <string>

// Replaces the file at `path` by `text` through a temporary file in the same folder and a rename,
// so the file holds the old text or the new one, never a part; the file's permissions are kept.
// On failure the file is untouched, no temporary file stays and `error` says why.
bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& error);
