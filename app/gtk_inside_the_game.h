#pragma once
// On GNOME and the other GTK desktops Qt loads its GTK platform theme, which
// starts GTK inside the game. Two things of GTK's the game never uses, and
// each costs it dearly:
// - GTK joins the accessibility bus with a bridge of its own (at start or
//   later, when it loads its modules), and a screen reader finds the game
//   twice, once with no window in it. It stays off while NO_AT_BRIDGE is 1
//   (Qt's bridge does not read it).
// - GDK looks for OpenGL as it opens the display, which maps the system's GL
//   driver (with a software renderer, LLVM: some 170 MB of address space);
//   under a limit on address space (ulimit -v) the game then cannot start.
//   GDK_GL=disable keeps GDK from it; Qt draws the game without GTK's GL.
// This object keeps both so for as long as it lives, and puts them back as
// they were around the start of another program (a browser for a link), which
// keeps its own bridge and its own GL.

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace naipera::app {

class GtkInsideTheGame {
 public:
  // Each variable and the value the game gives it.
  static constexpr std::array<std::pair<const char*, const char*>, 2> kSettings{
      {{"NO_AT_BRIDGE", "1"}, {"GDK_GL", "disable"}}};

  GtkInsideTheGame();
  ~GtkInsideTheGame();
  GtkInsideTheGame(const GtkInsideTheGame&) = delete;
  GtkInsideTheGame& operator=(const GtkInsideTheGame&) = delete;

  // Runs `start` with the variables as the game found them.
  void asFound(const std::function<void()>& start) const;

 private:
  void putGames() const;
  void putFound() const;

  std::array<std::optional<std::string>, kSettings.size()> found_;
};

}  // namespace naipera::app
