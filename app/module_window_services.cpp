#include "app/module_window_services.h"

#include "platform/geometry.h"
#include "ui/table_form.h"

namespace naipera::app {

// A window that is loaded but never shown: it only carries timers.
class ModuleWindowServices::TimerHost : public platform::Form {
 public:
  explicit TimerHost(platform::Application& app) : Form(app, "ModuleTimers") {}
};

ModuleWindowServices::ModuleWindowServices(platform::Application& app)
    : app_(app),
      host_(std::make_unique<platform::FormSlot<TimerHost>>(app, [this] { return std::make_unique<TimerHost>(app_); })) {}

ModuleWindowServices::~ModuleWindowServices() {
  // The timers go before the window that carries them.
  timers_.clear();
  retired_.clear();
  host_.reset();
}

bool ModuleWindowServices::setTimer(media::WindowHandle window, int id, int intervalMs, std::function<void()> tick) {
  if (window == 0 || intervalMs <= 0 || app_.ended()) return false;
  killTimer(window, id);  // setting a timer again starts it afresh
  auto& timer = timers_[{window, id}];
  timer = std::make_unique<platform::Timer>(host_->get(), "repeat", intervalMs, false);
  timer->onTick = std::move(tick);
  timer->attach(app_.timers());
  timer->setEnabled(true);
  return true;
}

bool ModuleWindowServices::killTimer(media::WindowHandle window, int id) {
  auto it = timers_.find({window, id});
  if (it == timers_.end()) return false;
  // The timer may be killed from its own tick: it stops now and is kept
  // until these services go.
  it->second->setEnabled(false);
  retired_.push_back(std::move(it->second));
  timers_.erase(it);
  return true;
}

std::optional<media::WindowRectangle> ModuleWindowServices::windowRect(media::WindowHandle window) const {
  if (window != kTableWindow) return std::nullopt;
  // The table's client area, in pixels.
  return media::WindowRectangle{0, 0, ui::TableForm::kClientWidth / platform::kTwipsPerPixel,
                                ui::TableForm::kClientHeight / platform::kTwipsPerPixel};
}

}  // namespace naipera::app
