// What a screen reader finds in the table window, read through Qt's
// accessibility interfaces on the offscreen platform: the buttons by their
// captions, the shown cards by their Spanish names, the credit and the hand's
// description with their values, and nothing hidden reported as shown.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "core/cards.h"
#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "qt_table_fixture.h"
#include "ui/program.h"

namespace naipera {
namespace {

// One element of the accessible tree as an assistive tool reads it.
struct Element {
  QAccessible::Role role;
  QString name;
  QString value;
  bool invisible;
  bool readOnly;
  int x;
};

std::vector<Element> accessibleTree(QWidget* window) {
  std::vector<Element> elements;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child == nullptr) continue;
      elements.push_back({child->role(), child->text(QAccessible::Name), child->text(QAccessible::Value),
                          bool(child->state().invisible), bool(child->state().readOnly), child->rect().x()});
      walk(child);
    }
  };
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  if (root != nullptr) walk(root);
  return elements;
}

bool isCardName(const QString& name) {
  static const QRegularExpression card("^(As|[2-9]|10|Jota|Reina|Rey) de (tréboles|diamantes|corazones|picas)$");
  return card.match(name).hasMatch();
}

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

  // The names of the cards whose faces the five positions show, found from
  // the pictures alone.
  std::vector<QString> namesOfShownFaces() {
    std::vector<QString> names;
    for (int i = 1; i <= 5; ++i) {
      const platform::Image& slot = table().Player(i).visible() ? table().Player(i) : table().Player(i + 5);
      for (int k = 1; k <= 52; ++k) {
        if (slot.picture() && slot.picture() == table().Deck1(k).picture()) {
          names.push_back(QString::fromStdString(core::spanishCardName(k)));
        }
      }
    }
    return names;
  }

  std::optional<Element> named(const QString& name) {
    for (const auto& e : tree()) {
      if (e.name == name) return e;
    }
    return std::nullopt;
  }
};

TEST_F(QtAccessibility, ButtonsAreNamedByTheirCaptionsAndHiddenOnesAreNotShown) {
  const std::vector<QString> atStart = {"1", "2", "3", "4", "5", "Aceptar", "Cambiar", "Cambiar", "Cambiar",
                                        "Cambiar", "Cambiar", "Cambiar", "Repartir", "Salir"};
  EXPECT_EQ(shownNames(QAccessible::PushButton), atStart);

  table().Bet(1).click();
  table().cmd2.click();
  // A marked card swaps its button for the blue one of the same caption: still
  // six "Cambiar" buttons to be seen, not seven.
  table().Change(2).click();
  EXPECT_FALSE(table().Change(2).visible());
  EXPECT_EQ(shownNames(QAccessible::PushButton), atStart);
}

TEST_F(QtAccessibility, ShownCardsAreNamedInSpanishAndReplacedOnesAreHidden) {
  EXPECT_TRUE(shownCardNames().empty()) << "no card before the deal";
  table().Bet(1).click();
  table().cmd2.click();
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

  table().Change(2).click();
  table().Change(4).click();
  table().cmd3.click();
  const std::vector<QString> drawn = namesOfShownFaces();
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_NE(drawn, dealt);
  EXPECT_EQ(shownCardNames(), drawn);
  int hiddenCards = 0;
  for (const auto& e : tree()) hiddenCards += e.invisible && isCardName(e.name);
  EXPECT_GE(hiddenCards, 2) << "the two changed cards keep their slots, hidden";
  ASSERT_TRUE(named("Mano"));
  EXPECT_EQ(named("Mano")->value, QString::fromStdString(table().PlayerHand.text())) << "the hand as named";
}

TEST_F(QtAccessibility, CreditAndHandDescriptionReadAsNamedValues) {
  const auto credit = named("Crédito");
  ASSERT_TRUE(credit);
  EXPECT_EQ(credit->role, QAccessible::EditableText);
  EXPECT_EQ(credit->value, "100");
  EXPECT_TRUE(credit->readOnly);
  EXPECT_FALSE(credit->invisible);

  table().Bet(3).click();
  ASSERT_TRUE(named("Crédito"));
  EXPECT_EQ(named("Crédito")->value, "97");

  table().PlayerHand.setText("Tienes un trio de:  7's");
  const auto hand = named("Mano");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->value, "Tienes un trio de:  7's");
  EXPECT_TRUE(hand->readOnly);
  EXPECT_FALSE(hand->invisible);
}

}  // namespace
}  // namespace naipera
