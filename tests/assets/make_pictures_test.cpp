/*
 * Runs the picture generator as a separate process and judges it by its exit code and by the files
 * it leaves. Success is 0, a folder that cannot be made gives 1, and a call without an output
 * folder gives 2. Output goes to temporary folders that are removed when the test ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "assets/pictures/picture_names.h"

namespace naipera::assets {
namespace {

// Returns the generator's exit code, or -1 if it does not start, crashes or runs for more than two
// minutes. No test expects -1, so each of these makes the calling test fail.
int runGenerator(const QStringList& arguments) {
  QProcess generator;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets Qt draw on a machine without a display.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  generator.setProcessEnvironment(env);
  // Error messages of the generator appear in the test's own output.
  generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  generator.start(QStringLiteral(NAIPERA_MAKE_PICTURES), arguments);
  if (!generator.waitForFinished(120000) || generator.exitStatus() != QProcess::NormalExit) return -1;
  return generator.exitCode();
}

QString fileIn(const QTemporaryDir& dir, const PictureSpec& spec) {
  return dir.filePath(QString::fromStdString(pictureFileName(spec)));
}

TEST(MakePictures, WritesEveryPictureAndTheIconThemeSizes) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  ASSERT_EQ(runGenerator({out.path()}), 0);
  for (const PictureSpec& spec : kAllPictures) {
    const QImage image(fileIn(out, spec));
    ASSERT_FALSE(image.isNull()) << spec.name;
    EXPECT_EQ(image.size(), QSize(spec.width * kPictureScale, spec.height * kPictureScale)) << spec.name;
  }
  for (int size : kIconThemeSizes) {
    // Both %1 markers take the same number, so size 48 would be looked for in hicolor/48x48.
    const QImage icon(out.filePath(QStringLiteral("hicolor/%1x%1/naipera.png").arg(size)));
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
    // An icon of the right size could still be empty; its centre has to be fully opaque.
    EXPECT_EQ(icon.pixelColor(size / 2, size / 2).alpha(), 255) << size;
  }
}

// The same source always draws the same pictures, so builds are repeatable.
TEST(MakePictures, DrawsTheSamePicturesEveryTime) {
  QTemporaryDir first;
  QTemporaryDir second;
  ASSERT_EQ(runGenerator({first.path()}), 0);
  ASSERT_EQ(runGenerator({second.path()}), 0);
  for (const PictureSpec& spec : {kCardFace(1), kCardFace(52), kWood, kGrey, kCoinFrame(3), kPortrait}) {
    EXPECT_EQ(QImage(fileIn(first, spec)), QImage(fileIn(second, spec))) << spec.name;
  }
}

TEST(MakePictures, FailsWithoutAnOutputFolder) {
  EXPECT_EQ(runGenerator({}), 2);
  // The option alone does not stand in for the output folder.
  EXPECT_EQ(runGenerator({QStringLiteral("--contact-sheet")}), 2);
}

// A folder that cannot be made is an error, not a silent success.
TEST(MakePictures, FailsWhenItCannotWrite) {
  QTemporaryDir dir;
  // A plain file stands where a parent folder is needed. This fails whatever rights the user has,
  // while a read-only folder would not stop root.
  const QString blocker = dir.filePath(QStringLiteral("a-file"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(runGenerator({blocker + QStringLiteral("/pictures")}), 1);
}

TEST(MakePictures, WritesAContactSheetOfAllPictures) {
  QTemporaryDir out;
  const QString sheet = out.filePath(QStringLiteral("sheet.png"));
  ASSERT_EQ(runGenerator({out.path(), QStringLiteral("--contact-sheet"), sheet}), 0);
  const QImage image(sheet);
  ASSERT_FALSE(image.isNull());
  EXPECT_GE(image.width(), kWood.width * kPictureScale);
  // A lower limit: the wood background and a card must fit one below the other.
  EXPECT_GE(image.height(), kWood.height * kPictureScale + kCardFace(1).height * kPictureScale);
}

}  // namespace
}  // namespace naipera::assets
