/*
 * Builds a borderless, centred window of layered controls: the wood picture lies on the background
 * layer, and the transparent label lets it show behind the text. The one button is the way out,
 * and it hands control back through the callback given to the constructor.
 */
#include "ui/portrait_form.h"

#include "ui/pictures.h"

namespace naipera::ui {

MakerPortraitForm::MakerPortraitForm(platform::Application& app, std::function<void()> backToDialog)
    : Form(app, "PortraitForm"),
      Image2(*this, "Image2", {0, 0, 3495, 3375}, platform::Layer::Background),
      Label1(*this, "Label1", {120, 120, 3255, 615}, "Corvisto"),
      Image1(*this, "Image1", {840, 840, 1695, 1845}),
      Command1(*this, "Command1", {960, 2760, 1455, 495}, "Aceptar") {
  setCaption("Form5");
  setClientSize(3510, 3375);
  setBackColor(platform::kWindowBlue);
  setStyle({.border = platform::BorderStyle::None, .controlBox = false, .minButton = false, .maxButton = false,
            .showInTaskbar = false, .centred = true});

  Image2.setPicture(splashWood(app));
  Image2.setStretch(true);
  Image1.setPicture(makerPortrait(app));
  Image1.setStretch(true);
  Label1.setAlignment(platform::Alignment::Center);
  Label1.setTransparent(true);
  Label1.setFont({.points = 12});
  Command1.setFont({.points = 8.25});

  // Enter and Escape both close the window, as its button does.
  setDefaultButton(&Command1);
  setCancelButton(&Command1);
  // The callback is kept in the handler, so whatever it refers to must outlive this window.
  Command1.onClick = [this, back = std::move(backToDialog)] {
    unload();
    back();
  };
}

}  // namespace naipera::ui
