// Touch metrics: sizes in physical units on the player's screen. A density-independent pixel
// (dp) is 1/160 inch. Every touch target is at least 48 dp and at least 9 mm across, whichever
// is more pixels (9 mm is a little more than 48 dp), so it fits a fingertip on any screen.
// A display that reports no plausible density is taken as 160 dpi.
#pragma once

namespace engine {

inline constexpr float kDefaultDpi = 160.0f;
inline constexpr float kMinTouchTargetDp = 48.0f;
inline constexpr float kMinTouchTargetMm = 9.0f;

// `reported` pixels per inch, or kDefaultDpi when it is not within 50 to 2000.
float ResolveDpi(float reported);
// Pixels for a length in dp or millimetres at `dpi` pixels per inch.
float DpToPixels(float dp, float dpi);
float MmToPixels(float mm, float dpi);
// The smallest side in pixels a touch target may have at `dpi`.
float MinTouchTargetPixels(float dpi);
// `dp` in pixels, raised to the minimum touch target.
float TouchTargetPixels(float dp, float dpi);

}  // namespace engine
