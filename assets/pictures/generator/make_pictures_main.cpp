// naipera-make-pictures <output folder> [--contact-sheet <file.png>]
//
// Draws every picture of the program into the output folder as <name>.png,
// at twice its logical size, and the program's icon at the icon theme's sizes
// as hicolor/<n>x<n>/naipera.png. Needs no display: it runs on Qt's
// offscreen platform unless another one is asked for.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "assets/pictures/generator/picture_catalogue.h"

namespace {

using naipera::assets::kPictureScale;

bool save(const QImage& image, const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
    std::fprintf(stderr, "naipera-make-pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// All pictures side by side on the windows' background colour, for a person
// to look over.
QImage contactSheet(const std::vector<QImage>& images) {
  constexpr int kWidth = 1600;
  constexpr int kGap = 8;
  int x = kGap, y = kGap, rowHeight = 0;
  std::vector<QPoint> places;
  for (const QImage& image : images) {
    if (x + image.width() + kGap > kWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    places.emplace_back(x, y);
    x += image.width() + kGap;
    rowHeight = std::max(rowHeight, image.height());
  }
  QImage sheet(kWidth, y + rowHeight + kGap, QImage::Format_RGB32);
  sheet.fill(QColor(138, 195, 239));
  QPainter painter(&sheet);
  for (std::size_t i = 0; i < images.size(); ++i) painter.drawImage(places[i], images[i]);
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  QString outputFolder;
  QString sheetPath;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--contact-sheet") && i + 1 < args.size()) {
      sheetPath = args[++i];
    } else if (outputFolder.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
      outputFolder = args[i];
    } else {
      outputFolder.clear();
      break;
    }
  }
  if (outputFolder.isEmpty()) {
    std::fprintf(stderr, "usage: naipera-make-pictures <output folder> [--contact-sheet <file.png>]\n");
    return 2;
  }

  const QDir out(outputFolder);
  std::vector<QImage> drawn;
  for (const auto& recipe : naipera::assets::pictureRecipes()) {
    const QSizeF logical(recipe.spec.width, recipe.spec.height);
    const QImage image = naipera::assets::renderPicture(
        recipe.drawing, logical, QSize(recipe.spec.width * kPictureScale, recipe.spec.height * kPictureScale));
    const QString name = QString::fromStdString(naipera::assets::pictureFileName(recipe.spec));
    if (!save(image, out.filePath(name))) return 1;
    drawn.push_back(image);
  }
  for (int size : naipera::assets::kIconThemeSizes) {
    const QImage icon = naipera::assets::renderPicture(naipera::assets::programIconDrawing(),
                                                       QSizeF(naipera::assets::kIcon.width, naipera::assets::kIcon.height),
                                                       QSize(size, size));
    if (!save(icon, out.filePath(QStringLiteral("hicolor/%1x%1/naipera.png").arg(size)))) return 1;
    drawn.push_back(icon);
  }
  if (!sheetPath.isEmpty() && !save(contactSheet(drawn), sheetPath)) return 1;
  return 0;
}
