#include "ui/hidden_gesture.h"

#include <string>

#include "core/number_text.h"

namespace naipera::ui {

namespace {
constexpr int kKeyS = 83;
constexpr int kKeyP = 80;
constexpr int kShiftCtrl = 2;
}  // namespace

HiddenGesture::HiddenGesture(platform::TextField& description, platform::TextField& counter, platform::Timer& watch,
                             std::function<void()> openDialog)
    : description_(description), counter_(counter), openDialog_(std::move(openDialog)) {
  description_.onKeyDown = [this](int key, int shift) { descriptionKeyDown(key, shift); };
  counter_.onKeyDown = [this](int key, int shift) { counterKeyDown(key, shift); };
  watch.onTick = [this] { this->watch(); };
}

void HiddenGesture::descriptionKeyDown(int keyCode, int shift) {
  if (keyCode == kKeyS && shift == kShiftCtrl) {
    counter_.setText("1");
    counter_.setFocus();
  }
}

void HiddenGesture::counterKeyDown(int keyCode, int shift) {
  if (keyCode != kKeyP || shift != kShiftCtrl) return;
  // The counter field can take typed text: text that is no number counts
  // from 0, and a number too large saturates instead of overflowing.
  std::string counted = core::textFromNumber(core::saturatingAdd(core::numberFromText(counter_.text()), 1));
  counter_.setFocus();
  // The cap compares texts, not numbers: "10" stays below "2".
  if (counted > std::string("2")) counted = "2";
  counter_.setText(counted);
}

void HiddenGesture::watch() {
  if (counter_.text() == "2") openDialog_();
}

}  // namespace naipera::ui
