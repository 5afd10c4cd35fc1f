/*
 * Compares the embedded card faces, pixel by pixel, with the layout constants and the card
 * numbering of the core. The suite loads the faces once into a static array, and the tests only
 * read it, so they can run in any order. Most checks sample single points given in logical card
 * coordinates, which are multiplied by kPictureScale to reach a pixel. Where a shape matters and
 * not a colour, a rectangle is reduced to a mask of ink and paper, and masks are compared with
 * each other instead of with stored reference pictures.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>
#include <vector>

#include "assets/pictures/generator/card_face_layout.h"
#include "assets/pictures/pictures.h"
#include "core/cards.h"
#include "tests/assets/picture_samples.h"

namespace naipera::assets {
namespace {

using testing::isBlack;
using testing::isRed;
using testing::isWhite;
using testing::pixelAt;
namespace layout = card_layout;

class CardFaces : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. Card indices start at 1 and the array at 0, so
  // card 1 is kept in faces_[0]. A picture that does not load is kept as a null image, which the
  // first test reports with its index.
  static void SetUpTestSuite() {
    for (int index = 1; index <= kCardFaceCount; ++index) faces_[index - 1] = loadPicture(kCardFace(index));
  }
  // Goes through the core's numbering: rank 13 of suit 4 is card 52, read from faces_[51].
  static const QImage& face(int rank, int suit) { return faces_[core::cardIndexOf(rank, suit) - 1]; }
  static const QImage& face(int index) { return faces_[index - 1]; }

  // Suits 2 and 3 are the red ones, 1 and 4 the black ones.
  static bool hasSuitColour(const QColor& c, int suit) { return suit == 2 || suit == 3 ? isRed(c) : isBlack(c); }

  // Pixels of ink, as opposed to paper, in a logical rectangle; the same
  // threshold for red and black ink, so that masks compare across suits.
  static std::vector<bool> inkMask(const QImage& image, double x0, double y0, double x1, double y1) {
    // Filled row by row without its dimensions, so two masks compare meaningfully only when they
    // were taken from the same rectangle.
    std::vector<bool> mask;
    for (int py = static_cast<int>(y0 * kPictureScale); py < static_cast<int>(y1 * kPictureScale); ++py) {
      for (int px = static_cast<int>(x0 * kPictureScale); px < static_cast<int>(x1 * kPictureScale); ++px) {
        const QColor c = image.pixelColor(px, py);
        // Green tells both inks from paper: it is low in red and in black, and high in white. The
        // alpha test comes along because a fully transparent pixel usually reads as black and
        // would count as ink.
        mask.push_back(c.alpha() > 0 && c.green() < 195);
      }
    }
    return mask;
  }

  static std::array<QImage, kCardFaceCount> faces_;
};

std::array<QImage, kCardFaceCount> CardFaces::faces_;

TEST_F(CardFaces, AreWhiteCardsWithTransparentRoundedCorners) {
  for (int index = 1; index <= kCardFaceCount; ++index) {
    ASSERT_FALSE(face(index).isNull()) << index;
    EXPECT_EQ(face(index).pixelColor(0, 0).alpha(), 0) << index;
    // The last pixel is at width - 1 and height - 1; together with (0, 0) this covers two opposite
    // corners.
    EXPECT_EQ(face(index).pixelColor(face(index).width() - 1, face(index).height() - 1).alpha(), 0) << index;
    EXPECT_TRUE(isWhite(pixelAt(face(index), 3.0, 45.0))) << "left margin of card " << index;
  }
}

TEST_F(CardFaces, NoTwoFacesAreAlike) {
  for (int a = 1; a <= kCardFaceCount; ++a) {
    // Starting at a + 1 compares each pair once and never a card with itself.
    for (int b = a + 1; b <= kCardFaceCount; ++b) {
      EXPECT_NE(face(a), face(b)) << "cards " << a << " and " << b;
    }
  }
}

// Diamonds and hearts red, clubs and spades black, in both corner indices.
TEST_F(CardFaces, CornerSuitSymbolHasTheSuitsColour) {
  for (int index = 1; index <= kCardFaceCount; ++index) {
    const int suit = core::cardSuit(index);
    const bool red = suit == 2 || suit == 3;
    for (const bool upsideDown : {false, true}) {
      // Pixels blended at the edge of the symbol count as neither red nor black, so the two counts
      // need not add up to the number of samples.
      int redPixels = 0;
      int blackPixels = 0;
      // Steps of half a unit from -3 to 3 give 13 by 13, or 169 samples. More than 20 must have
      // the suit's colour and none the other one.
      for (double dy = -3.0; dy <= 3.0; dy += 0.5) {
        for (double dx = -3.0; dx <= 3.0; dx += 0.5) {
          double x = layout::kCornerX + dx;
          double y = layout::kCornerPipY + dy;
          // The bottom index is the top one turned by half a turn, so both coordinates are
          // mirrored, not only y.
          if (upsideDown) {
            x = layout::kWidth - x;
            y = layout::kHeight - y;
          }
          const QColor c = pixelAt(face(index), x, y);
          redPixels += isRed(c);
          blackPixels += isBlack(c);
        }
      }
      EXPECT_GT(red ? redPixels : blackPixels, 20) << "card " << index << (upsideDown ? " bottom" : " top");
      EXPECT_EQ(red ? blackPixels : redPixels, 0) << "card " << index << (upsideDown ? " bottom" : " top");
    }
  }
}

// Every pip of the classic layout is there, and nothing is where another
// layout would put a pip: the ace has one central pip, the ten ten pips.
TEST_F(CardFaces, PipCardsShowTheirRankInPips) {
  // All pip places used by ranks 2 to 10. Places shared by several ranks are in the list more than
  // once, which only repeats a check.
  std::vector<layout::PipSpot> everySpot;
  for (int rank = 2; rank <= 10; ++rank) {
    const auto spots = layout::pipSpots(rank);
    everySpot.insert(everySpot.end(), spots.begin(), spots.end());
  }
  for (int rank = 1; rank <= 10; ++rank) {
    const auto pips = layout::pipSpots(rank);
    ASSERT_EQ(pips.size(), static_cast<std::size_t>(rank));
    // Half a pip plus one unit of margin. A spot nearer than this to a real pip may lie on its
    // ink, so it is not required to be white.
    const double reach = (rank == 1 ? layout::kAcePipSize : layout::kPipSize) / 2 + 1.0;
    for (int suit = 1; suit <= 4; ++suit) {
      for (const auto& pip : pips) {
        EXPECT_TRUE(hasSuitColour(pixelAt(face(rank, suit), pip.x, pip.y), suit))
            << "rank " << rank << " suit " << suit << " pip at " << pip.x << "," << pip.y;
      }
      for (const auto& spot : everySpot) {
        bool covered = false;
        // The distance is measured from centre to centre, and one pip within reach is enough to
        // leave the spot out.
        for (const auto& pip : pips) covered |= std::hypot(spot.x - pip.x, spot.y - pip.y) < reach;
        if (!covered) {
          EXPECT_TRUE(isWhite(pixelAt(face(rank, suit), spot.x, spot.y)))
              << "rank " << rank << " suit " << suit << " stray ink at " << spot.x << "," << spot.y;
        }
      }
    }
  }
}

TEST_F(CardFaces, AceHasOneLargePipInTheMiddle) {
  for (int suit = 1; suit <= 4; ++suit) {
    const QImage& ace = face(1, suit);
    EXPECT_TRUE(hasSuitColour(pixelAt(ace, 35.5, 48.0), suit)) << suit;
    // Large: ink well away from the centre, where a small pip would not reach.
    EXPECT_TRUE(hasSuitColour(pixelAt(ace, 35.5 - layout::kPipSize * 0.8, 48.0), suit)) << suit;
    // Both points lie 31 units from the centre at 48, one above and one below, where a second or
    // third pip would show.
    EXPECT_TRUE(isWhite(pixelAt(ace, 35.5, 17.0))) << suit;
    EXPECT_TRUE(isWhite(pixelAt(ace, 35.5, 79.0))) << suit;
  }
}

// The corner rank is the same letter in every suit and a different one for
// every rank.
TEST_F(CardFaces, CornerRankDependsOnTheRankOnly) {
  // Takes 12 by 11 logical units around the centre of the top left rank.
  const auto rankMask = [&](int rank, int suit) {
    return inkMask(face(rank, suit), layout::kCornerX - 6.0, layout::kCornerRankY - 5.5, layout::kCornerX + 6.0,
                   layout::kCornerRankY + 5.5);
  };
  std::vector<std::vector<bool>> masks;
  for (int rank = 1; rank <= 13; ++rank) {
    // Suit 1 gives the reference mask, and the other three suits must match it pixel for pixel.
    masks.push_back(rankMask(rank, 1));
    for (int suit = 2; suit <= 4; ++suit) EXPECT_EQ(rankMask(rank, suit), masks.back()) << rank << " " << suit;
  }
  for (int a = 0; a < 13; ++a) {
    for (int b = a + 1; b < 13; ++b) EXPECT_NE(masks[a], masks[b]) << "ranks " << a + 1 << " and " << b + 1;
  }
}

TEST_F(CardFaces, CourtCardsShowADifferentFramedFigureForEachRank) {
  for (int suit = 1; suit <= 4; ++suit) {
    std::vector<std::vector<bool>> figures;
    for (int rank = 11; rank <= 13; ++rank) {
      const QImage& court = face(rank, suit);
      // Each side of the frame is sampled at two heights, so a frame that is only partly drawn is
      // noticed.
      for (const double y : {20.0, 70.0}) {
        EXPECT_TRUE(hasSuitColour(pixelAt(court, layout::kCourtFrameLeft, y), suit)) << rank << " " << suit;
        EXPECT_TRUE(hasSuitColour(pixelAt(court, layout::kCourtFrameRight, y), suit)) << rank << " " << suit;
      }
      EXPECT_FALSE(isWhite(pixelAt(court, 35.5, 30.0))) << "no figure on " << rank << " " << suit;
      // One unit inside the frame on each side, so the masks hold the figure and not the frame
      // lines.
      figures.push_back(inkMask(court, layout::kCourtFrameLeft + 1, layout::kCourtFrameTop + 1,
                                layout::kCourtFrameRight - 1, layout::kCourtFrameBottom - 1));
    }
    EXPECT_NE(figures[0], figures[1]) << suit;
    EXPECT_NE(figures[1], figures[2]) << suit;
    // Needed as well as the two checks above: the first and the last figure could be equal
    // although both differ from the middle one.
    EXPECT_NE(figures[0], figures[2]) << suit;
  }
}

}  // namespace
}  // namespace naipera::assets
