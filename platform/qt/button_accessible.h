#pragma once
// What a screen reader finds of a command button: its name, its role (a check
// box for one that stands for an on/off choice, with that choice as its
// checked state) and actions that do just what a click does.

#include <QAccessibleWidget>

namespace naipera::platform::qt {

class ButtonWidget;

class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(ButtonWidget* button);

  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

 private:
  ButtonWidget* button() const;
};

}  // namespace naipera::platform::qt
