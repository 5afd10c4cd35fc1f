#include "platform/qt/qt_backend.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/caption_layout.h"
#include "platform/form.h"
#include "platform/qt/accessibility_sieve.h"
#include "platform/qt/announcer.h"
#include "platform/qt/atspi_text_requests.h"
#include "platform/qt/button_accessible.h"
#include "platform/qt/field_accessible.h"
#include "platform/qt/qt_charts.h"
#include "platform/qt/qt_list.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/desktop_hints.h"
#include "platform/qt/qt_widgets.h"

namespace naipera::platform::qt {

int pixels(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

namespace {

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

// Dark faces take a white caption, light ones a black caption.
bool isDark(Color c) { return 299 * c.r + 587 * c.g + 114 * c.b < 140000; }

QFont toQFont(const Font& f) {
  QFont font(QString::fromStdString(f.family));
  font.setPointSizeF(f.points);
  font.setBold(f.bold);
  font.setUnderline(f.underline);
  return font;
}

// The top-level window of a form: the close box asks the model, which
// decides whether and how the window goes.
class FormWindow : public QMainWindow {
 public:
  explicit FormWindow(Form& form) : form_(form) {}
  bool closingAllowed = false;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (closingAllowed) {
      event->accept();
      return;
    }
    event->ignore();
    form_.requestClose();
  }

  // Enter and Escape that the control in focus left alone press the
  // window's default and cancel buttons.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (isPressKey(*event) && !event->isAutoRepeat()) {
      const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
      if ((enter && form_.pressEnter()) || (key == Qt::Key_Escape && form_.pressEscape())) {
        event->accept();
        return;
      }
    }
    QMainWindow::keyPressEvent(event);
  }

  void changeEvent(QEvent* event) override {
    // A window of fixed size is never maximised. Window managers on X11 and
    // compositors that decorate windows themselves offer no maximise for it;
    // the decorations that Qt draws itself on Wayland have the button on
    // every window, and there the window goes straight back to its size.
    if (event->type() == QEvent::WindowStateChange && isMaximized() && minimumSize() == maximumSize()) {
      setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    QMainWindow::changeEvent(event);
  }

 private:
  Form& form_;
};

// Pictures are presented to screen readers as graphics with their names.
class ImageAccessible : public QAccessibleWidget {
 public:
  explicit ImageAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
};

// A label that answers clicks is presented as a link, named by its text, that
// the screen reader can follow.
class LinkAccessible : public QAccessibleWidget {
 public:
  explicit LinkAccessible(LabelWidget* label) : QAccessibleWidget(label, QAccessible::Link), label_(label) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && label_->accessibleName().isEmpty()) return label_->text();
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) label_->follow();
  }

 private:
  LabelWidget* label_;
};

// A concealed control is not there for a screen reader.
constexpr const char* kConcealed = "naiperaConcealed";

bool isConcealed(const QWidget* widget) { return widget->property(kConcealed).toBool(); }

class ConcealedAccessible : public QAccessibleWidget {
 public:
  explicit ConcealedAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }
};

// The client area of a window lists its controls without the concealed ones.
class ClientAccessible : public QAccessibleWidget {
 public:
  explicit ClientAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}
  int childCount() const override { return static_cast<int>(children().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto list = children();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(list[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto list = children();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (child && child->object() == list[i]) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::vector<QWidget*> children() const {
    std::vector<QWidget*> list;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child && !child->isWindow() && !isConcealed(child)) list.push_back(child);
    }
    return list;
  }
};

constexpr const char* kClientName = "naiperaClient";

QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (isConcealed(widget)) return new ConcealedAccessible(widget);
  if (widget->objectName() == QLatin1String(kClientName)) return new ClientAccessible(widget);
  if (QAccessibleInterface* announcements = announcementAccessible(widget)) return announcements;
  if (auto* image = dynamic_cast<ImageWidget*>(object)) return new ImageAccessible(image);
  if (auto* label = dynamic_cast<LabelWidget*>(object); label && label->isLink()) return new LinkAccessible(label);
  if (auto* button = dynamic_cast<ButtonWidget*>(object)) return new ButtonAccessible(button);
  if (auto* field = dynamic_cast<TextFieldWidget*>(object)) return new FieldAccessible(field);
  return nullptr;
}

// A menu caption with its mnemonic letter marked for Qt: the item's own
// letter, or else the first letter of the caption that no earlier entry of
// the same menu took, so that entries added later open by a letter too. Any
// '&' of the caption itself is doubled.
QString menuText(const MenuItem& item, QString& taken) {
  const QString caption = qs(item.caption());
  int at = -1;
  if (item.mnemonic() != 0) {
    at = caption.indexOf(QLatin1Char(item.mnemonic()), 0, Qt::CaseInsensitive);
  } else {
    for (int i = 0; i < caption.size() && at < 0; ++i) {
      if (caption[i].isLetter() && !taken.contains(caption[i].toLower())) at = i;
    }
  }
  QString text;
  for (int i = 0; i < caption.size(); ++i) {
    if (i == at) text += QLatin1Char('&');
    text += caption[i] == QLatin1Char('&') ? QStringLiteral("&&") : QString(caption[i]);
  }
  if (at >= 0) taken += caption[at].toLower();
  return text;
}

QKeySequence keySequence(Shortcut shortcut) {
  switch (shortcut) {
    case Shortcut::F1: return QKeySequence(Qt::Key_F1);
    case Shortcut::F2: return QKeySequence(Qt::Key_F2);
    case Shortcut::F3: return QKeySequence(Qt::Key_F3);
    case Shortcut::CtrlQ: return QKeySequence(Qt::CTRL | Qt::Key_Q);
    case Shortcut::CtrlX: return QKeySequence(Qt::CTRL | Qt::Key_X);
    case Shortcut::None: break;
  }
  return {};
}

// Text that stays readable on a fixed background whatever the desktop's
// palette: black on light colours, white on dark ones.
QColor textOn(Color back) { return isDark(back) ? Qt::white : Qt::black; }

}  // namespace

class QtFormView : public FormView {
 public:
  QtFormView(QtBackend& backend, Form& form) : backend_(backend), form_(form) {
    window_ = new FormWindow(form);
    window_->setObjectName(qs(form.name()));
    applyStyle();
    auto* client = new QWidget(window_);
    client->setObjectName(QLatin1String(kClientName));
    client->setFixedSize(pixels(form.clientWidth()), pixels(form.clientHeight()));
    client->setAutoFillBackground(true);
    // The window's colour is fixed, so the text drawn on it is fixed too: a
    // dark desktop palette would otherwise put light text on the light blue.
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, toQColor(form.backColor()));
    palette.setColor(QPalette::WindowText, textOn(form.backColor()));
    client->setPalette(palette);
    window_->setCentralWidget(client);
    announcer_ = std::make_unique<Announcer>(client);
    buildMenus();
    buildControls(client);
    formChanged();
    window_->adjustSize();
    if (form.style().border != BorderStyle::Sizable) window_->setFixedSize(window_->sizeHint());
    backend_.views_.insert(this);
  }

  ~QtFormView() override {
    backend_.views_.erase(this);
    // The form's controls are gone already; the lists read theirs no more.
    for (const auto& [control, widget] : widgets_) {
      if (auto* list = dynamic_cast<ListWidget*>(widget)) list->detach();
    }
    window_->closingAllowed = true;
    window_->hide();
    // The view may go while one of its own widgets is handling an event.
    window_->deleteLater();
  }

  void setVisible(bool visible) override {
    if (visible) {
      if (form_.style().centred && !placed_) centre();
      if (form_.style().showInTaskbar) {
        // The first window with a taskbar entry owns those without one.
        if (!backend_.mainWindow_) backend_.mainWindow_ = window_;
      } else {
        backend_.attachToMainWindow(*window_);
        keepOutOfTaskbar(*window_);
      }
      {
        WindowShowing showing(window_);
        window_->show();
      }
      setExactTitle(*window_, qs(form_.caption()));
      window_->raise();
      window_->activateWindow();
    } else {
      window_->hide();
    }
  }

  void bringToFront() override {
    // Some windows are shown again every 100 ms while they stay in front.
    if (window_->isActiveWindow()) return;
    window_->raise();
    window_->activateWindow();
  }

  void formChanged() override {
    setExactTitle(*window_, qs(form_.caption()));
    if (window_->accessibleName() != qs(form_.accessibleName())) window_->setAccessibleName(qs(form_.accessibleName()));
    if (form_.icon()) window_->setWindowIcon(QIcon(backend_.pixmap(form_.icon())));
  }

  void controlChanged(Control& control, Property property) override {
    auto it = widgets_.find(&control);
    if (it == widgets_.end()) return;
    apply(control, it->second, property);
  }

  void menuChanged(MenuItem& item) override {
    auto it = actions_.find(&item);
    if (it == actions_.end()) return;
    it->second->setCheckable(item.checkable());
    it->second->setChecked(item.checked());
    it->second->setEnabled(item.enabled());
  }

  void announce(const std::string& text) override {
    announcer_->announce(qs(text));
  }

  void focusChanged(Control& control) override {
    auto it = widgets_.find(&control);
    if (it != widgets_.end()) it->second->setFocus(Qt::OtherFocusReason);
  }

  QWidget* window() const { return window_; }
  const Form& form() const { return form_; }

  QWidget* widgetOf(const Control& control) const {
    auto it = widgets_.find(const_cast<Control*>(&control));
    return it == widgets_.end() ? nullptr : it->second;
  }

  // The control that a widget of this window stands for, if any.
  Control* controlOf(const QWidget* widget) const {
    if (auto* button = dynamic_cast<const ButtonWidget*>(widget)) return &button->face();
    for (const auto& [control, w] : widgets_) {
      if (w == widget) return control;
    }
    return nullptr;
  }

  // Qt moved the focus, by Tab, a click, or because the focused control was
  // hidden or disabled: the model follows.
  void focusMovedTo(QWidget* widget) {
    if (Control* control = controlOf(widget)) form_.focusChangedByUser(*control);
  }

 private:
  void applyStyle() {
    const FormStyle& style = form_.style();
    Qt::WindowFlags flags = Qt::Window;
    if (style.border == BorderStyle::None) {
      flags |= Qt::FramelessWindowHint;
    } else {
      flags |= Qt::CustomizeWindowHint;
      // A window with neither caption nor control box has a border but no title bar.
      if (style.controlBox || !form_.caption().empty()) flags |= Qt::WindowTitleHint;
      if (style.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style.minButton) flags |= Qt::WindowMinimizeButtonHint;
        if (style.maxButton) flags |= Qt::WindowMaximizeButtonHint;
      }
    }
    window_->setWindowFlags(windowFlagsFor(flags, QGuiApplication::platformName()));
  }

  void centre() {
    placed_ = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window_->adjustSize();
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
  }

  void buildMenus() {
    if (form_.menus().empty()) return;
    QMenuBar* bar = window_->menuBar();
    QString menuLetters;
    for (const auto& menu : form_.menus()) {
      QMenu* qmenu = bar->addMenu(menuText(*menu, menuLetters));
      qmenu->setObjectName(qs(menu->name()));
      QString itemLetters;
      for (const auto& item : menu->items()) {
        if (item->separator()) {
          qmenu->addSeparator();
          continue;
        }
        QAction* action = qmenu->addAction(menuText(*item, itemLetters));
        action->setObjectName(qs(item->name()));
        action->setCheckable(item->checkable());
        action->setChecked(item->checked());
        action->setEnabled(item->enabled());
        QList<QKeySequence> keys;
        for (Shortcut shortcut : item->shortcuts()) keys.append(keySequence(shortcut));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        MenuItem* model = item.get();
        std::weak_ptr<bool> alive = alive_;
        QObject::connect(action, &QAction::triggered, action, [model, action, alive] {
          model->click();
          // The entry may have closed its window, and gone with it.
          if (alive.expired()) return;
          // The model owns the check mark; Qt's own toggle is undone.
          action->setCheckable(model->checkable());
          action->setChecked(model->checked());
        });
        actions_[model] = action;
      }
    }
  }

  void buildControls(QWidget* client) {
    building_ = true;
    std::vector<Control*> ordered = form_.controls();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](Control* a, Control* b) { return static_cast<int>(a->layer()) < static_cast<int>(b->layer()); });
    for (Control* control : ordered) {
      if (auto* button = dynamic_cast<Button*>(control); button && button->pair() && widgets_.count(button->pair())) {
        // The second of a pair shares the first one's widget.
        auto* shared = static_cast<ButtonWidget*>(widgets_[button->pair()]);
        widgets_[control] = shared;
        if (button->visible()) showFace(*button, shared);
        continue;
      }
      QWidget* widget = create(*control, client);
      widgets_[control] = widget;
      for (Property p : {Property::Place, Property::Text, Property::Font, Property::Colors, Property::Enabled,
                         Property::ToolTip, Property::Concealed, Property::Checked, Property::Visible}) {
        apply(*control, widget, p);
      }
      widget->raise();
    }
    building_ = false;
  }

  QWidget* create(Control& control, QWidget* parent) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
      auto* w = new ButtonWidget(parent, *button);
      // Drawn as the default button, and told to screen readers as one.
      w->setDefault(button == form_.defaultButton() || (button->pair() && button->pair() == form_.defaultButton()));
      return w;
    }
    if (auto* field = dynamic_cast<TextField*>(&control)) {
      auto* w = new TextFieldWidget(parent, *field);
      w->setReadOnly(field->locked());
      w->setFrame(field->border());
      return w;
    }
    if (auto* label = dynamic_cast<Label*>(&control)) {
      auto* w = new LabelWidget(parent, *label);
      w->setWordWrap(true);
      w->setAlignment(label->alignment() == Alignment::Center  ? Qt::AlignHCenter | Qt::AlignTop
                      : label->alignment() == Alignment::Right ? Qt::AlignRight | Qt::AlignTop
                                                               : Qt::AlignLeft | Qt::AlignTop);
      if (label->mousePointer()) {
        const auto [x, y] = backend_.cursorHotspot(label->mousePointer()->resource);
        w->setCursor(QCursor(backend_.pixmap(label->mousePointer()), x, y));
      }
      return w;
    }
    if (auto* image = dynamic_cast<Image*>(&control)) return new ImageWidget(parent, *image, backend_);
    if (auto* line = dynamic_cast<Line*>(&control)) return new LineWidget(parent, *line);
    if (auto* bars = dynamic_cast<BarChart*>(&control)) return new BarChartWidget(parent, *bars);
    if (auto* curve = dynamic_cast<LineChart*>(&control)) return new LineChartWidget(parent, *curve);
    if (auto* list = dynamic_cast<ListView*>(&control)) return new ListWidget(parent, *list);
    return new QWidget(parent);
  }

  // The shown one of two paired buttons gives their widget all it shows.
  void showFace(Button& button, ButtonWidget* widget) {
    widget->setFace(button);
    for (Property p : {Property::Place, Property::Text, Property::Font, Property::Colors, Property::Enabled,
                       Property::ToolTip, Property::Checked, Property::AccessibleName,
                       Property::AccessibleDescription}) {
      apply(button, widget, p);
    }
    widget->setVisible(true);
  }

  // A paired button changed: its widget follows the one shown. When both are
  // hidden for a moment, as while one takes the other's place, the widget
  // stays until the handler has run, so that the focus does not leave it.
  // Returns false when the change is the hidden one's, which shows nothing.
  bool followPair(Button& button, ButtonWidget* widget, Property property) {
    if (property == Property::Visible) {
      if (button.visible()) {
        showFace(button, widget);
      } else if (button.pair()->visible()) {
        showFace(*button.pair(), widget);
      } else {
        // The view, and the buttons with it, may be gone by then.
        Button* first = &button;
        std::weak_ptr<bool> alive = alive_;
        QTimer::singleShot(0, widget, [widget, first, alive] {
          if (!alive.expired() && !first->visible() && !first->pair()->visible()) widget->setVisible(false);
        });
      }
      return false;
    }
    return &widget->face() == &button;
  }

  // The focused widget is to be hidden or disabled. Qt would pass the focus
  // on at once, and the game usually gives it to another control a moment
  // later in the same step: a screen reader would hear of a control on the
  // way. The widget follows the model once the step is over instead, when
  // the focus has gone where the game put it. Returns false when the widget
  // has no focus to leave and can follow now.
  bool leavesFocus(Control& control, QWidget* widget) {
    if (building_ || !widget->hasFocus()) return false;
    std::weak_ptr<bool> alive = alive_;
    Control* model = &control;
    QTimer::singleShot(0, widget, [widget, model, alive] {
      if (alive.expired()) return;
      // A paired button's widget follows the button it shows by then.
      const auto* shared = dynamic_cast<ButtonWidget*>(widget);
      const Control& now = shared ? shared->face() : *model;
      widget->setEnabled(now.enabled());
      const auto* button = dynamic_cast<const Button*>(&now);
      if (!now.visible() && !(button && button->pair() && button->pair()->visible())) widget->setVisible(false);
    });
    return true;
  }

  void apply(Control& control, QWidget* widget, Property property) {
    if (auto* button = dynamic_cast<Button*>(&control); button && button->pair()) {
      auto* shared = static_cast<ButtonWidget*>(widget);
      if (!building_ && !followPair(*button, shared, property)) return;
    }
    auto* text = dynamic_cast<TextControl*>(&control);
    switch (property) {
      case Property::Visible: {
        // A hidden control tells a screen reader nothing: no name, no text.
        // Named while still hidden, a control shows with its name, and a
        // screen reader hears of it once.
        const bool nameFirst = control.visible();
        if (nameFirst) {
          apply(control, widget, Property::AccessibleName);
          apply(control, widget, Property::AccessibleDescription);
        }
        if (control.visible() || !leavesFocus(control, widget)) widget->setVisible(control.visible());
        if (!nameFirst) {
          apply(control, widget, Property::AccessibleName);
          apply(control, widget, Property::AccessibleDescription);
        }
        apply(control, widget, Property::Text);
        break;
      }
      case Property::Enabled:
        if (control.enabled() || !leavesFocus(control, widget)) widget->setEnabled(control.enabled());
        break;
      case Property::ToolTip: widget->setToolTip(qs(control.toolTip())); break;
      case Property::AccessibleName: {
        // Qt tells the screen reader of every call, even one that changes nothing.
        const QString name = control.visible() ? qs(control.accessibleName()) : QString();
        if (widget->accessibleName() != name) widget->setAccessibleName(name);
        break;
      }
      case Property::AccessibleDescription: {
        const QString description = control.visible() ? qs(control.accessibleDescription()) : QString();
        if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
        break;
      }
      case Property::Concealed:
        widget->setProperty(kConcealed, control.concealed());
        // Out of the Tab order, yet the program can still give it the focus.
        if (control.concealed()) widget->setFocusPolicy(Qt::ClickFocus);
        break;
      case Property::Place:
        if (auto* image = dynamic_cast<ImageWidget*>(widget)) {
          image->refresh();
        } else if (!dynamic_cast<Line*>(&control)) {
          const Rect& r = control.place();
          widget->setGeometry(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
        }
        break;
      case Property::Text:
        if (!text) break;
        if (auto* b = dynamic_cast<QPushButton*>(widget)) b->setText(qs(text->text()));
        if (auto* l = dynamic_cast<QLabel*>(widget)) l->setText(qs(wrappedCaption(text->text())));
        if (auto* e = dynamic_cast<QLineEdit*>(widget)) {
          // A hidden field keeps its text in the model only.
          const QString shown = control.visible() ? qs(text->text()) : QString();
          if (e->text() != shown) e->setText(shown);
        }
        break;
      case Property::Font:
        if (text) widget->setFont(toQFont(text->font()));
        break;
      case Property::Colors:
        if (text) applyColors(*text, widget);
        break;
      case Property::Picture:
      case Property::Border:
        if (auto* image = dynamic_cast<ImageWidget*>(widget)) image->refresh();
        break;
      case Property::Checked:
        if (auto* button = dynamic_cast<Button*>(&control)) {
          auto* b = static_cast<QPushButton*>(widget);
          b->setCheckable(button->toggleState().has_value());
          b->setChecked(button->toggleState().value_or(false));
        }
        break;
      case Property::Data:
        if (auto* bars = dynamic_cast<BarChartWidget*>(widget)) bars->refresh();
        if (auto* curve = dynamic_cast<LineChartWidget*>(widget)) curve->refresh();
        if (auto* list = dynamic_cast<ListWidget*>(widget)) list->refreshData();
        break;
      case Property::Selection:
        if (auto* list = dynamic_cast<ListWidget*>(widget)) list->refreshSelection();
        break;
    }
  }

  void applyColors(TextControl& control, QWidget* widget) {
    const bool isButton = dynamic_cast<QPushButton*>(widget) != nullptr;
    // A button's colours start from the desktop's each time: the widget of a
    // pair may have worn the other button's colours before.
    QPalette palette = isButton ? QApplication::palette(widget) : widget->palette();
    if (isButton && !control.backColor() && !widget->styleSheet().isEmpty()) widget->setStyleSheet(QString());
    const bool isLabel = dynamic_cast<QLabel*>(widget) != nullptr;
    if (control.backColor()) {
      const QColor back = toQColor(*control.backColor());
      palette.setColor(isButton ? QPalette::Button : isLabel ? QPalette::Window : QPalette::Base, back);
      if (isButton) {
        // A coloured face needs a light caption to stay readable.
        palette.setColor(QPalette::ButtonText, isDark(*control.backColor()) ? Qt::white : Qt::black);
      }
    }
    if (control.foreColor()) {
      palette.setColor(isLabel ? QPalette::WindowText : QPalette::Text, toQColor(*control.foreColor()));
    }
    widget->setPalette(palette);
    if (isButton && control.backColor()) {
      // Styles paint button faces with gradients of their own; a face of a
      // given colour needs a style sheet to show that very colour.
      const Color c = *control.backColor();
      const QColor back = toQColor(c);
      widget->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(%1,%2,%3); color: %4;"
                                           " border: 1px solid black; border-radius: 2px; }"
                                           "QPushButton:pressed { background-color: rgb(%5,%6,%7); }")
                                .arg(int{c.r}).arg(int{c.g}).arg(int{c.b})
                                .arg(isDark(c) ? "white" : "black")
                                .arg(back.darker(130).red()).arg(back.darker(130).green()).arg(back.darker(130).blue()));
    }
    if (auto* label = dynamic_cast<Label*>(&control)) {
      // A label in the window's own colour is left unfilled: it looks the
      // same and leaves the lines beneath it to be seen.
      const bool ownColour = control.backColor() && *control.backColor() == form_.backColor();
      widget->setAutoFillBackground(!label->transparent() && control.backColor().has_value() && !ownColour);
      // Text on a fixed colour gets a fixed colour of its own.
      if (control.backColor() && !control.foreColor()) {
        palette.setColor(QPalette::WindowText, textOn(*control.backColor()));
        widget->setPalette(palette);
      }
    }
  }

  QtBackend& backend_;
  Form& form_;
  FormWindow* window_;
  std::unique_ptr<Announcer> announcer_;
  bool placed_ = false;
  bool building_ = false;
  // Expires with the view; handlers check it after calling into the model.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<Control*, QWidget*> widgets_;
  std::map<MenuItem*, QAction*> actions_;
};

QtBackend::QtBackend(PixmapLoader loader) : loader_(std::move(loader)) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(accessibleControl);
    sieveAccessibilityEvents();
    answerTextRequestsOnBus();
    return true;
  }();
  (void)factoryInstalled;
  if (auto* gui = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QObject::connect(gui, &QApplication::focusChanged, &wake_, [this](QWidget*, QWidget* now) {
      if (!now) return;
      for (QtFormView* view : views_) {
        if (view->window() == now->window()) view->focusMovedTo(now);
      }
    });
  }
  clock_.start();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake_, &QTimer::timeout, [this] {
    if (app_) app_->fireDueTimers();
  });
}

QtBackend::~QtBackend() = default;

std::unique_ptr<FormView> QtBackend::createView(Form& form) { return std::make_unique<QtFormView>(*this, form); }

void QtBackend::showMessageBox(Form* owner, const std::string& text, const std::string& title) {
  QWidget* parent = owner && owner->loaded() ? windowOf(*owner) : nullptr;
  QMessageBox box(QMessageBox::NoIcon, qs(title), qs(text), QMessageBox::Ok, parent);
  box.setAccessibleName(qs(title));
  box.setAccessibleDescription(qs(text));
  box.exec();
}

void QtBackend::processPendingEvents() { QCoreApplication::processEvents(); }

void QtBackend::timersChanged() {
  if (!app_) return;
  const std::int64_t due = app_->timers().nextDue();
  if (due < 0) {
    wake_.stop();
    return;
  }
  const std::int64_t wait = std::max<std::int64_t>(0, due - nowMs());
  wake_.start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

void QtBackend::quit() {
  wake_.stop();
  for (QtFormView* view : views_) view->window()->hide();
  QCoreApplication::quit();
}

void QtBackend::openUrl(const std::string& url) {
  const QUrl link(qs(url));
  if (urlOpener_) {
    urlOpener_(link);
  } else {
    QDesktopServices::openUrl(link);
  }
}

QPixmap QtBackend::pixmap(const PictureHandle& picture, QSize drawnSize) {
  if (!picture) return {};
  auto it = pixmaps_.find(picture.get());
  if (it != pixmaps_.end()) {
    const QPixmap& kept = it->second.pixmap;
    if (it->second.whole || (drawnSize.isValid() && kept.width() >= drawnSize.width() &&
                             kept.height() >= drawnSize.height())) {
      return kept;
    }
  }
  QPixmap pixmap = loader_ ? loader_(*picture) : QPixmap();
  const bool larger = drawnSize.isValid() && !drawnSize.isEmpty() && pixmap.width() > drawnSize.width() &&
                      pixmap.height() > drawnSize.height();
  if (larger) {
    const qreal ratio = pixmap.devicePixelRatio() * drawnSize.width() / pixmap.width();
    pixmap = pixmap.scaled(drawnSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
  }
  pixmaps_[picture.get()] = KeptPixmap{pixmap, !larger};
  return pixmap;
}

void QtBackend::attachToMainWindow(QWidget& window) {
  if (!mainWindow_ || mainWindow_ == &window) return;
  window.winId();
  mainWindow_->winId();
  window.windowHandle()->setTransientParent(mainWindow_->windowHandle());
}

QWidget* QtBackend::windowOf(const Form& form) const {
  for (QtFormView* view : views_) {
    if (&view->form() == &form) return view->window();
  }
  throw std::invalid_argument("the window \"" + form.name() + "\" is not loaded");
}

QWidget* QtBackend::widgetOf(const Control& control) const {
  for (QtFormView* view : views_) {
    if (QWidget* widget = view->widgetOf(control)) return widget;
  }
  return nullptr;
}

std::pair<int, int> QtBackend::cursorHotspot(const std::string& resource) const {
  auto it = hotspots_.find(resource);
  return it == hotspots_.end() ? std::pair{0, 0} : it->second;
}

}  // namespace naipera::platform::qt
