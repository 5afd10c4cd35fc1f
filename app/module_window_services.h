#pragma once
// The window services of the multimedia module over the window model: its
// repeat timer runs as a timer of a hidden window of its own, and the
// rectangle of the table window is known from the table's client size.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "media/module/window_services.h"
#include "platform/application.h"
#include "platform/form.h"

namespace naipera::app {

class ModuleWindowServices : public media::WindowServices {
 public:
  // The handle under which the module knows the table window.
  static constexpr media::WindowHandle kTableWindow = 1;

  explicit ModuleWindowServices(platform::Application& app);
  ~ModuleWindowServices() override;

  bool setTimer(media::WindowHandle window, int id, int intervalMs, std::function<void()> tick) override;
  bool killTimer(media::WindowHandle window, int id) override;
  std::optional<media::WindowRectangle> windowRect(media::WindowHandle window) const override;

 private:
  class TimerHost;
  platform::Application& app_;
  std::unique_ptr<platform::FormSlot<TimerHost>> host_;
  std::map<std::pair<media::WindowHandle, int>, std::unique_ptr<platform::Timer>> timers_;
  std::vector<std::unique_ptr<platform::Timer>> retired_;
};

}  // namespace naipera::app
