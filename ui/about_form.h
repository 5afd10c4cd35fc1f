#pragma once
// Form2, the about window: product and maker names, the version line and
// three links that the desktop opens.

#include <string>

#include "platform/form.h"

namespace naipera::ui {

struct ProgramVersion {
  int major, minor, revision;
};

// The program's version, from the build.
ProgramVersion programVersion();
// "  Versión Freeware " followed by major.minor.revision.
std::string versionLine(const ProgramVersion& version);

class AboutForm : public platform::Form {
 public:
  static constexpr const char* kHomePage = "https://www.example.org/corvisto";
  static constexpr const char* kSecondHomePage = "https://naipera.example.org";
  static constexpr const char* kMailAddress = "corvisto@example.org";

  // `table` is shown again as the window closes.
  AboutForm(platform::Application& app, platform::FormSlotBase& table);

  platform::Image Image1, Image2;
  platform::Label Label1, Label5, lblWeb, lblNewWeb, lblMail, Label2, Label3;
  platform::Button Command1;
};

}  // namespace naipera::ui
