#pragma once
// For the programs that paint but show no window (the tools, the benchmarks): Qt's offscreen platform unless
// QT_QPA_PLATFORM names another, so that they run without a display.

namespace qel::sys {

// Call before the application object is made.
void preferOffscreenPlatform();

}  // namespace qel::sys
