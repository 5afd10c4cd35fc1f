#pragma once
// The table's services as the table calls them: what they do outside the
// windows (a sound, the music, a statistic, a new situation for the strategy
// card) counts as a change of the window model, so that a timer tick that
// did any of it is not taken for an idle one.

#include "ui/table_services.h"

namespace naipera::platform {
class Application;
}

namespace naipera::ui {

TableServices notingEffects(platform::Application& app, TableServices services);

}  // namespace naipera::ui
