#pragma once
// The music themes the mini-games and the final puzzles play, by their place
// in the music list.
namespace lum {

constexpr int kMiniGameTheme = 3;
constexpr int kFinalJigSawTheme = 5;
constexpr int kFinalTheme = 6;

}  // namespace lum
