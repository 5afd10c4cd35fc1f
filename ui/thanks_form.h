#pragma once
// frmThanx, the acknowledgements window.

#include "platform/form.h"

namespace naipera::ui {

class ThanksForm : public platform::Form {
 public:
  explicit ThanksForm(platform::Application& app);

  platform::Label Label1, Label2, Label3;
  platform::Button Command1;
};

}  // namespace naipera::ui
