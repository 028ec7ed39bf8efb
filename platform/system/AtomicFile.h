#pragma once
// Whole-file replacement that never leaves a part-written file behind.
#include <string>

namespace platform {

// Replaces (or creates) the file at `path` with `text` through a temporary file in the same folder
// and a rename, so the file holds the old text or the new one, never a part. An existing file keeps
// its permissions; a new one gets 0666 less the umask, as fopen("w") would give it. On failure the
// file is untouched, no temporary file stays and `error` says why.
bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace platform
