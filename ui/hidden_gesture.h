#pragma once
// The hidden gesture that opens the cheat dialog: Ctrl+S in the hand's
// description puts the focus in the concealed counter field, each Ctrl+P
// there counts up to "2", and a watching timer opens the dialog at "2".

#include <functional>

#include "platform/control.h"
#include "platform/timer.h"

namespace naipera::ui {

class HiddenGesture {
 public:
  // Takes over the key handlers of both fields and the timer's tick.
  HiddenGesture(platform::TextField& description, platform::TextField& counter, platform::Timer& watch,
                std::function<void()> openDialog);

 private:
  void descriptionKeyDown(int keyCode, int shift);
  void counterKeyDown(int keyCode, int shift);
  void watch();

  platform::TextField& description_;
  platform::TextField& counter_;
  std::function<void()> openDialog_;
};

}  // namespace naipera::ui
