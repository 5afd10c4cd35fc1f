/*
 * Overrides the variables in kSettings for the object's lifetime, and puts the found values back
 * around a callback and at destruction.
 */
#include "app/gtk_inside_the_game.h"

#include <cstdlib>

namespace naipera::app {

namespace {
void put(const char* variable, const std::optional<std::string>& value) {
  if (value) {
    setenv(variable, value->c_str(), 1);
  } else {
    unsetenv(variable);
  }
}
}  // namespace

GtkInsideTheGame::GtkInsideTheGame() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    // Indexed as kSettings is; an entry left empty means the variable was unset, and putFound()
    // unsets it again. This must run before putGames() overwrites the values.
    if (const char* value = std::getenv(kSettings[i].first)) found_[i] = value;
  }
  putGames();
}

GtkInsideTheGame::~GtkInsideTheGame() { putFound(); }

void GtkInsideTheGame::asFound(const std::function<void()>& start) const {
  putFound();
  start();
  putGames();
}

void GtkInsideTheGame::putGames() const {
  for (const auto& [variable, value] : kSettings) put(variable, std::string(value));
}

void GtkInsideTheGame::putFound() const {
  for (std::size_t i = 0; i < kSettings.size(); ++i) put(kSettings[i].first, found_[i]);
}

}  // namespace naipera::app
