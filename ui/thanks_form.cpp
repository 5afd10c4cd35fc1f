#include "ui/thanks_form.h"

namespace naipera::ui {

ThanksForm::ThanksForm(platform::Application& app)
    : Form(app, "frmThanx"),
      Label1(*this, "Label1", {600, 120, 3255, 375}, "Ramiro Ballester"),
      Label2(*this, "Label2", {480, 480, 3615, 375}, "rballester@example.org"),
      Label3(*this, "Label3", {360, 960, 3855, 375}, "Por su excelente Modulo Multimedia."),
      Command1(*this, "Command1", {1680, 1440, 1215, 375}, "Aceptar") {
  setCaption("Agradecimientos");
  setClientSize(4515, 1920);
  setBackColor(platform::kWindowBlue);
  setStyle({.border = platform::BorderStyle::Fixed, .controlBox = false, .minButton = false, .maxButton = false,
            .showInTaskbar = true, .centred = true});

  for (platform::Label* label : {&Label1, &Label2}) {
    label->setColors(std::nullopt, platform::kWindowBlue);
    label->setFont({.points = 13.5});
  }
  Label3.setAlignment(platform::Alignment::Center);
  Label3.setColors(std::nullopt, platform::Color{128, 128, 255});
  Label3.setFont({.points = 9.75});
  Command1.setFont({.bold = false});  // the toolkit's default

  // Only closes: the table is not brought forward.
  // Enter and Escape both close the window, as its button does.
  setDefaultButton(&Command1);
  setCancelButton(&Command1);
  Command1.onClick = [this] { unload(); };
}

}  // namespace naipera::ui
