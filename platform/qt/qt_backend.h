#pragma once
// Shows the window model with Qt widgets. Twips become pixels only here, and
// Qt's high-DPI scaling does the rest; timers ride on Qt's event loop.

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/application.h"
#include "platform/backend.h"

namespace naipera::platform::qt {

class QtFormView;

// Turns a picture of the model into pixels; the program supplies it.
using PixmapLoader = std::function<QPixmap(const Picture&)>;

class QtBackend : public Backend {
 public:
  explicit QtBackend(PixmapLoader loader);
  ~QtBackend() override;
  void attach(Application& app) { app_ = &app; }
  Application& app() const { return *app_; }

  std::unique_ptr<FormView> createView(Form& form) override;
  void showMessageBox(Form* owner, const std::string& text, const std::string& title) override;
  void processPendingEvents() override;
  std::int64_t nowMs() const override { return clock_.elapsed(); }
  void timersChanged() override;
  // Whether the event loop is set to wake for a window timer.
  bool timerWakePending() const { return wake_.isActive(); }
  void quit() override;
  void openUrl(const std::string& url) override;
  // Opens a link, which starts another program: QDesktopServices unless the
  // program hands that program an environment of its own.
  void setUrlOpener(std::function<void(const QUrl&)> opener) { urlOpener_ = std::move(opener); }

  // The picture's pixels. Given the size in device pixels at which it is
  // drawn, a picture with more pixels than that is kept only at that size
  // (smoothly scaled, as drawing it would), so that pictures made for screens
  // at scale 2 take a quarter of the memory at scale 1.
  QPixmap pixmap(const PictureHandle& picture, QSize drawnSize = {});
  // The window that shows this loaded form; asking for the window of a form
  // that is not loaded is an error (std::invalid_argument).
  QWidget* windowOf(const Form& form) const;
  // The widget that shows a control of a loaded form.
  QWidget* widgetOf(const Control& control) const;

  // Where the mouse pointer of a label's picture points, in its pixels.
  void setCursorHotspot(const std::string& resource, int x, int y) { hotspots_[resource] = {x, y}; }
  std::pair<int, int> cursorHotspot(const std::string& resource) const;

  // The window that owns the windows kept out of the taskbar: they are its
  // transient windows, which desktops list with it, not on their own.
  QWidget* mainWindow() const { return mainWindow_; }

 private:
  void attachToMainWindow(QWidget& window);

  friend class QtFormView;
  Application* app_ = nullptr;
  PixmapLoader loader_;
  std::function<void(const QUrl&)> urlOpener_;
  QElapsedTimer clock_;
  QTimer wake_;
  struct KeptPixmap {
    QPixmap pixmap;
    bool whole;  // all the pixels of the picture, not scaled down
  };
  std::map<const Picture*, KeptPixmap> pixmaps_;
  std::map<std::string, std::pair<int, int>> hotspots_;
  std::set<QtFormView*> views_;
  QPointer<QWidget> mainWindow_;
};

// Pixels of a length in twips.
int pixels(int twips);

}  // namespace naipera::platform::qt
