#pragma once
// A dark desktop palette such as dark themes give Qt programs: light text on
// dark windows, buttons and fields. The screenshots tool can draw the windows
// under it, and the contrast tests check every text against it.

#include <QColor>
#include <QPalette>

namespace naipera::tools {

inline QPalette darkDesktopPalette() {
  QPalette p;
  const QColor window(45, 45, 48), base(30, 30, 32), text(235, 235, 235);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, window);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::ToolTipBase, base);
    p.setColor(group, QPalette::ToolTipText, text);
    p.setColor(group, QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(group, QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(group, QPalette::HighlightedText, Qt::black);
    p.setColor(group, QPalette::Link, QColor(100, 170, 255));
    p.setColor(group, QPalette::Light, QColor(75, 75, 80));
    p.setColor(group, QPalette::Midlight, QColor(60, 60, 64));
    p.setColor(group, QPalette::Mid, QColor(40, 40, 42));
    p.setColor(group, QPalette::Dark, QColor(20, 20, 22));
    p.setColor(group, QPalette::Shadow, Qt::black);
  }
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
  p.setColor(QPalette::Disabled, QPalette::Window, window);
  p.setColor(QPalette::Disabled, QPalette::Button, window);
  p.setColor(QPalette::Disabled, QPalette::Base, base);
  return p;
}

}  // namespace naipera::tools
