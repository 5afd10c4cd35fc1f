/*
 * Walks through the rules pages and the pay table as a player would, from the table's menu and the
 * buttons on each page. A start page leads by its link to four pages in a row, held in the slots
 * GameRules2, GameRules1a, GameRules1b and GameRules1c. Moving between them hides some windows and
 * unloads others, so the tests compare slot states, the front window and sometimes the form's
 * address. The rest compares pictures, captions and amounts with the table's own deck or with
 * written-out values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/cards.h"
#include "core/pay_table.h"
#include "program_fixture.h"
#include "ui/pictures.h"

namespace naipera::ui::test {
namespace {

// Each test starts at the table with no rules window made. The helpers below click real controls,
// and those that go through live() throw when their window is absent.
struct RulesWindows : ProgramFixture {
  TableForm* table = nullptr;
  void SetUp() override { table = &startToTable(); }

  // "start page 1 page 2 page 3 page 4", each absent, hidden or visible.
  std::string tour() const {
    // Reads the slots without creating anything, so a page never visited stays "absent".
    return stateOf(program.GameRules) + " " + stateOf(program.GameRules2) + " " + stateOf(program.GameRules1a) +
           " " + stateOf(program.GameRules1b) + " " + stateOf(program.GameRules1c);
  }
  // The table's menu items that open these windows.
  void reglas() { table->controlsForTests().menu.Reglasz.click(); }
  void ganacias() { table->controlsForTests().menu.Rules.click(); }
  void link() { live(program.GameRules).Label2.click(); }
  // Takes the slot and not the form, because a page can be unloaded and made again between two
  // steps.
  void forward(platform::FormSlot<RulesPageForm>& page) { live(page).Avanzar.click(); }
  void back(platform::FormSlot<RulesPageForm>& page) { live(page).Retroceder.click(); }
};

// One click and what must hold right after it. Each step begins from the windows the previous one
// left, so moving or dropping a row changes what the later rows should expect.
struct TourStep {
  const char* what;
  std::function<void(RulesWindows&)> act;
  const char* windows;  // start page, page 1, page 2, page 3, page 4
  const char* front;
};

TEST_F(RulesWindows, NavigationHidesOrUnloadsEachPageAsItGoes) {
  // Avanzar and Retroceder hide the page they leave, with two exceptions: Retroceder on page 1
  // unloads it, and Fin on page 4 unloads all four. The menu shows the start page without touching
  // the others, so page 2 can remain visible beside it; the link then hides only the start page.
  // That is how "visible hidden visible absent absent" becomes "hidden visible visible absent
  // absent".
  const std::vector<TourStep> steps{
      {"menu Reglas", [](RulesWindows& t) { t.reglas(); }, "visible absent absent absent absent", "GameRules"},
      {"link", [](RulesWindows& t) { t.link(); }, "hidden visible absent absent absent", "GameRules2"},
      {"page 1 Avanzar", [](RulesWindows& t) { t.forward(t.program.GameRules2); },
       "hidden hidden visible absent absent", "GameRules1a"},
      {"menu Reglas on page 2", [](RulesWindows& t) { t.reglas(); }, "visible hidden visible absent absent",
       "GameRules"},
      {"link beside page 2", [](RulesWindows& t) { t.link(); }, "hidden visible visible absent absent",
       "GameRules2"},
      {"page 1 Avanzar again", [](RulesWindows& t) { t.forward(t.program.GameRules2); },
       "hidden hidden visible absent absent", "GameRules1a"},
      {"page 2 Retroceder", [](RulesWindows& t) { t.back(t.program.GameRules1a); },
       "hidden visible hidden absent absent", "GameRules2"},
      {"page 1 Avanzar", [](RulesWindows& t) { t.forward(t.program.GameRules2); },
       "hidden hidden visible absent absent", "GameRules1a"},
      {"page 2 Avanzar", [](RulesWindows& t) { t.forward(t.program.GameRules1a); },
       "hidden hidden hidden visible absent", "GameRules1b"},
      {"page 3 Avanzar", [](RulesWindows& t) { t.forward(t.program.GameRules1b); },
       "hidden hidden hidden hidden visible", "GameRules1c"},
      {"page 4 Retroceder", [](RulesWindows& t) { t.back(t.program.GameRules1c); },
       "hidden hidden hidden visible hidden", "GameRules1b"},
      {"page 3 Retroceder", [](RulesWindows& t) { t.back(t.program.GameRules1b); },
       "hidden hidden visible hidden hidden", "GameRules1a"},
      {"page 2 Avanzar", [](RulesWindows& t) { t.forward(t.program.GameRules1a); },
       "hidden hidden hidden visible hidden", "GameRules1b"},
      {"page 3 Avanzar", [](RulesWindows& t) { t.forward(t.program.GameRules1b); },
       "hidden hidden hidden hidden visible", "GameRules1c"},
      {"page 4 Fin", [](RulesWindows& t) { t.forward(t.program.GameRules1c); }, "visible absent absent absent absent",
       "GameRules"},
      {"link after Fin", [](RulesWindows& t) { t.link(); }, "hidden visible absent absent absent", "GameRules2"},
      {"page 1 Retroceder", [](RulesWindows& t) { t.back(t.program.GameRules2); },
       "visible absent absent absent absent", "GameRules"},
      {"link", [](RulesWindows& t) { t.link(); }, "hidden visible absent absent absent", "GameRules2"},
      {"page 1 Avanzar", [](RulesWindows& t) { t.forward(t.program.GameRules2); },
       "hidden hidden visible absent absent", "GameRules1a"},
      {"menu Reglas", [](RulesWindows& t) { t.reglas(); }, "visible hidden visible absent absent",
       "GameRules"},
      // Pages hidden on the way stay, hidden, after "Salir".
      {"Salir", [](RulesWindows& t) { live(t.program.GameRules).Command1.click(); },
       "absent hidden visible absent absent", "Form1"},
  };
  // A failed step does not stop the tour, so one wrong state can make later steps fail too; the
  // first one reported is the place to look.
  for (const TourStep& step : steps) {
    step.act(*this);
    EXPECT_EQ(tour(), step.windows) << step.what;
    EXPECT_EQ(frontName(), step.front) << step.what;
  }
  EXPECT_FALSE(app.ended());
}

TEST_F(RulesWindows, AHiddenPageComesBackAsTheSameWindowAndFinMakesThemAfresh) {
  reglas();
  const RulesStartForm* start = program.GameRules.peek();
  link();
  forward(program.GameRules2);
  // Going back only hides page 2, so the same address must return on the next Avanzar.
  const RulesPageForm* page2 = program.GameRules1a.peek();
  back(program.GameRules1a);
  forward(program.GameRules2);
  EXPECT_EQ(program.GameRules1a.peek(), page2);
  forward(program.GameRules1a);
  forward(program.GameRules1b);
  forward(program.GameRules1c);
  EXPECT_EQ(program.GameRules.peek(), start);  // only hidden on the way
  // Fin has unloaded the pages, so the link and Avanzar have to make them again. Comparing
  // addresses would prove nothing here, as a new form may reuse freed memory.
  link();
  forward(program.GameRules2);
  EXPECT_TRUE(program.GameRules1a.visible());
}

TEST_F(RulesWindows, TheCloseBoxLeavesTheTableBehindAndSalirBringsItForward) {
  reglas();
  program.Form3.show();  // a window in front of the table
  // Raises the start page over Form3 again, giving the order table, Form3, start page. Closing the
  // top one then uncovers Form3, whereas Salir below lifts the table past it.
  reglas();
  live(program.GameRules).requestClose();
  EXPECT_FALSE(program.GameRules.exists());
  EXPECT_EQ(frontName(), "Form3");

  reglas();
  live(program.GameRules).Command1.click();
  EXPECT_FALSE(program.GameRules.exists());
  EXPECT_EQ(frontName(), "Form1");
}

TEST_F(RulesWindows, ThePagesShowTheTablesOwnCardPictures) {
  reglas();
  RulesStartForm& start = live(program.GameRules);
  // Rank 1 is the ace, so the start page shows one ace for each suit, in suit order.
  for (int suit = 1; suit <= 4; ++suit) {
    EXPECT_EQ(start.Image(suit).picture(), table->controlsForTests().Deck1(core::cardIndexOf(1, suit)).picture())
        << suit;
  }
  EXPECT_EQ(start.Label2.mousePointer(), linkPointer(app));
  EXPECT_TRUE(start.Label2.font().underline);
  EXPECT_EQ(start.caption(), "Reglas y Ayuda");
  EXPECT_TRUE(start.style().controlBox);

  // Row 2 of page 1 is 6 to 10 of diamonds; the last page's row is A♣ Q♥ K♥ 8♣ 4♦.
  link();
  RulesPageForm& page1 = live(program.GameRules2);
  for (int position = 1; position <= 5; ++position) {
    // Positions 1 to 5 give ranks 6 to 10, and suit 2 is diamonds.
    EXPECT_EQ(page1.card(2, position).picture(),
              table->controlsForTests().Deck1(core::cardIndexOf(5 + position, 2)).picture());
  }
  EXPECT_EQ(page1.rowCount(), 3u);
  EXPECT_EQ(page1.lines().front()->y1(), 1680);
  EXPECT_FALSE(page1.style().controlBox);

  // Nobody has navigated to page 4 in this test, so get() is used to make it; live() would throw.
  RulesPageForm& page4 = program.GameRules1c.get();
  // Suits are 1 for clubs, 2 for diamonds and 3 for hearts. The array counts from 0 and the card
  // positions from 1, hence the subtraction below.
  const int expected[5] = {core::cardIndexOf(1, 1), core::cardIndexOf(12, 3), core::cardIndexOf(13, 3),
                           core::cardIndexOf(8, 1), core::cardIndexOf(4, 2)};
  for (int position = 1; position <= 5; ++position) {
    EXPECT_EQ(page4.card(1, position).picture(), table->controlsForTests().Deck1(expected[position - 1]).picture())
        << position;
  }
  EXPECT_EQ(page4.rowCount(), 1u);
  EXPECT_EQ(page4.Avanzar.text(), "Fin");
  EXPECT_EQ(page4.lines().size(), 2u);
  ASSERT_NE(page4.closingLabel(), nullptr);
  // The index of the first character that is not a blank equals the number of leading blanks, so
  // the label must begin with exactly 142.
  EXPECT_EQ(page4.closingLabel()->text().find_first_not_of(' '), 142u);
}

TEST_F(RulesWindows, RowCaptionsKeepTheirRunsOfBlanks) {
  struct Case {
    int page, row;
    std::string caption;
  };
  // Spells out each run by its length, which would be hard to count in a literal. In the first
  // case 14 characters and 83 blanks put "Vence" at index 97.
  const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  const std::vector<Case> cases{
      {1, 1, "Escalera Real:" + blanks(83) + "Vence a todas las escaleras." + blanks(7) + "1 en 650,000."},
      {1, 3, "Poker:" + blanks(96) + "El Poker de ases vence a los demás poker." + blanks(31) + "1 en 4,000."},
      {2, 3, "Escalera Sucia:" + blanks(81) + "Gana quien sume mas puntos." + blanks(5) + "1 en 250."},
      {3, 3, "Un Par:" + blanks(94) + "Gana el par mayor." + blanks(75) + "1 en 2 1/3."},
      {4, 1, "Nada:" + blanks(96) + "Vence quien sume mas puntos."},
  };
  // Ordered by page number, so page 1 is at index 0. Since get() makes a page that does not exist
  // yet, no case depends on navigation.
  platform::FormSlot<RulesPageForm>* pages[] = {&program.GameRules2, &program.GameRules1a, &program.GameRules1b,
                                                &program.GameRules1c};
  for (const Case& c : cases) {
    EXPECT_EQ(pages[c.page - 1]->get().rowLabel(c.row).text(), c.caption) << c.page << "/" << c.row;
  }
}

TEST_F(RulesWindows, PayTableShowsWhatThePayoutPays) {
  ganacias();
  PayTableForm& grid = live(program.Form3);
  EXPECT_EQ(grid.caption(), "Ganancias");
  // One row for each hand and one column for each bet. A cell is the first column times the bet,
  // as in 9 * 4 = 36, except the last: 250 * 5 would be 1250, but the table shows 5000. Leading
  // blanks belong to the text and differ between rows, so they are compared too.
  const std::vector<std::vector<std::string>> expected{
      {"  1", "  2", "  3", "  4", "  5"},        {"  2", "  4", "  6", "  8", "  10"},
      {"  3", "  6", "  9", "  12", "  15"},      {"  4", "  8", "  12", "  16", "  20"},
      {"  6", "  12", "  18", "  24", "  30"},    {"  9", "  18", "  27", "  36", "  45"},
      {"  25", "  50", "  75", " 100", "125"},    {"  50", "100", "150", "200", "250"},
      {"250", "500", "750", "1000", "5000"},
  };
  for (int row = 1; row <= 9; ++row) {
    for (int bet = 1; bet <= 5; ++bet) {
      const platform::Label& amount = grid.amount(row, bet);
      EXPECT_EQ(amount.text(), expected[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(bet - 1)])
          << row << "/" << bet;
      // Matches the text with its blank: " 100" in row 7 is wide, while "100" in row 8 keeps the
      // normal width.
      const bool wide = amount.text() == " 100" || amount.text() == "1000" || amount.text() == "5000";
      EXPECT_EQ(amount.place().width, wide ? 615 : 495) << amount.text();
    }
  }
  // This caption has a run of blanks between its two words, and its head is taller than that of
  // row 1, 495 against 255.
  EXPECT_EQ(grid.rowHead(4).text(), " Escalera           Sucia");
  EXPECT_EQ(grid.rowHead(4).place().height, 495);
  EXPECT_EQ(grid.rowHead(1).place().height, 255);
  // In row 8 the amount sits 120 lower than the top of its head.
  EXPECT_EQ(grid.amount(8, 1).place().top, 4440);
  EXPECT_EQ(grid.rowHead(8).place().top, 4320);
  EXPECT_EQ(grid.lines().size(), 15u);

  grid.Command1.click();
  EXPECT_FALSE(program.Form3.exists());
  EXPECT_EQ(frontName(), "Form1");
}

TEST_F(RulesWindows, PayTableAndRulesCanBeOpenTogether) {
  ganacias();
  reglas();
  link();
  EXPECT_TRUE(program.Form3.visible());
  EXPECT_TRUE(program.GameRules2.visible());
  // The link has hidden the start page and left the pay table alone. Asking for the pay table
  // again must raise this same form over page 1, not make a second one.
  const PayTableForm* grid = program.Form3.peek();
  ganacias();
  EXPECT_EQ(program.Form3.peek(), grid);
  EXPECT_EQ(frontName(), "Form3");
}

}  // namespace
}  // namespace naipera::ui::test
