/*
 * Wraps the table's callbacks so that each runs first and then reports a model change to the
 * application, which the returned services hold by reference.
 */
#include "ui/noted_effects.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/application.h"

namespace naipera::ui {

TableServices notingEffects(platform::Application& app, TableServices services) {
  // Copied before the callables are moved out, so members not wrapped below carry over.
  TableServices noted = services;
  noted.startMusic = [&app, call = std::move(services.startMusic)] {
    call();
    app.modelChanged();
  };
  noted.stopMusic = [&app, call = std::move(services.stopMusic)] {
    call();
    app.modelChanged();
  };
  noted.playSound = [&app, call = std::move(services.playSound)](const std::string& path) {
    call(path);
    app.modelChanged();
  };
  noted.handPlayed = [&app, call = std::move(services.handPlayed)](const core::PlayedHand& hand) {
    call(hand);
    app.modelChanged();
  };
  // The table tells its situation after every step, mostly unchanged.
  noted.situationChanged = [&app, call = std::move(services.situationChanged),
                            last = std::make_shared<std::optional<TableSituation>>()](const TableSituation& situation) {
    call(situation);
    // An empty memory equals no situation, so the first one counts. The shared pointer lets copies
    // of this callback share one memory.
    if (*last == situation) return;
    *last = situation;
    app.modelChanged();
  };
  return noted;
}

}  // namespace naipera::ui
