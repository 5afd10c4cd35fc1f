// The Qt backend keeps each picture at the size it is drawn at, no larger:
// pictures made for screens at scale 2 take a quarter of the memory at
// scale 1, and are read again only when drawn larger than before.

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "app/qt_program.h"
#include "assets/pictures/picture_names.h"
#include "platform/picture.h"
#include "platform/qt/qt_backend.h"

namespace naipera::platform::qt {
namespace {

// Pictures of 40 x 30 logical pixels, made with twice as many pixels each way.
class KeptPixmapTest : public ::testing::Test {
 protected:
  int loads = 0;
  QtBackend backend{[this](const Picture&) {
    ++loads;
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 3, y * 4, (x + y) % 2 ? 255 : 0));
    }
    image.setDevicePixelRatio(2);
    return QPixmap::fromImage(image);
  }};
  PictureHandle picture = makePicture("test", 40, 30);
};

TEST_F(KeptPixmapTest, DrawnAtItsLogicalSizeItKeepsOnlyThosePixels) {
  const QPixmap drawn = backend.pixmap(picture, QSize(40, 30));
  EXPECT_EQ(drawn.size(), QSize(40, 30));
  EXPECT_EQ(drawn.devicePixelRatio(), 1.0);
  // The same pixels as the whole picture smoothly scaled, as drawing it would.
  QImage whole(80, 60, QImage::Format_RGB32);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 80; ++x) whole.setPixel(x, y, qRgb(x * 3, y * 4, (x + y) % 2 ? 255 : 0));
  }
  EXPECT_EQ(drawn.toImage().convertToFormat(QImage::Format_RGB32),
            whole.scaled(40, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  // Drawn again at that size or smaller, nothing is read again.
  EXPECT_EQ(backend.pixmap(picture, QSize(40, 30)).cacheKey(), drawn.cacheKey());
  EXPECT_EQ(backend.pixmap(picture, QSize(20, 15)).cacheKey(), drawn.cacheKey());
  EXPECT_EQ(loads, 1);
}

TEST_F(KeptPixmapTest, DrawnLargerLaterItIsReadAgainAtTheLargerSize) {
  backend.pixmap(picture, QSize(40, 30));
  const QPixmap larger = backend.pixmap(picture, QSize(60, 45));
  EXPECT_EQ(larger.size(), QSize(60, 45));
  EXPECT_DOUBLE_EQ(larger.devicePixelRatio(), 1.5);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(backend.pixmap(picture, QSize(40, 30)).size(), QSize(60, 45));
  EXPECT_EQ(loads, 2);
}

// Drawn larger than its pixels (at scale 2, or stretched), and where no size
// is given (a window's icon, a mouse pointer), the picture keeps all its pixels.
TEST_F(KeptPixmapTest, KeepsAllItsPixelsWhereTheyAreNeeded) {
  struct Case {
    const char* what;
    QSize drawnSize;
  } cases[] = {
      {"screen at scale 2", QSize(80, 60)},
      {"stretched to twice", QSize(160, 120)},
      {"no size", QSize()},
  };
  for (const Case& c : cases) {
    QtBackend fresh{[](const Picture&) {
      QPixmap pixmap(80, 60);
      pixmap.fill(Qt::red);
      pixmap.setDevicePixelRatio(2);
      return pixmap;
    }};
    const QPixmap kept = fresh.pixmap(picture, c.drawnSize);
    EXPECT_EQ(kept.size(), QSize(80, 60)) << c.what;
    EXPECT_EQ(kept.devicePixelRatio(), 2.0) << c.what;
    // Kept whole, it is never read again, whatever size it is drawn at.
    EXPECT_EQ(fresh.pixmap(picture, QSize(40, 30)).cacheKey(), kept.cacheKey()) << c.what;
  }
}

// The program's own loader: a card face at its logical size, with the
// embedded picture's pixels.
TEST(ProgramPictures, ACardFaceHasItsLogicalSizeAndAllItsPixels) {
  app::prepareQtApplication();
  const auto face = assets::kCardFace(1);
  const QPixmap pixmap = app::loadPicture(Picture{std::string(face.name), face.width, face.height});
  ASSERT_FALSE(pixmap.isNull());
  EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(face.width, face.height));
  EXPECT_EQ(pixmap.width(), face.width * assets::kPictureScale);
}

}  // namespace
}  // namespace naipera::platform::qt
