#pragma once
// PortraitForm, the maker's portrait, opened from the cheat dialog.

#include "platform/form.h"

namespace naipera::ui {

class Program;

class MakerPortraitForm : public platform::Form {
 public:
  MakerPortraitForm(platform::Application& app, Program& program);

  platform::Image Image2;  // wood grain behind everything
  platform::Label Label1;
  platform::Image Image1;
  platform::Button Command1;
};

}  // namespace naipera::ui
