#pragma once
// The committed starter levels (content/levels/level%d.fml) as tests and benchmarks read them.
#include <string>

namespace kelvara::test {

// The text of starter level `n`, or "" when it cannot be read.
std::string starterLevelText(int n);

}  // namespace kelvara::test
