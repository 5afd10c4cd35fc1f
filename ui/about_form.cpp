/*
 * Builds the about window and wires up what it does. The constructor places and styles the
 * controls; after that, everything runs through the closures it leaves in the form's handlers.
 * Loading shows the window and then writes the version line, a click on a link passes an address
 * to the application, and the button unloads the window before bringing the table back. The table
 * is captured by reference, so it has to outlive those handlers.
 */
#include "ui/about_form.h"

#include "naipera_version.h"
#include "ui/pictures.h"

namespace naipera::ui {

namespace {

constexpr platform::Color kBlack{0, 0, 0};

void styleLabel(platform::Label& label, platform::Color text, const char* tip) {
  label.setAlignment(platform::Alignment::Center);
  label.setColors(text, platform::kWindowBlue);
  label.setFont({.points = 13.5});
  label.setToolTip(tip);
}

}  // namespace

ProgramVersion programVersion() {
  return {kVersionMajor, kVersionMinor, kVersionPatch};
}

// Puts the three numbers in without padding, so {2, 0, 7} gives "  Versión Freeware 2.0.7"; the
// two leading blanks belong to the text.
std::string versionLine(const ProgramVersion& version) {
  return "  Versión Freeware " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.revision);
}

AboutForm::AboutForm(platform::Application& app, platform::FormSlotBase& table)
    : Form(app, "Form2"),
      Image1(*this, "Image1", {120, 120, 1200, 960}),
      Image2(*this, "Image2", {120, 1200, 1200, 960}),
      Label1(*this, "Label1", {1560, 120, 4815, 375}, "Naipera"),
      Label5(*this, "Label5", {1920, 480, 4095, 375}, "Corvisto games design"),
      lblWeb(*this, "lblWeb", {1560, 960, 4815, 375}, "www.example.org/corvisto"),
      lblNewWeb(*this, "lblNewWeb", {1680, 1320, 4695, 375}, "naipera.example.org"),
      lblMail(*this, "lblMail", {1560, 1680, 4815, 375}, kMailAddress),
      Label2(*this, "Label2", {840, 2280, 3015, 255}, ""),
      Label3(*this, "Label3", {840, 2640, 3015, 255}, "Marzo de 2004"),
      Command1(*this, "Command1", {5040, 2400, 1215, 495}, "Aceptar") {
  setCaption("Acerca de Naipera");
  // The width is the right edge of the widest labels, 1560 + 4815 = 6375, so widening one of them
  // means widening the window too.
  setClientSize(6375, 2955);
  setBackColor(platform::kWindowBlue);
  setStyle({.border = platform::BorderStyle::Sizable, .controlBox = false, .minButton = false, .maxButton = false,
            .showInTaskbar = false, .centred = true});

  Image1.setPicture(programIcon(app));
  Image1.setStretch(true);
  Image2.setPicture(makerLogo(app));
  Image2.setStretch(true);
  styleLabel(Label1, kBlack, "HomePage");
  styleLabel(Label5, kBlack, "HomePage");
  styleLabel(lblWeb, kLinkBlue, "HomePage");
  styleLabel(lblNewWeb, kLinkBlue, "HomePage");
  styleLabel(lblMail, kLinkBlue, "E-Mail");
  Label2.setFont({.points = 12});
  Label3.setAlignment(platform::Alignment::Center);
  Label3.setFont({.points = 8.25});
  Command1.setFont({.points = 9.75});

  onLoad = [this] {
    show();
    Label2.setText(versionLine(programVersion()));
  };
  // The constructor's parameter app hides the form's own app(), hence this->. The web labels carry
  // their own text, so a changed address has to be changed in the label as well.
  lblWeb.onClick = [this] { this->app().openUrl(kHomePage); };
  lblNewWeb.onClick = [this] { this->app().openUrl(kSecondHomePage); };
  lblMail.onClick = [this] { this->app().openUrl(std::string("mailto:") + kMailAddress); };
  // Enter and Escape both close the window, as its button does.
  setDefaultButton(&Command1);
  setCancelButton(&Command1);
  Command1.onClick = [this, &table] {
    unload();
    table.show();
  };
}

}  // namespace naipera::ui
