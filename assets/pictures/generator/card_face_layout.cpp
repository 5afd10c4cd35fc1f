/*
 * Turns a rank into pip centres on the card face. A table gives the pips of a rank as columns and
 * relative heights, and pipSpots converts these to face pixels and decides which pips hang upside
 * down. Columns and rows lie symmetric about the middle of the face, (35.5, 48).
 */
#include "assets/pictures/generator/card_face_layout.h"

namespace naipera::assets::card_layout {
namespace {

constexpr double kLeftColumn = 22.5;
constexpr double kCentreColumn = 35.5;
constexpr double kRightColumn = 48.5;
constexpr double kTopRow = 17.0;
constexpr double kBottomRow = 79.0;

// A pip as column (0 left, 1 centre, 2 right) and height (0 top row .. 1 bottom row).
struct LayoutPip {
  int column;
  double height;
};

std::vector<LayoutPip> layout(int rank) {
  const std::vector<LayoutPip> sides3{{0, 0.0}, {2, 0.0}, {0, 0.5}, {2, 0.5}, {0, 1.0}, {2, 1.0}};
  const std::vector<LayoutPip> sides4{{0, 0.0}, {2, 0.0}, {0, 1.0 / 3}, {2, 1.0 / 3},
                                      {0, 2.0 / 3}, {2, 2.0 / 3}, {0, 1.0}, {2, 1.0}};
  const auto with = [](std::vector<LayoutPip> pips, std::initializer_list<LayoutPip> extra) {
    pips.insert(pips.end(), extra);
    return pips;
  };
  switch (rank) {
    case 1: return {{1, 0.5}};
    case 2: return {{1, 0.0}, {1, 1.0}};
    case 3: return {{1, 0.0}, {1, 0.5}, {1, 1.0}};
    case 4: return {{0, 0.0}, {2, 0.0}, {0, 1.0}, {2, 1.0}};
    case 5: return {{0, 0.0}, {2, 0.0}, {1, 0.5}, {0, 1.0}, {2, 1.0}};
    case 6: return sides3;
    // The centre pip sits halfway between the first two side rows: 17 + 62 * 0.25 = 32.5.
    case 7: return with(sides3, {{1, 0.25}});
    case 8: return with(sides3, {{1, 0.25}, {1, 0.75}});
    case 9: return with(sides4, {{1, 0.5}});
    case 10: return with(sides4, {{1, 1.0 / 6}, {1, 5.0 / 6}});
    // Ranks outside 1..10, court cards included, give no pips.
    default: return {};
  }
}

}  // namespace

std::vector<PipSpot> pipSpots(int rank) {
  constexpr double columns[] = {kLeftColumn, kCentreColumn, kRightColumn};
  std::vector<PipSpot> spots;
  for (const LayoutPip& pip : layout(rank)) {
    // The strict comparison keeps pips at exactly half height upright, such as the centre one of a
    // 5.
    spots.push_back({columns[pip.column], kTopRow + (kBottomRow - kTopRow) * pip.height, pip.height > 0.5});
  }
  return spots;
}

}  // namespace naipera::assets::card_layout
