/*
 * Checks the embedded pictures by what can be measured in them: size, transparency, average colour
 * and variation. The tests load pictures through loadPicture, with a PictureSpec giving name and
 * logical size, and expect kPictureScale pixels for each logical unit. Drawn content is held to
 * ranges instead of exact pixels, so a picture may be redrawn as long as it keeps its character.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>
#include <string>

#include "assets/pictures/pictures.h"
#include "tests/assets/picture_samples.h"

namespace naipera::assets {
namespace {

using testing::isGold;
using testing::pixelAt;

TEST(Pictures, EveryListedPictureIsEmbeddedAtTwiceItsLogicalSize) {
  std::set<std::string_view> names;
  for (const PictureSpec& spec : kAllPictures) {
    // insert reports false in second when the name was already in the set.
    EXPECT_TRUE(names.insert(spec.name).second) << "listed twice: " << spec.name;
    const QImage image = loadPicture(spec);
    ASSERT_FALSE(image.isNull()) << "not embedded: " << pictureResourcePath(spec);
    EXPECT_EQ(image.width(), spec.width * kPictureScale) << spec.name;
    EXPECT_EQ(image.height(), spec.height * kPictureScale) << spec.name;
    // With this ratio Qt divides the pixel size by kPictureScale when it lays the picture out,
    // which gives the logical size checked on the next line.
    EXPECT_EQ(image.devicePixelRatio(), kPictureScale) << spec.name;
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(spec.width, spec.height)) << spec.name;
  }
}

TEST(Pictures, NamesAndPathsFollowTheirNumbers) {
  EXPECT_EQ(kCardFace(1).name, "card01");
  EXPECT_EQ(kCardFace(9).name, "card09");
  EXPECT_EQ(kCardFace(52).name, "card52");
  EXPECT_EQ(kCoinFrame(4).name, "coin4");
  // Card numbers are padded to two digits, coin frames are not.
  EXPECT_EQ(pictureResourcePath(kCardFace(27)), ":/pictures/card27.png");
}

TEST(Pictures, UnknownPictureLoadsAsNullImage) {
  // A missing picture is reported by a null image and not by an exception, so callers can test it
  // with isNull.
  EXPECT_TRUE(loadPicture({"no_such_picture", 10, 10}).isNull());
}

// Backgrounds are stretched over whole panels: they must cover them with no
// holes. Emblems and cards are cut out, so their corners must be clear.
TEST(Pictures, BackgroundsAreOpaqueAndCutOutsHaveClearCorners) {
  struct Case {
    PictureSpec spec;
    bool opaque;
  };
  const Case cases[] = {{kWood, true},   {kGrey, true},       {kSplashWood, true},   {kPortrait, true},
                        {kIcon, false},  {kLogo, false},      {kLinkPointer, false}, {kRulesIcon, false},
                        {kCoinFrame(1), false}, {kCardFace(1), false}};
  for (const Case& c : cases) {
    const QImage image = loadPicture(c.spec);
    ASSERT_FALSE(image.isNull()) << c.spec.name;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
      // The comparison adds 1 for a fully opaque pixel and 0 for all others, so translucent edges
      // do not count.
      for (int x = 0; x < image.width(); ++x) opaque += image.pixelColor(x, y).alpha() == 255;
    }
    const int area = image.width() * image.height();
    if (c.opaque) {
      // Opaque pixels must equal the whole area: a single translucent one fails the check.
      EXPECT_EQ(opaque, area) << c.spec.name;
    } else {
      EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << c.spec.name;
      EXPECT_EQ(image.pixelColor(image.width() - 1, 0).alpha(), 0) << c.spec.name;
      // Clear corners alone would also fit an empty picture, so more than a tenth of the area must
      // be opaque.
      EXPECT_GT(opaque, area / 10) << "nearly empty: " << c.spec.name;
    }
  }
}

struct ColourStats {
  double red = 0, green = 0, blue = 0, lightnessSpread = 0;
};

// Averages each channel on a scale of 0 to 255 and measures how much the lightness varies. A null
// image has no pixels, so its averages stay 0 and its spread is 0 / 0, not a number; the
// greater-than checks on it then fail.
ColourStats statsOf(const QImage& image) {
  ColourStats s;
  double sum = 0, sumSquares = 0;
  const double n = static_cast<double>(image.width()) * image.height();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      s.red += c.red() / n;
      s.green += c.green() / n;
      s.blue += c.blue() / n;
      sum += c.lightness();
      sumSquares += static_cast<double>(c.lightness()) * c.lightness();
    }
  }
  // Standard deviation as the root of the mean square less the squared mean. With half the pixels
  // at 100 and half at 120, that is 12200 - 110 * 110 = 100, so a spread of 10.
  s.lightnessSpread = std::sqrt(sumSquares / n - (sum / n) * (sum / n));
  return s;
}

TEST(Pictures, WoodIsWarmBrownWithGrain) {
  for (const PictureSpec& spec : {kWood, kSplashWood}) {
    const ColourStats s = statsOf(loadPicture(spec));
    EXPECT_GT(s.red, s.green + 25) << spec.name;
    EXPECT_GT(s.green, s.blue + 15) << spec.name;
    EXPECT_GT(s.lightnessSpread, 8.0) << "flat, no grain: " << spec.name;
  }
  // Images of different sizes are never equal, so both are brought to one size to compare what
  // they show.
  EXPECT_NE(loadPicture(kWood).scaled(100, 40), loadPicture(kSplashWood).scaled(100, 40));
}

TEST(Pictures, GreyIsANeutralMottledGrey) {
  const ColourStats s = statsOf(loadPicture(kGrey));
  EXPECT_LT(std::abs(s.red - s.green), 8.0);
  EXPECT_LT(std::abs(s.green - s.blue), 8.0);
  EXPECT_GT(s.lightnessSpread, 2.0);
  // The upper limit keeps the mottling quiet, the lower one keeps the picture from being flat.
  EXPECT_LT(s.lightnessSpread, 20.0);
}

// Cycling the frames shows coins moving: every frame holds gold coins, and
// each frame is a different scatter.
TEST(Pictures, CoinFramesAreDifferentScattersOfGoldCoins) {
  std::vector<QImage> frames;
  for (int frame = 1; frame <= kCoinFrameCount; ++frame) {
    frames.push_back(loadPicture(kCoinFrame(frame)));
    int gold = 0;
    for (int y = 0; y < frames.back().height(); ++y) {
      for (int x = 0; x < frames.back().width(); ++x) gold += isGold(frames.back().pixelColor(x, y));
    }
    // Gold must cover more than a twentieth of the frame.
    EXPECT_GT(gold, frames.back().width() * frames.back().height() / 20) << frame;
  }
  for (std::size_t a = 0; a < frames.size(); ++a) {
    for (std::size_t b = a + 1; b < frames.size(); ++b) EXPECT_NE(frames[a], frames[b]) << a + 1 << " " << b + 1;
  }
}

// The hotspot is the tip of the index finger: the hand starts right there and
// nothing of it lies above.
TEST(Pictures, LinkPointerPointsWithItsHotspot) {
  const QImage pointer = loadPicture(kLinkPointer);
  ASSERT_FALSE(pointer.isNull());
  EXPECT_EQ(pixelAt(pointer, kLinkPointerHotspotX, kLinkPointerHotspotY + 1.5).alpha(), 255);
  // Four units to either side of the fingertip are already clear, so the finger is narrower than
  // eight units there.
  EXPECT_EQ(pixelAt(pointer, kLinkPointerHotspotX - 4, kLinkPointerHotspotY + 1.5).alpha(), 0);
  EXPECT_EQ(pixelAt(pointer, kLinkPointerHotspotX + 4, kLinkPointerHotspotY + 1.5).alpha(), 0);
  // Stops one logical unit above the hotspot, which leaves room for the soft edge of the
  // fingertip.
  for (int y = 0; y < (kLinkPointerHotspotY - 1) * kPictureScale; ++y) {
    for (int x = 0; x < pointer.width(); ++x) ASSERT_EQ(pointer.pixelColor(x, y).alpha(), 0) << x << "," << y;
  }
}

}  // namespace
}  // namespace naipera::assets
