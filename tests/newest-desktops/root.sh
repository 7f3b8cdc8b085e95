#!/usr/bin/env bash
# The Debian 13 root filesystem the newest desktops run in (KDE Plasma 6, GNOME 48,
# Qt 6.8): made by debootstrap when missing, its packages brought up to date by the
# project's own setup.sh on every call (which does nothing when all are present), kept
# between runs and clones. Prints the root's path. As root.
#
# Usage: root.sh              make or update, print the path
#        root.sh --mount      the same, then the host's /proc, /sys, /dev and the
#                             checkout with ../shared beside it mounted inside (at /work)
#        root.sh --unmount    everything mounted inside taken away again
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
checkout="$(cd "$here/../.." && pwd)"
root="${LAMPSTRIDE_NEWEST_ROOT:-/var/cache/lampstride-tests/trixie}"
mirror="${LAMPSTRIDE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
# A uid no host user has: process owners and cgroup paths are the host's.
test_uid=64123

unmount_all() {
  # Deepest first; a mount still busy is left to the lazy unmount.
  # (Nothing mounted is no failure: grep's "no match" must not end the script.)
  { grep -o " $root/[^ ]*" /proc/self/mounts || true; } | sort -r | while read -r point; do
    umount -R "$point" 2>/dev/null || umount -lR "$point" 2>/dev/null || true
  done
}

mount_all() {
  mountpoint -q "$root/proc" || mount --bind /proc "$root/proc"
  mountpoint -q "$root/sys" || mount --rbind /sys "$root/sys"
  mountpoint -q "$root/dev" || mount --bind /dev "$root/dev"
  mountpoint -q "$root/dev/pts" || mount --bind /dev/pts "$root/dev/pts"
  mountpoint -q "$root/dev/shm" || mount --bind /dev/shm "$root/dev/shm"
  # The checkout and the verse text beside it, read-only: the build writes only
  # into the root's own folder.
  mkdir -p "$root/work/checkout" "$root/work/shared"
  mountpoint -q "$root/work/checkout" || mount --bind -o ro "$checkout" "$root/work/checkout"
  mountpoint -q "$root/work/shared" || mount --bind -o ro "$checkout/../shared" "$root/work/shared"
}

if [ "${1:-}" = "--unmount" ]; then
  unmount_all
  exit 0
fi

[ "$(id -u)" -eq 0 ] || { echo "root.sh: the root filesystem is made as root" >&2; exit 1; }

if [ ! -e "$root/.lampstride-root" ]; then
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
  rm -rf "$root.partial"
  mkdir -p "$(dirname "$root")"
  echo "root.sh: making the Debian 13 root filesystem in $root (a few minutes)" >&2
  debootstrap --variant=minbase --include=ca-certificates trixie "$root.partial" "$mirror" >/dev/null
  rm -rf "$root"
  mv "$root.partial" "$root"
  touch "$root/.lampstride-root"
fi

# Whatever an earlier run left mounted goes first (a run killed half-way, another
# checkout): this checkout is the one built.
unmount_all
trap unmount_all ERR
mount_all
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The packages, as this checkout's setup.sh names them.
cp "$checkout/scripts/setup.sh" "$root/tmp/setup.sh"
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash /tmp/setup.sh --newest-desktops >&2
# The test user, made before the tests so that its uid is the one chosen here.
chroot "$root" getent passwd lampstride-test >/dev/null \
  || chroot "$root" useradd --system --uid "$test_uid" --no-create-home --shell /usr/sbin/nologin lampstride-test
[ "${1:-}" = "--mount" ] || unmount_all
echo "$root"
