#include "app/display_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace naipera::app {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string describe(const char* name, const std::string& value) {
  return value.empty() ? std::string(name) + " unset" : std::string(name) + "=" + value;
}

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// What the message handler shares with the guard; Qt's handler is a plain
// function.
struct StartState {
  std::mutex mutex;
  DisplayEnvironment env;
  std::vector<std::string> missingPlugins;
  QtMessageHandler previous = nullptr;
  int stderrCopy = -1;  // the real standard error while it is kept back
};

StartState& state() {
  static StartState shared;
  return shared;
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  StartState& s = state();
  QtMessageHandler previous = nullptr;
  {
    const std::lock_guard lock(s.mutex);
    if (type == QtFatalMsg) {
      // Qt aborts when the handler returns: the line is printed and the
      // process ends here, before any of Qt's own cleanup can run.
      const std::string line = "naipera: " + displayProblem(s.env, s.missingPlugins) + "\n";
      writeAll(s.stderrCopy >= 0 ? s.stderrCopy : STDERR_FILENO, line.data(), line.size());
      std::_Exit(1);
    }
    const char* category = context.category != nullptr ? context.category : "";
    if (auto plugin = missingPlatformPlugin(category, text.toStdString())) s.missingPlugins.push_back(*plugin);
    previous = s.previous;
  }
  previous(type, context, text);
}

QtMessageHandler beforeLossWatch = nullptr;

void watchLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  beforeLossWatch(type, context, text);
  if (type == QtWarningMsg && isLostDisplayMessage(text.toStdString())) {
    std::fflush(stderr);
    std::_Exit(1);
  }
}

}  // namespace

bool isLostDisplayMessage(std::string_view message) {
  constexpr std::string_view kConnection = "The Wayland connection ";
  if (!message.starts_with(kConnection)) return false;
  message.remove_prefix(kConnection.size());
  return message.starts_with("broke") || message.starts_with("experienced a fatal error");
}

void endWithOneWhenTheDisplayIsLost() {
  static const bool installed = [] {
    beforeLossWatch = qInstallMessageHandler(watchLostDisplay);
    return true;
  }();
  (void)installed;
}

DisplayEnvironment DisplayEnvironment::fromProcess() { return from(variable); }

DisplayEnvironment DisplayEnvironment::from(const std::function<std::string(const char* name)>& variable) {
  DisplayEnvironment env;
  env.display = variable("DISPLAY");
  env.waylandDisplay = variable("WAYLAND_DISPLAY");
  return env;
}

std::optional<std::string> missingPlatformPlugin(std::string_view category, std::string_view message) {
  // Qt's plugin loader: Could not find the Qt platform plugin "wayland" in "".
  constexpr std::string_view kNotFound = "Could not find the Qt platform plugin \"";
  if (category != "qt.qpa.plugin" || message.substr(0, kNotFound.size()) != kNotFound) return std::nullopt;
  message.remove_prefix(kNotFound.size());
  const auto end = message.find('"');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  return std::string(message.substr(0, end));
}

std::string displayProblem(const DisplayEnvironment& env, const std::vector<std::string>& missingPlugins) {
  if (env.display.empty() && env.waylandDisplay.empty()) {
    return "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
  }
  const std::string where =
      "(" + describe("DISPLAY", env.display) + ", " + describe("WAYLAND_DISPLAY", env.waylandDisplay) + ")";
  if (missingPlugins.empty()) return "cannot connect to the display " + where;
  std::string names;
  for (const std::string& plugin : missingPlugins) names += (names.empty() ? "\"" : ", \"") + plugin + "\"";
  const bool one = missingPlugins.size() == 1;
  return std::string("Qt's platform plugin") + (one ? " " : "s ") + names + (one ? " is" : " are") +
         " not installed " + where;
}

PlatformStartGuard::PlatformStartGuard(DisplayEnvironment env) {
  StartState& s = state();
  const std::lock_guard lock(s.mutex);
  s.env = std::move(env);
  s.missingPlugins.clear();
  // Standard error goes to a file in memory until the platform is open; when
  // that file cannot be made, it stays where it is.
  // (A file that takes one of the three standard numbers means that one was
  // closed: nothing is kept back then.)
  std::fflush(stderr);
  const int kept = memfd_create("naipera-start", MFD_CLOEXEC);
  s.stderrCopy = kept > STDERR_FILENO ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
  if (s.stderrCopy >= 0 && dup2(kept, STDERR_FILENO) < 0) {
    close(s.stderrCopy);
    s.stderrCopy = -1;
  }
  if (kept >= 0) close(kept);
  s.previous = qInstallMessageHandler(watchMessage);
}

PlatformStartGuard::~PlatformStartGuard() { opened(); }

void PlatformStartGuard::opened() {
  if (!open_) return;
  open_ = false;
  StartState& s = state();
  const std::lock_guard lock(s.mutex);
  qInstallMessageHandler(s.previous);
  if (s.stderrCopy < 0) return;
  std::fflush(stderr);
  // The kept file is standard error itself until the real one is put back.
  const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  dup2(s.stderrCopy, STDERR_FILENO);
  close(s.stderrCopy);
  s.stderrCopy = -1;
  if (kept < 0) return;
  char buffer[4096];
  ssize_t got = 0;
  off_t at = 0;
  while ((got = pread(kept, buffer, sizeof buffer, at)) > 0) {
    writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(got));
    at += got;
  }
  close(kept);
}

}  // namespace naipera::app
