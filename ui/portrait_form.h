#pragma once
// PortraitForm, the maker's portrait, opened from the cheat dialog.

#include <functional>

#include "platform/form.h"

namespace naipera::ui {

class MakerPortraitForm : public platform::Form {
 public:
  // `backToDialog` brings the cheat dialog back as it was left, with its word
  // field emptied.
  MakerPortraitForm(platform::Application& app, std::function<void()> backToDialog);

  platform::Image Image2;  // wood grain behind everything
  platform::Label Label1;
  platform::Image Image1;
  platform::Button Command1;
};

}  // namespace naipera::ui
