#pragma once
// Where things sit on a card face, in logical pixels of the 71 x 96 face.
// Shared by the painter and by the tests that look at the faces.

#include <vector>

namespace naipera::assets::card_layout {

inline constexpr double kWidth = 71.0;
inline constexpr double kHeight = 96.0;
inline constexpr double kCornerRadius = 4.0;

// The corner index: the rank above a small suit symbol, repeated upside down
// in the opposite corner.
inline constexpr double kCornerX = 7.5;
inline constexpr double kCornerRankY = 9.0;
inline constexpr double kCornerRankHeight = 9.0;
inline constexpr double kCornerRankMaxWidth = 10.5;
inline constexpr double kCornerPipY = 20.5;
inline constexpr double kCornerPipSize = 8.0;

inline constexpr double kPipSize = 12.0;
inline constexpr double kAcePipSize = 34.0;

// The picture frame of jacks, queens and kings.
inline constexpr double kCourtFrameLeft = 15.0;
inline constexpr double kCourtFrameTop = 8.0;
inline constexpr double kCourtFrameRight = 56.0;
inline constexpr double kCourtFrameBottom = 88.0;

struct PipSpot {
  double x;
  double y;
  bool upsideDown;  // pips below the middle face the other way
};

// The centres of the pips of a card of this rank: the classic layouts for
// 2..10, one large pip in the middle for the ace, none for the court cards.
std::vector<PipSpot> pipSpots(int rank);

}  // namespace naipera::assets::card_layout
