#pragma once
// Whole seconds since the epoch from the director's clock (virtual in tests and in the balancing
// run), or from the system clock before a director exists.
long gameNow();
