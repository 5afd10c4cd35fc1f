// The trainer through real Qt widgets: the menu entries behind their
// separator, F3 on a dealt hand, and the statistics window's charts as a
// screen reader finds them.

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/strategy_card.h"
#include "qt_table_fixture.h"

namespace naipera {
namespace {

// Each test opens its own table, then looks up menu entries by object name, so a change of the
// visible wording does not break the lookup. item() reads through helpMenu() without checking it,
// so a Help menu must exist before item() is called.
struct QtTrainer : test::QtTableFixture {
  void SetUp() override { open(ui::TableServices{}); }

  QMenu* helpMenu() {
    auto* main = dynamic_cast<QMainWindow*>(window());
    if (!main) return nullptr;
    for (QAction* action : main->menuBar()->actions()) {
      if (action->menu() && action->menu()->objectName() == "Help") return action->menu();
    }
    return nullptr;
  }
  QAction* item(const QString& name) {
    for (QAction* action : helpMenu()->actions()) {
      if (action->objectName() == name) return action;
    }
    return nullptr;
  }
};

TEST_F(QtTrainer, HelpMenuEndsWithTheTrainerBehindASeparator) {
  ASSERT_NE(helpMenu(), nullptr);
  QStringList entries;
  // Separators become "-" and the & of keyboard mnemonics is dropped, so one list comparison
  // checks the wording, the order and where the separator stands.
  for (QAction* action : helpMenu()->actions()) entries << (action->isSeparator() ? QString("-") : QString(action->text()).remove('&'));
  EXPECT_EQ(entries, (QStringList{"Reglas", "Ganacias", "Agradecimientos", "Acerca de", "-", "Consejo",
                                  "Avisar de errores", "Estadísticas", "Estrategia", "Análisis"}));
  EXPECT_EQ(item("Advice")->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_FALSE(item("Advice")->isEnabled());
  EXPECT_TRUE(item("WarnMistakes")->isCheckable());
  EXPECT_FALSE(item("WarnMistakes")->isChecked());
  // Triggering the Qt action must change both sides: the action's own check mark and the checked
  // state of the program's menu control.
  item("WarnMistakes")->trigger();
  EXPECT_TRUE(item("WarnMistakes")->isChecked());
  EXPECT_TRUE(table().controlsForTests().menu.WarnMistakes.checked());
}

TEST_F(QtTrainer, F3MarksTheBestCardsOfADealtHand) {
  auto& t = table();
  t.controlsForTests().Bet(5).click();
  // Ace, king, queen and jack of spades and the two of hearts.
  const int cards[] = {40, 52, 51, 50, 28, 2, 3, 4, 5, 6};
  // The deck order is filled from index 1, so cards[0] lands in order[1]. The first five are the
  // hand. A card number is 13 times the suit's place plus the rank: 40 = 3*13+1 is the ace of
  // spades, 28 = 2*13+2 the two of hearts. This has to come before cmd2, which deals.
  for (int p = 0; p < 10; ++p) t.deck().order[static_cast<std::size_t>(p + 1)] = cards[p];
  t.controlsForTests().cmd2.click();
  EXPECT_TRUE(item("Advice")->isEnabled());
  // Qt delivers a window shortcut only while its window is active, so without this the F3 key
  // press could go unheard.
  window()->activateWindow();
  QTest::keyClick(window(), Qt::Key_F3);
  // Four spades to a royal flush are the cards to keep: positions 1 to 4 show border 0, and the
  // two at position 5 shows 1.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(t.controlsForTests().Player(i).borderStyle(), i == 5 ? 1 : 0) << "position " << i;
  // The draw settles the hand, so there is nothing left to advise on.
  t.controlsForTests().cmd3.click();
  EXPECT_FALSE(item("Advice")->isEnabled());
}

TEST_F(QtTrainer, StatisticsChartsTellTheirFiguresToAScreenReader) {
  table().controlsForTests().menu.Statistics.click();
  QWidget* stats = backend.windowOf(program->frmStats.get());
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->windowTitle(), "Estadísticas");
  QWidget* outcomes = nullptr;
  QWidget* credit = nullptr;
  for (auto* w : stats->findChildren<QWidget*>()) {
    if (w->accessibleName() == "Resultados") outcomes = w;
    if (w->accessibleName() == "Crédito mano a mano") credit = w;
  }
  ASSERT_NE(outcomes, nullptr);
  ASSERT_NE(credit, nullptr);
  EXPECT_EQ(outcomes->focusPolicy(), Qt::StrongFocus) << "the keyboard reaches the chart";
  // No hand has been played, so dashes stand where the figures would be. Only the start of the
  // description is compared.
  EXPECT_TRUE(outcomes->accessibleDescription().startsWith("Nada: — salieron, — espera el mejor juego"))
      << outcomes->accessibleDescription().toStdString();
  EXPECT_EQ(credit->accessibleDescription(), "0 manos; de 100 a 100; al final 100");
}

TEST_F(QtTrainer, StrategyLinesAreATableWhoseSelectedRowIsTheMarkedLine) {
  auto& t = table();
  t.controlsForTests().Bet(1).click();
  // A pair of jacks beside three to a royal flush: the pair, at bet 1.
  const int cards[] = {52, 51, 50, 37, 15, 2, 3, 4, 5, 6};
  for (int p = 0; p < 10; ++p) t.deck().order[static_cast<std::size_t>(p + 1)] = cards[p];
  t.controlsForTests().cmd2.click();
  // Opened after the deal and before the draw, so there is a dealt hand whose line can be marked.
  item("Strategy")->trigger();
  QWidget* strategy = backend.windowOf(program->frmStrategy.get());
  ASSERT_NE(strategy, nullptr);
  EXPECT_EQ(strategy->windowTitle(), "Estrategia");
  auto* view = dynamic_cast<QAbstractItemView*>(backend.widgetOf(program->frmStrategy.get().lstLines));
  ASSERT_NE(view, nullptr);
  // Masked because a focus policy is a set of bits: StrongFocus, for one, holds TabFocus and
  // ClickFocus together.
  EXPECT_EQ(view->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << "the keyboard reaches the list";
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->tableInterface(), nullptr);
  EXPECT_EQ(face->role(), QAccessible::Table);
  EXPECT_EQ(face->text(QAccessible::Name), "Tabla de estrategia");
  const core::StrategyCard& card = core::strategyCardForBet(1);
  const auto at = std::find(card.lines.begin(), card.lines.end(), *core::patternIdOf("HP"));
  ASSERT_NE(at, card.lines.end());
  // Row 0 is the title row, so the card line at index 0 is table row 1; the same number is spoken
  // in the cell's name below.
  const int line = static_cast<int>(at - card.lines.begin()) + 1;
  EXPECT_EQ(face->tableInterface()->rowCount(), static_cast<int>(card.lines.size()) + 1);
  EXPECT_EQ(face->tableInterface()->selectedRows(), QList<int>{line}) << "the title row, then the lines";
  QAccessibleInterface* cell = face->tableInterface()->cellAt(line, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name),
            QString("Línea %1: Par de jotas o más; marcada: la línea de la mano servida").arg(line));
}

}  // namespace
}  // namespace naipera
