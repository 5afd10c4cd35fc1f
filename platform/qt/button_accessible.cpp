/*
 * Describes a command button to a screen reader, reading the widget afresh at each call. Whether
 * the button is checkable decides its role, its checked state and whether a toggle action is
 * offered beside the press. Both actions end in the widget's click(), so program code sees the
 * same signal as for a mouse click.
 */
#include "platform/qt/button_accessible.h"

#include "platform/qt/qt_widgets.h"

namespace naipera::platform::qt {

ButtonAccessible::ButtonAccessible(ButtonWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

// The cast holds because the constructor takes nothing but a ButtonWidget.
ButtonWidget* ButtonAccessible::button() const { return static_cast<ButtonWidget*>(widget()); }

QAccessible::Role ButtonAccessible::role() const {
  return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State ButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.pressed = button()->isDown();
  state.defaultButton = button()->isDefault();
  if (button()->isCheckable()) {
    state.checkable = true;
    state.checked = button()->isChecked();
  }
  return state;
}

QString ButtonAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name && button()->accessibleName().isEmpty()) {
    // The caption without its mnemonic mark ("&&" is a plain '&').
    const QString caption = button()->text();
    QString plain;
    // The ++i in the condition steps over a mark, and the character after it is copied as it is:
    // "&Nueva" gives "Nueva", "A && B" gives "A & B", and a single mark at the end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
      plain += caption[i];
    }
    return plain;
  }
  return QAccessibleWidget::text(kind);
}

QStringList ButtonAccessible::actionNames() const {
  QStringList names;
  if (button()->isEnabled()) {
    // A check box is toggled, a button pressed; both are the same click.
    if (button()->isCheckable()) names << toggleAction();
    names << pressAction();
  }
  return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& action) {
  // On a disabled or hidden button both actions end here without effect and do not reach the base
  // class.
  if (action == pressAction() || action == toggleAction()) {
    // The game sees a click, and decides the mark itself.
    if (button()->isEnabled() && button()->isVisible()) button()->click();
    return;
  }
  QAccessibleWidget::doAction(action);
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& action) const {
  if (action == pressAction() || action == toggleAction()) return {QStringLiteral("space")};
  return QAccessibleWidget::keyBindingsForAction(action);
}

}  // namespace naipera::platform::qt
