#!/usr/bin/env bash
# The end-to-end tests on the newest desktops (KDE Plasma 6, GNOME 48, Qt 6.8), in the
# Debian 13 root filesystem of root.sh: a second build of the program there, from
# this checkout (-Werror as here), with the desktop tests, which then run inside it
# against the real desktops. The build is kept in the root filesystem between runs.
# Their screenshots are copied to <build>/screenshots/newest. As root; exit 77 (skipped)
# otherwise, as a chroot needs it.
#
# Usage: run.sh HOST_BUILD_DIR [gtest filter]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
host_build="${1:?the host build folder}"
filter="${2:-*}"
if [ "$(id -u)" -ne 0 ]; then
  echo "run.sh: the newest desktops run in a root filesystem of their own, which needs root: skipped" >&2
  exit 77
fi

root="$("$here/root.sh" --mount)"
trap '"$here/root.sh" --unmount' EXIT

inside() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
}
echo "== in the root filesystem: $(cat "$root/etc/debian_version"), $(inside dpkg-query -W -f '${Package} ${Version}\n' qt6-base-dev kwin-wayland gnome-shell xdg-desktop-portal | tr '\n' ';')"

# The program as users there get it, and what the desktop tests need.
inside cmake -S /work/checkout -B /work/build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DLAMPSTRIDE_BENCHMARKS=OFF -DLAMPSTRIDE_NEWEST_DESKTOPS=OFF >/dev/null
inside cmake --build /work/build --target lampstride lampstride-app lampstride-cli bible_db portal_desktop_e2e_tests \
  gnome_hands kde_hands kde_screenshot

# qmllint of Qt 6.8 over the QML module, against the build's own types: any finding fails.
status=0
inside cmake --build /work/build --target all_qmllint || status=1

# The tests themselves read back the desktops' versions: these are the ones asked for.
rm -rf "$root/work/build/screenshots" "$host_build/screenshots/newest"
inside env LAMPSTRIDE_EXPECT_KWIN=6 LAMPSTRIDE_EXPECT_GNOME_SHELL=48 \
  /work/build/bin/portal_desktop_e2e_tests --gtest_filter="$filter" || status=1
mkdir -p "$host_build/screenshots/newest"
cp -f "$root/work/build/screenshots/"*.png "$root/work/build/screenshots/"*.log "$host_build/screenshots/newest/" 2>/dev/null || true
# A failed case's program log once more, last, where a shortened output still shows it.
for failed in "$root/work/build/screenshots/"failed-*.log; do
  [ -e "$failed" ] || continue
  echo "== $(basename "$failed" .log): the program's last lines"
  tail -n 40 "$failed"
done
exit $status
