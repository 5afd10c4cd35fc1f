// What a screen reader finds in the table window, read through Qt's
// accessibility interfaces on the offscreen platform: each card's "Cambiar"
// by its card and its mark, the shown cards by their Spanish names, the
// credit and the hand's description with their values, and nothing that is
// hidden: no hidden slot or field, no replacement card, no gesture counter.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <gtest/gtest.h>

#include "core/cards.h"
#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "qt_table_fixture.h"
#include "ui/about_form.h"
#include "ui/program.h"

namespace naipera {
namespace {

// One element of the accessible tree as an assistive tool reads it.
struct Element {
  QAccessible::Role role;
  QString name;
  QString value;
  QString description;
  bool invisible;
  bool readOnly;
  bool checked;
  int x;
  QObject* object;
};

std::vector<Element> accessibleTree(QWidget* window) {
  std::vector<Element> elements;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child == nullptr) continue;
      elements.push_back({child->role(), child->text(QAccessible::Name), child->text(QAccessible::Value),
                          child->text(QAccessible::Description), bool(child->state().invisible),
                          bool(child->state().readOnly), bool(child->state().checked), child->rect().x(),
                          child->object()});
      walk(child);
    }
  };
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  if (root != nullptr) walk(root);
  return elements;
}

const QRegularExpression& cardPattern() {
  static const QRegularExpression card("(As|[2-9]|10|Jota|Reina|Rey) de (tréboles|diamantes|corazones|picas)");
  return card;
}

bool isCardName(const QString& name) { return cardPattern().match(name).capturedLength() == name.size() && !name.isEmpty(); }

struct QtAccessibility : test::QtTableFixture {
  void SetUp() override {
    ui::TableServices services;
    services.clock = [] { return std::uint64_t{20240501}; };
    open(services);
  }

  std::vector<Element> tree() { return accessibleTree(backend.windowOf(table())); }

  std::vector<QString> shownNames(QAccessible::Role role) {
    std::vector<QString> names;
    for (const auto& e : tree()) {
      if (e.role == role && !e.invisible) names.push_back(e.name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The names of the shown cards from left to right, as the screen reader has them.
  std::vector<QString> shownCardNames() {
    std::vector<Element> cards;
    for (const auto& e : tree()) {
      if (!e.invisible && isCardName(e.name)) cards.push_back(e);
    }
    std::sort(cards.begin(), cards.end(), [](const Element& a, const Element& b) { return a.x < b.x; });
    std::vector<QString> names;
    for (const auto& e : cards) names.push_back(e.name);
    return names;
  }

  // The name of the card whose face position i shows, found from the pictures
  // alone; empty when it shows none.
  QString nameOfShownFace(int i) {
    const platform::Image& slot = table().controlsForTests().Player(i).visible()
                                      ? table().controlsForTests().Player(i)
                                      : table().controlsForTests().Player(i + 5);
    if (!slot.visible()) return {};
    for (int k = 1; k <= 52; ++k) {
      if (slot.picture() && slot.picture() == table().controlsForTests().Deck1(k).picture()) {
        return QString::fromStdString(core::spanishCardName(k));
      }
    }
    return {};
  }

  std::vector<QString> namesOfShownFaces() {
    std::vector<QString> names;
    for (int i = 1; i <= 5; ++i) {
      if (QString name = nameOfShownFace(i); !name.isEmpty()) names.push_back(name);
    }
    return names;
  }

  std::optional<Element> named(const QString& name) {
    for (const auto& e : tree()) {
      if (e.name == name) return e;
    }
    return std::nullopt;
  }

  std::optional<Element> elementOf(const platform::Control& control) {
    QWidget* widget = backend.widgetOf(control);
    for (const auto& e : tree()) {
      if (e.object == widget) return e;
    }
    return std::nullopt;
  }

  // The "Cambiar" button of position i that the player sees.
  std::optional<Element> shownChangeButton(int i) {
    return elementOf(table().controlsForTests().Change(i).visible() ? table().controlsForTests().Change(i)
                                                                    : table().controlsForTests().NewChange(i));
  }

  // Answers the message box that the next call opens.
  void answerNextMessageBox() {
    QTimer::singleShot(0, [] {
      if (auto* box = QApplication::activeModalWidget()) box->close();
    });
  }
};

// What the screen reader finds after each step of a hand: each card's
// "Cambiar" names its card and says whether it is marked, hidden slots and
// fields tell nothing, and no card that is not shown can be read anywhere.
TEST_F(QtAccessibility, EachStepOfAHandShowsTheTruthAndHidesTheRest) {
  struct Step {
    const char* what;
    std::function<void(QtAccessibility&)> act;
    std::set<int> marked;
  };
  const std::vector<Step> steps{
      {"program start", [](QtAccessibility&) {}, {}},
      {"bet and deal",
       [](QtAccessibility& t) {
         t.table().controlsForTests().Bet(1).click();
         t.table().controlsForTests().cmd2.click();
       },
       {}},
      {"mark 2 and 4",
       [](QtAccessibility& t) {
         t.table().controlsForTests().Change(2).click();
         t.table().controlsForTests().Change(4).click();
       },
       {2, 4}},
      {"unmark 4", [](QtAccessibility& t) { t.table().controlsForTests().NewChange(4).click(); }, {2}},
      {"five marks refused",
       [](QtAccessibility& t) {
         for (int i : {1, 3, 4, 5}) t.table().controlsForTests().Change(i).click();
         t.answerNextMessageBox();
         t.table().controlsForTests().cmd3.click();
         // The one-shot reset after the refusal: waited for, as a busy machine may run it late.
         EXPECT_TRUE(QTest::qWaitFor([&t] { return !t.table().timersForTests().Timer1.enabled(); }, 5000));
       },
       {}},
      {"mark 3 after the refusal",
       [](QtAccessibility& t) {
         t.table().controlsForTests().NewChange(3).click(), t.table().controlsForTests().Change(3).click();
       },
       {3}},
      {"draw", [](QtAccessibility& t) { t.table().controlsForTests().cmd3.click(); }, {}},
      {"next hand", [](QtAccessibility& t) { t.table().controlsForTests().cmd1.click(); }, {}},
  };
  QWidget* counter = backend.widgetOf(table().controlsForTests().Easter);
  ASSERT_NE(counter, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*this);
    const auto elements = tree();
    for (int i = 1; i <= 5; ++i) {
      const auto button = shownChangeButton(i);
      ASSERT_TRUE(button) << "position " << i;
      const QString card = nameOfShownFace(i);
      EXPECT_EQ(button->name, card.isEmpty() ? QString("Cambiar") : "Cambiar " + card) << "position " << i;
      EXPECT_EQ(button->checked, step.marked.count(i) == 1) << "position " << i;
    }
    const std::vector<QString> shown = namesOfShownFaces();
    for (const auto& e : elements) {
      // Hidden card slots and fields (ranks, suits, totals, bet) hold the
      // game's secrets; hidden buttons and menus only their captions.
      if (e.invisible && (e.role == QAccessible::Graphic || e.role == QAccessible::EditableText)) {
        EXPECT_TRUE(e.name.isEmpty() && e.value.isEmpty() && e.description.isEmpty())
            << "a hidden element reads \"" << e.name.toStdString() << "\" / \"" << e.value.toStdString() << "\"";
      }
      for (const QString& text : {e.name, e.value, e.description}) {
        auto matches = cardPattern().globalMatch(text);
        while (matches.hasNext()) {
          const QString card = matches.next().captured(0);
          EXPECT_NE(std::find(shown.begin(), shown.end(), card), shown.end())
              << "a card not on show can be read: " << card.toStdString();
        }
      }
      EXPECT_NE(e.object, counter) << "the gesture counter is not for the screen reader";
    }
  }
}

TEST_F(QtAccessibility, ShownCardsAreNamedInSpanishAsPictures) {
  EXPECT_TRUE(shownCardNames().empty()) << "no card before the deal";
  table().controlsForTests().Bet(1).click();
  table().controlsForTests().cmd2.click();
  const std::vector<QString> dealt = namesOfShownFaces();
  ASSERT_EQ(dealt.size(), 5u);
  EXPECT_EQ(shownCardNames(), dealt);
  {
    std::vector<QString> pictures, cards = dealt;
    for (const QString& name : shownNames(QAccessible::Graphic))
      if (!name.isEmpty()) pictures.push_back(name);
    std::sort(pictures.begin(), pictures.end());
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(pictures, cards) << "the shown cards are presented as pictures";
  }

  table().controlsForTests().Change(2).click();
  table().controlsForTests().Change(4).click();
  table().controlsForTests().cmd3.click();
  const std::vector<QString> drawn = namesOfShownFaces();
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_NE(drawn, dealt);
  EXPECT_EQ(shownCardNames(), drawn);
  ASSERT_TRUE(named("Mano"));
  EXPECT_EQ(named("Mano")->value, QString::fromStdString(table().controlsForTests().PlayerHand.text()))
      << "the hand as named";
}

TEST_F(QtAccessibility, CreditAndHandDescriptionReadAsNamedValues) {
  const auto credit = named("Crédito");
  ASSERT_TRUE(credit);
  EXPECT_EQ(credit->role, QAccessible::EditableText);
  EXPECT_EQ(credit->value, "100");
  EXPECT_TRUE(credit->readOnly);
  EXPECT_FALSE(credit->invisible);

  table().controlsForTests().Bet(3).click();
  ASSERT_TRUE(named("Crédito"));
  EXPECT_EQ(named("Crédito")->value, "97");

  table().controlsForTests().PlayerHand.setText("Tienes un trio de:  7's");
  const auto hand = named("Mano");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->value, "Tienes un trio de:  7's");
  EXPECT_TRUE(hand->readOnly);
  EXPECT_FALSE(hand->invisible);
}

// Each card's two buttons are check boxes from the program's start, before
// any card is dealt, so that a screen reader that keeps the kind it first saw
// reads their marks; the mark is their checked state.
TEST_F(QtAccessibility, CardButtonsAreCheckBoxesFromTheStart) {
  auto checkBoxes = [this] {
    for (int i = 1; i <= 5; ++i) {
      for (platform::Button* button :
           {&table().controlsForTests().Change(i), &table().controlsForTests().NewChange(i)}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(backend.widgetOf(*button));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::CheckBox) << button->name();
        EXPECT_TRUE(face->state().checkable) << button->name();
      }
    }
  };
  checkBoxes();
  table().controlsForTests().Bet(1).click();
  table().controlsForTests().cmd2.click();
  checkBoxes();
  QAccessibleInterface* plain =
      QAccessible::queryAccessibleInterface(backend.widgetOf(table().controlsForTests().cmd1));
  EXPECT_EQ(plain->role(), QAccessible::Button) << "a command button stays a button";
  EXPECT_EQ(plain->text(QAccessible::Name), "Aceptar");
}

// A card's "toggle" or "press" through accessibility is a click: the game
// marks the card (the blue "Cambiar" shows), unmarks it, and the draw changes
// the marked card. A disabled button offers no click and takes none.
TEST_F(QtAccessibility, ActionsOnCardButtonsMarkAndDrawAsClicksDo) {
  auto act = [this](platform::Button& button, const QString& action) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(backend.widgetOf(button));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(action);
  };
  const QString toggle = QAccessibleActionInterface::toggleAction();
  const QString press = QAccessibleActionInterface::pressAction();
  {
    QAccessibleInterface* idle =
        QAccessible::queryAccessibleInterface(backend.widgetOf(table().controlsForTests().Change(1)));
    EXPECT_FALSE(idle->actionInterface()->actionNames().contains(press));
    EXPECT_FALSE(idle->actionInterface()->actionNames().contains(toggle));
    act(table().controlsForTests().Change(1), press);
    EXPECT_EQ(table().controlsForTests().Player(1).borderStyle(), 0) << "no card, no mark";
  }
  act(table().controlsForTests().Bet(1), press);
  act(table().controlsForTests().cmd2, press);
  ASSERT_TRUE(table().controlsForTests().cmd3.enabled()) << "dealt";

  act(table().controlsForTests().Change(2), toggle);
  EXPECT_TRUE(table().controlsForTests().NewChange(2).visible());
  EXPECT_EQ(table().controlsForTests().Player(2).borderStyle(), 1);
  EXPECT_TRUE(backend.widgetOf(table().controlsForTests().NewChange(2))->isVisible()) << "the blue \"Cambiar\" shows";
  act(table().controlsForTests().NewChange(2), press);
  EXPECT_FALSE(table().controlsForTests().NewChange(2).visible());
  EXPECT_EQ(table().controlsForTests().Player(2).borderStyle(), 0);
  act(table().controlsForTests().Change(2), press);
  act(table().controlsForTests().Change(4), toggle);
  const auto before = namesOfShownFaces();
  act(table().controlsForTests().cmd3, press);
  const auto after = namesOfShownFaces();
  ASSERT_EQ(after.size(), 5u);
  for (int i : {1, 3, 5}) EXPECT_EQ(after[static_cast<std::size_t>(i - 1)], before[static_cast<std::size_t>(i - 1)]);
  EXPECT_TRUE(table().controlsForTests().Player(7).visible() && table().controlsForTests().Player(9).visible())
      << "cards 2 and 4 were drawn anew";
}

// Every action of every shown, enabled button of the table, other than
// taking the focus, is one click of that button.
TEST_F(QtAccessibility, EveryActionOfEveryButtonIsOneClick) {
  table().controlsForTests().Bet(1).click();
  table().controlsForTests().cmd2.click();
  int buttons = 0;
  for (platform::Control* control : table().controls()) {
    auto* button = dynamic_cast<platform::Button*>(control);
    if (!button || !button->visible() || !button->enabled()) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(backend.widgetOf(*button));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    int clicks = 0;
    const auto game = button->onClick;
    button->onClick = [&clicks] { ++clicks; };
    int actions = 0;
    for (const QString& action : face->actionInterface()->actionNames()) {
      if (action == QAccessibleActionInterface::setFocusAction()) continue;
      face->actionInterface()->doAction(action);
      EXPECT_EQ(clicks, ++actions) << button->name() << " " << action.toStdString();
    }
    EXPECT_GE(actions, 1) << button->name() << " can be pressed";
    button->onClick = game;
    ++buttons;
  }
  EXPECT_GE(buttons, 7) << "the five cards, \"Cambiar\" and \"Salir\" at least";
}

// What the screen reader is told after the draw: "Aceptar", which takes the
// focus, says the cards drawn, the hand and the credit. (What is announced
// with no change of focus, after "Consejo" or a refused fifth mark, goes
// through Qt's bridge and is read where the bridge runs: qt_desktop_test.cpp.)
TEST_F(QtAccessibility, AfterTheDrawAceptarTellsTheOutcome) {
  table().controlsForTests().Bet(1).click();
  table().controlsForTests().cmd2.click();
  table().controlsForTests().menu.Advice.click();
  for (int i = 1; i <= 5; ++i) {
    if (table().controlsForTests().Change(i).visible()) table().controlsForTests().Change(i).click();
  }
  answerNextMessageBox();
  table().controlsForTests().cmd3.click();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !table().timersForTests().Timer1.enabled(); }, 5000));

  table().controlsForTests().NewChange(2).click();  // the blue button left from the refused draw
  table().controlsForTests().Change(2).click();
  table().controlsForTests().NewChange(4).click();
  table().controlsForTests().Change(4).click();
  table().controlsForTests().cmd3.click();
  const auto after = namesOfShownFaces();
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(elementOf(table().controlsForTests().cmd1)->description,
            "Cartas nuevas: " + after[1] + ", " + after[3] + ". " +
                QString::fromStdString(table().controlsForTests().PlayerHand.text()) +
                ". Crédito: " + QString::fromStdString(table().controlsForTests().PlayerMoney.text()));
  EXPECT_TRUE(table().controlsForTests().cmd1.hasFocus());
}

// The about window's three links are links to a screen reader, named by
// their texts, and its "press" follows them as a click does; a label that
// answers no click is no link.
TEST_F(QtAccessibility, TheAboutWindowsLinksAreLinksThatCanBeFollowed) {
  program->Form2.show();
  ui::AboutForm& about = program->Form2.get();
  std::vector<QString> linkNames;
  for (const auto& e : accessibleTree(backend.windowOf(about))) {
    if (e.role == QAccessible::Link) linkNames.push_back(e.name);
  }
  std::vector<QString> expected;
  for (const platform::Label* link : {&about.lblWeb, &about.lblNewWeb, &about.lblMail}) {
    expected.push_back(QString::fromStdString(link->text()));
  }
  std::sort(linkNames.begin(), linkNames.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(linkNames, expected);

  int followed = 0;
  about.lblMail.onClick = [&followed] { ++followed; };
  QAccessibleInterface* mail = QAccessible::queryAccessibleInterface(backend.widgetOf(about.lblMail));
  ASSERT_NE(mail, nullptr);
  ASSERT_NE(mail->actionInterface(), nullptr);
  EXPECT_EQ(mail->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  mail->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(followed, 1);

  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(backend.widgetOf(about.Label1));
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->role(), QAccessible::Link);
}

}  // namespace
}  // namespace naipera
