#include "platform/qt/accessibility_sieve.h"

#include <QAccessible>
#include <QWidget>

namespace naipera::platform::qt {

namespace {

QWidget* windowBeingShown = nullptr;
std::function<void(QAccessibleEvent*)>& observer() {
  static std::function<void(QAccessibleEvent*)> seen;
  return seen;
}

// Events that keep the bridge's copy of the tree right pass whatever the window.
bool changesTheTree(QAccessible::Event type) {
  switch (type) {
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
    case QAccessible::TableModelChanged: return true;
    default: return false;
  }
}

void sieve(QAccessibleEvent* event) {
  if (!passesSieve(event)) return;
  if (observer()) observer()(event);
  // Qt hands an event to its bridge only when no handler is installed: the
  // sieve steps aside for the time of the hand-over. Qt has already updated a
  // list's accessible rows for a TableModelChanged before calling the sieve
  // and does it again here; the lists' changes (a reset, changed cells) come
  // out the same the second time.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(sieve);
}

}  // namespace

bool passesSieve(QAccessibleEvent* event) {
  if (changesTheTree(event->type())) return true;
  auto* widget = qobject_cast<QWidget*>(event->object());
  if (widget == nullptr) return true;
  QWidget* window = widget->window();
  if (widget == window) return true;
  if (!window->isVisible()) return false;
  switch (event->type()) {
    case QAccessible::ObjectShow: return window != windowBeingShown;
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged: {
      // A screen reader keeps the names it has read and learns a new one only
      // from this event: a control named while hidden, just before it shows,
      // must tell it. Only a hidden control's name being cleared goes
      // untold, as nobody reads a hidden control.
      if (widget->isVisible()) return true;
      QAccessibleInterface* node = event->accessibleInterface();
      const auto kind = event->type() == QAccessible::NameChanged ? QAccessible::Name : QAccessible::Description;
      return node && !node->text(kind).isEmpty();
    }
    case QAccessible::TextCaretMoved:
      // A screen reader follows the caret of the focused field only, and asks
      // any other field where its caret is when it reads it.
      return widget->hasFocus();
    default: return true;
  }
}

void sieveAccessibilityEvents() { QAccessible::installUpdateHandler(sieve); }

WindowShowing::WindowShowing(QWidget* window) : before_(windowBeingShown) { windowBeingShown = window; }

WindowShowing::~WindowShowing() { windowBeingShown = before_; }

void observePassedEvents(std::function<void(QAccessibleEvent*)> observer) { qt::observer() = std::move(observer); }

}  // namespace naipera::platform::qt
