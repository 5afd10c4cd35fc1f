# Sourced by the desktop tests: sets the desktop the game sees, whatever the
# machine that runs the test has, so that only the game decides the verdict.
#   pin_desktop plain   an X or Wayland display with no desktop environment:
#                       Qt picks no desktop's theme
#   pin_desktop gnome   a GNOME session as Debian installs it: Qt's GTK
#                       platform theme (a recommends of libqt6gui6), with GTK's
#                       accessibility adaptor in the same process
# The display itself (DISPLAY, WAYLAND_DISPLAY) is the test's own to set.
pin_desktop() {
  unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION \
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_QPA_PLATFORM_PLUGIN_PATH QT_PLUGIN_PATH QT_SCALE_FACTOR \
    QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON GTK_MODULES GTK_THEME GDK_BACKEND NO_AT_BRIDGE
  case "$1" in
    plain) ;;
    gnome)
      plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
      if [ ! -e "$plugins/platformthemes/libqgtk3.so" ]; then
        echo "Qt's GTK platform theme is missing: scripts/install-deps test installs qt6-gtk-platformtheme"
        exit 1
      fi
      export XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 ;;
    *) echo "pin_desktop: plain or gnome, not $1"; exit 2 ;;
  esac
}
