#!/usr/bin/env bash
# Installs the Debian 12 packages Lampstride needs to build, run and test
# (`--tests`: also the GNOME and KDE desktops the end-to-end tests run on).
# `--newest-desktops`, inside the Debian 13 root filesystem the tests make: what the
# build needs, GoogleTest, and KDE Plasma 6 and GNOME 48 with their portals.
# Idempotent: when everything is present it prints nothing and changes nothing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # Qt 6 (Core, Gui, Quick, Controls, Widgets for the tray; Gui's platform interface for Wayland)
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qt-labs-platform qml6-module-qttest qml6-module-qtquick-shapes
  # text, database, X11
  libicu-dev libsqlite3-dev libsqlitecpp-dev sqlite3
  # Bible modules of the SWORD library
  libsword-dev
  libx11-dev libx11-xcb-dev libxcb1-dev libxcb-xtest0-dev libxcb-keysyms1-dev libxcb-xkb-dev libxkbcommon-dev xkb-data
  # Wayland: the client library and wayland-scanner, Qt's Wayland platform plugin
  libwayland-dev qt6-wayland
  # GNOME's settings (GSettings, through GIO) where the shortcut is bound on GNOME
  libglib2.0-dev
  # fonts the panel draws with (a sans face and a serif face for verse text)
  fonts-dejavu-core
  # Qt's GTK platform theme: the panel, Settings and the tour follow GNOME's light or dark theme
  qt6-gtk-platformtheme
)
# For the tests alone (`--tests`, from test.sh): running the program needs none of them.
test_packages=(
  # the Debian package (dependencies computed, linted)
  dpkg-dev lintian
  # two real SWORD modules for the import tests
  sword-text-web sword-text-kjv
  # lupdate, which reads the program's texts into the catalogue a writer proofreads
  qt6-l10n-tools
  # qmllint's knowledge of Qt's own QML types (Timer, Qt.binding, ListModel …)
  qml6-module-qtqml qml6-module-qtqml-models
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev clang
  xvfb xauth openbox mousepad xdotool xclip x11-utils x11-xkb-utils x11-xserver-utils
  # a clipboard manager, which reads every new clipboard as it comes (the insertion
  # tells its read from the editor's)
  xfce4-clipman
  # a terminal, which pastes with Ctrl+Shift+V
  xfce4-terminal
  # a stock Xfce desktop for the end-to-end tests: its window manager, settings daemon, panel (tray host)
  dbus-daemon dbus-bin xfwm4 xfce4-panel xfce4-settings xfconf
  # a headless sway for the Wayland end-to-end tests, its screenshots, clipboard and typing
  sway grim wl-clipboard wtype
  # the accessibility bus and the client a screen reader reads it with
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)
# The fuzzers' runtime, of the release's own clang (14 in Debian 12, 19 in Debian 13).
clang_major=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -1)
test_packages+=("libclang-rt-${clang_major:-14}-dev")
# GNOME Shell and KDE Plasma's KWin with their real portals for the end-to-end tests
# on those desktops (KWin's portal dialogs need plasma-workspace's QML, its fake-input
# protocol comes with plasma-wayland-protocols); their recommends would bring whole
# desktops, so they come without them.
bare=(
  gnome-shell mutter xdg-desktop-portal-gnome gnome-screenshot gnome-settings-daemon dconf-gsettings-backend dconf-service
  kwin-wayland xdg-desktop-portal-kde plasma-workspace plasma-wayland-protocols qtwayland5
  qml-module-org-kde-kirigami2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
  qml-module-qtquick-window2 qml-module-qtquick2
)

# Debian 13's Plasma 6 and GNOME 48 for the same end-to-end tests (kglobalaccel is a
# daemon of its own there; sway and grim take KWin's pictures, as its headless
# back end has no screenshot interface).
newest_desktops=(
  libgtest-dev libgmock-dev
  kwin-wayland kglobalacceld xdg-desktop-portal-kde plasma-workspace plasma-wayland-protocols
  qml6-module-org-kde-kirigami gnome-shell mutter xdg-desktop-portal-gnome gnome-settings-daemon
  gnome-screenshot dconf-gsettings-backend dconf-service fonts-cantarell xdg-desktop-portal mousepad
  wl-clipboard wayland-utils dbus dbus-daemon dbus-bin libglib2.0-bin libcap2-bin procps sway grim
)

missing_of() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
# The program's own packages come without what they merely recommend: libsword's
# recommendation alone brings a whole Bible study program, with WebKit and GStreamer
# (on a fresh Debian 12: 653 packages and 440 MB to fetch, against 299 and 205 MB).
mapfile -t missing_program < <(missing_of "${packages[@]}")
# What the tests need, the desktops among them, comes only with `setup.sh --tests`
# (test.sh): with what it recommends (missing), or without (missing_bare).
missing=()
missing_bare=()
if [ "${1:-}" = "--newest-desktops" ]; then
  # A root filesystem of the tests' own: nothing recommended comes with it.
  mapfile -t missing_bare < <(missing_of "${packages[@]}" "${newest_desktops[@]}")
  missing_program=()
elif [ "${1:-}" = "--tests" ]; then
  mapfile -t missing < <(missing_of "${test_packages[@]}")
  mapfile -t missing_bare < <(missing_of "${bare[@]}")
fi
[ ${#missing_program[@]} -eq 0 ] && [ ${#missing[@]} -eq 0 ] && [ ${#missing_bare[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing_program[*]} ${missing[*]} ${missing_bare[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
[ ${#missing_program[@]} -eq 0 ] || $sudo apt-get install -y -qq --no-install-recommends "${missing_program[@]}" >/dev/null
[ ${#missing[@]} -eq 0 ] || $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
[ ${#missing_bare[@]} -eq 0 ] || $sudo apt-get install -y -qq --no-install-recommends "${missing_bare[@]}" >/dev/null
