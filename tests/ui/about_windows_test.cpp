/*
 * Opens the about and thanks windows from the table's menu on the whole program and checks their
 * texts, which window is in front, and what their buttons and links do. The fixture brings the
 * program to the table before each of its tests. Windows are looked up again through the program
 * after an unload, since a reference to the old one no longer holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "naipera_version.h"
#include "program_fixture.h"

namespace naipera::ui::test {
namespace {

// The line the about window shows for the version the build defines.
const std::string kThisVersionLine = "  Versión Freeware " + std::string(naipera::kVersion);

struct AboutWindows : ProgramFixture {
  TableForm* table = nullptr;
  void SetUp() override { table = &startToTable(); }
};

// The second check uses numbers of its own, so the format is tested whatever version is built.
TEST(VersionLine, IsBuiltFromTheProgramsVersion) {
  EXPECT_EQ(versionLine(programVersion()), kThisVersionLine);
  EXPECT_EQ(versionLine({12, 0, 305}), "  Versión Freeware 12.0.305");
}

TEST_F(AboutWindows, AboutShowsTheVersionAndComesToTheFrontWhenOpenedAgain) {
  table->controlsForTests().menu.About.click();
  AboutForm& about = live(program.Form2);
  EXPECT_TRUE(about.visible());
  EXPECT_EQ(about.caption(), "Acerca de Naipera");
  EXPECT_EQ(about.Label2.text(), kThisVersionLine);
  EXPECT_EQ(about.lblMail.toolTip(), "E-Mail");
  EXPECT_EQ(about.lblWeb.toolTip(), "HomePage");

  // Covers the about window, so that the next click on its menu entry has something to bring
  // forward.
  table->controlsForTests().menu.Thanx.click();
  EXPECT_EQ(frontName(), "frmThanx");
  table->controlsForTests().menu.About.click();
  // The same object as before: an open window is raised, not loaded again.
  EXPECT_EQ(program.Form2.peek(), &about);
  EXPECT_EQ(frontName(), "Form2");
  // The table and the two windows, with no second about window.
  EXPECT_EQ(backend.zOrder().size(), 3u);
}

TEST_F(AboutWindows, AboutAceptarBringsTheTableForwardThanksOnlyCloses) {
  table->controlsForTests().menu.About.click();
  table->controlsForTests().menu.Thanx.click();
  live(program.frmThanx).Command1.click();
  // Unloaded, not just hidden; the about window beneath comes to the front.
  EXPECT_FALSE(program.frmThanx.exists());
  EXPECT_EQ(frontName(), "Form2");

  // Thanks now lies over the about window, whose button is pressed from behind. The table must
  // then pass the thanks window, which stays open.
  table->controlsForTests().menu.Thanx.click();
  live(program.Form2).Command1.click();
  EXPECT_FALSE(program.Form2.exists());
  EXPECT_EQ(frontName(), "Form1");
  EXPECT_TRUE(program.frmThanx.visible());

  // A new about window after the unload, loaded afresh.
  table->controlsForTests().menu.About.click();
  EXPECT_EQ(live(program.Form2).Label2.text(), kThisVersionLine);
}

TEST_F(AboutWindows, EachLinkHandsItsAddressToTheDesktop) {
  // Pointers to members let one loop press three different labels of the same window.
  struct Case {
    platform::Label AboutForm::*link;
    const char* url;
  };
  const std::vector<Case> cases{
      {&AboutForm::lblWeb, "https://www.example.org/corvisto"},
      {&AboutForm::lblNewWeb, "https://naipera.example.org"},
      {&AboutForm::lblMail, "mailto:corvisto@example.org"},
  };
  table->controlsForTests().menu.About.click();
  AboutForm& about = live(program.Form2);
  for (const Case& c : cases) {
    (about.*c.link).click();
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(backend.openedUrls().empty());
    EXPECT_EQ(backend.openedUrls().back(), c.url);
  }
  // One address for each click, and none from opening the window.
  EXPECT_EQ(backend.openedUrls().size(), cases.size());
  EXPECT_TRUE(program.Form2.visible());
}

}  // namespace
}  // namespace naipera::ui::test
