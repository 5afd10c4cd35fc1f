#pragma once
// Form4, the start-up splash: product and maker names over wood grain for
// three seconds, then it gives way to the table window.

#include "platform/form.h"

namespace naipera::ui {

class SplashForm : public platform::Form {
 public:
  static constexpr int kShowMs = 3000;

  // `table` is the window the splash gives way to.
  SplashForm(platform::Application& app, platform::FormSlotBase& table);

  platform::Timer Timer1;
  platform::Image Image2;  // wood grain behind everything
  platform::Image Image1;  // the program's icon
  platform::Label Label1;
};

}  // namespace naipera::ui
