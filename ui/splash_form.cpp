#include "ui/splash_form.h"

#include "ui/pictures.h"

namespace naipera::ui {

SplashForm::SplashForm(platform::Application& app, platform::FormSlotBase& table)
    : Form(app, "Form4"),
      Timer1(*this, "Timer1", kShowMs, false),
      Image2(*this, "Image2", {0, 0, 6015, 2895}, platform::Layer::Background),
      Image1(*this, "Image1", {360, 600, 1800, 1680}),
      // The runs of blanks put each part on a line of its own.
      Label1(*this, "Label1", {2160, 600, 3615, 1695}, "    Naipera        Corvisto     games design") {
  setCaption("");
  // No title is shown; a screen reader still names the window as the game.
  setAccessibleName("Naipera");
  setClientSize(5970, 2865);
  setBackColor(platform::kWindowBlue);
  setStyle({.border = platform::BorderStyle::Sizable, .controlBox = false, .minButton = false,
            .maxButton = false, .showInTaskbar = false, .centred = true});

  Image2.setPicture(splashWood(app));
  Image2.setStretch(true);
  Image1.setPicture(programIcon(app));
  Image1.setStretch(true);
  Label1.setFont({.points = 24});
  Label1.setTransparent(true);

  onLoad = [this] { Timer1.setEnabled(true); };
  Timer1.onTick = [this, &table] {
    unload();
    table.show();
  };
}

}  // namespace naipera::ui
