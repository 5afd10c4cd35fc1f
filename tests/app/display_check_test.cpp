/*
 * Tests what the game says and how it exits when its display cannot be opened or is lost. Tables
 * of cases cover the functions that word the problem and recognise Qt's messages. The guard is
 * tested with standard error redirected to a file, and the paths that end the process run as death
 * tests, which compare both the exit status and the output.
 */
#include "app/display_check.h"

#include <QString>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace naipera::app {
namespace {

// The environment that these variables make, the others unset.
DisplayEnvironment env(const std::map<std::string, std::string>& variables) {
  // A name that is not in the map comes back as an empty string, which the expected texts report
  // as unset.
  return DisplayEnvironment::from([&variables](const char* name) {
    const auto found = variables.find(name);
    return found != variables.end() ? found->second : std::string();
  });
}

TEST(DisplayCheck, NamesWhatQtLackedAndWhereItLooked) {
  struct Case {
    const char* name;
    DisplayEnvironment env;
    std::vector<std::string> missing;
    std::string problem;
  };
  // With neither variable set, a missing plugin is left out of the message. Otherwise the missing
  // plugins come before a failed connection, and both variables are named, even the unset one.
  const Case cases[] = {
      {"nothing set", env({}), {}, "no display found (DISPLAY and WAYLAND_DISPLAY are unset)"},
      {"nothing set outweighs a missing plugin", env({}), {"wayland"},
       "no display found (DISPLAY and WAYLAND_DISPLAY are unset)"},
      {"an X display that did not answer", env({{"DISPLAY", ":99"}}), {},
       "cannot connect to the display (DISPLAY=:99, WAYLAND_DISPLAY unset)"},
      {"a compositor that did not answer", env({{"WAYLAND_DISPLAY", "wayland-1"}}), {},
       "cannot connect to the display (DISPLAY unset, WAYLAND_DISPLAY=wayland-1)"},
      {"both set, neither answered", env({{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}}), {},
       "cannot connect to the display (DISPLAY=:1, WAYLAND_DISPLAY=wayland-0)"},
      {"a Wayland session without Qt's plugin", env({{"WAYLAND_DISPLAY", "wayland-0"}}), {"wayland"},
       "Qt's platform plugin \"wayland\" is not installed (DISPLAY unset, WAYLAND_DISPLAY=wayland-0)"},
      {"a list of platforms, two missing", env({{"DISPLAY", ":0"}}), {"wayland", "eglfs"},
       "Qt's platform plugins \"wayland\", \"eglfs\" are not installed (DISPLAY=:0, WAYLAND_DISPLAY unset)"},
  };
  for (const Case& c : cases) EXPECT_EQ(displayProblem(c.env, c.missing), c.problem) << c.name;
}

TEST(DisplayCheck, ReadsTheMissingPluginFromQtsPluginLoaderOnly) {
  struct Case {
    const char* category;
    const char* message;
    std::optional<std::string> plugin;
  };
  // Category and wording both have to match: the same sentence under "default" gives nothing. The
  // name must also be closed by a quote and not empty, so a line cut off after "wayl" yields no
  // plugin.
  const Case cases[] = {
      {"qt.qpa.plugin", R"(Could not find the Qt platform plugin "wayland" in "")", "wayland"},
      {"qt.qpa.plugin", R"(Could not find the Qt platform plugin "xcb" in "/opt/plugins")", "xcb"},
      // Found but could not connect: the display is the problem, not the plugin.
      {"qt.qpa.plugin", R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)",
       std::nullopt},
      {"default", R"(Could not find the Qt platform plugin "wayland" in "")", std::nullopt},
      {"qt.qpa.plugin", R"(Could not find the Qt platform plugin "")", std::nullopt},
      {"qt.qpa.plugin", R"(Could not find the Qt platform plugin "wayl)", std::nullopt},
      {"qt.qpa.xcb", "could not connect to display :99", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(missingPlatformPlugin(c.category, c.message), c.plugin) << c.message;
}

// Standard error sent to a file for the length of a test.
class StderrToFile {
 public:
  // The descriptor is duplicated before dup2 replaces it, or there would be no way back. The flush
  // sends text buffered earlier to the old target, so that it does not turn up in the file.
  StderrToFile() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StderrToFile() {
    // Whatever is still buffered belongs to the file, so it is flushed before the old descriptor
    // returns.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  std::string text() const {
    std::fflush(stderr);
    std::string all;
    char buffer[256];
    for (off_t at = 0;;) {
      // Standard error shares its file position with file_, so seeking back to read would move the
      // place where the next write lands. pread takes its own offset and leaves that position
      // alone. A text of 600 bytes arrives as 256, 256 and 88, and the next read of 0 ends the
      // loop.
      const ssize_t got = pread(fileno(file_), buffer, sizeof buffer, at);
      if (got <= 0) return all;
      all.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  std::FILE* file_;
  int saved_;
};

TEST(PlatformStartGuard, KeepsStandardErrorBackUntilThePlatformOpenedThenLetsItThroughInOrder) {
  // Declared outside the block so that it outlives the guard, which has to find the file in place
  // both when it starts and when it lets the text through.
  const StderrToFile stderrFile;
  qSetMessagePattern("%{message}");
  {
    PlatformStartGuard guard(env({{"WAYLAND_DISPLAY", "wayland-0"}}));
    qWarning("from Qt");
    std::fputs("from a library\n", stderr);
    // One line came through Qt's logging and one through stdio, and neither may show yet. After
    // opened() both must appear in the order they were written.
    EXPECT_EQ(stderrFile.text(), "");
    guard.opened();
    EXPECT_EQ(stderrFile.text(), "from Qt\nfrom a library\n");
    qWarning("after");
    EXPECT_EQ(stderrFile.text(), "from Qt\nfrom a library\nafter\n") << "Qt's handler is back once the platform is open";
  }
  qSetMessagePattern(QString());
}

// Qt's own sequence when its platform does not start: the loader's lines, then
// the fatal message that would abort.
void failAsQtDoes(const char* pluginLine) {
  // The guard has to be alive when qFatal runs, as the death tests expect the process to end there
  // with status 1.
  PlatformStartGuard guard(env({{"WAYLAND_DISPLAY", "wayland-0"}}));
  std::fputs("error: a library's own complaint\n", stderr);
  // The category is given by hand because missingPlatformPlugin looks at it. The "%s" keeps the
  // line from being read as a format.
  QMessageLogger(nullptr, 0, nullptr, "qt.qpa.plugin").warning("%s", pluginLine);
  qFatal("This application failed to start because no Qt platform plugin could be initialized.");
}

TEST(PlatformStartGuardDeathTest, QtGivingUpEndsWithOneLineAndStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The anchors at both ends make this line the whole of standard error: the library's complaint
  // and the loader's own line must not appear beside it.
  EXPECT_EXIT(failAsQtDoes(R"(Could not find the Qt platform plugin "wayland" in "")"), testing::ExitedWithCode(1),
              "^naipera: Qt's platform plugin \"wayland\" is not installed \\(DISPLAY unset, "
              "WAYLAND_DISPLAY=wayland-0\\)\n$");
  // Here the plugin was found, so the same sequence has to blame the connection instead.
  EXPECT_EXIT(failAsQtDoes(R"(Could not load the Qt platform plugin "wayland" in "" even though it was found.)"),
              testing::ExitedWithCode(1),
              "^naipera: cannot connect to the display \\(DISPLAY unset, WAYLAND_DISPLAY=wayland-0\\)\n$");
}

TEST(LostDisplay, KnowsQtsLinesForACompositorThatWentAway) {
  struct Case {
    const char* message;
    bool lost;
  };
  // The opening words "The Wayland connection" are not enough, as the "is slow" case shows; the
  // line must also tell of a break or a fatal error.
  const Case cases[] = {
      {"The Wayland connection broke. Did the Wayland compositor die?", true},
      {"The Wayland connection broke during blocking read event. Did the Wayland compositor die?", true},
      {"The Wayland connection experienced a fatal error: Protocol error", true},
      {"The Wayland connection experienced a fatal error during blocking read event: Broken pipe", true},
      {"The Wayland connection is slow", false},
      {"Wayland does not support QWindow::requestActivate()", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isLostDisplayMessage(c.message), c.lost) << c.message;
}

// Qt 6.8's sequence when the compositor dies: its line, then _exit(-1).
void loseTheCompositorAsQt68Does() {
  qSetMessagePattern("%{message}");
  // Has to come before the warning, which is the only sign of the loss that this sequence gives.
  endWithOneWhenTheDisplayIsLost();
  qWarning("The Wayland connection broke during blocking read event. Did the Wayland compositor die?");
  // An exit status keeps eight bits, so -1 is seen as 255. _Exit runs no exit handlers or
  // destructors, and a process that ended here with 255 would fail the test, which expects 1.
  std::_Exit(255);
}

TEST(LostDisplayDeathTest, ACompositorThatWentAwayEndsTheGameWithOneLineAndStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Unlike a failed start, the loss is told in Qt's own words, without the "naipera:" prefix, and
  // exactly once.
  EXPECT_EXIT(loseTheCompositorAsQt68Does(), testing::ExitedWithCode(1),
              "^The Wayland connection broke during blocking read event\\. Did the Wayland compositor die\\?\n$");
}

}  // namespace
}  // namespace naipera::app
