#!/usr/bin/env bash
# Builds the Debian package as README says, in a fresh copy of the source, and checks it:
# lintian without an error or a warning (on the source package too), its files and dependencies,
# the game started from the package's own tree, and an install through apt (for real only as
# root on a throwaway machine).
set -eu
source=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A fresh copy: a clone of the last commit, or the files themselves where there is no repository.
fresh_copy() {
  if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    git clone -q "$source" "$1"
  else
    mkdir -p "$1" && tar -C "$source" --exclude='./build*' -cf - . | tar -C "$1" -xf -
  fi
}
fresh_copy "$work/zoldan" || fail "cannot copy $source"
[ -z "$(git -C "$source" status --porcelain 2>/dev/null)" ] || echo "note: what is not committed in $source is not in the package"
if ! (cd "$work/zoldan" && DEB_BUILD_OPTIONS=parallel=8 dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1); then
  tail -40 "$work/build.log"
  fail "dpkg-buildpackage failed"
fi
! grep -q '^Test project' "$work/build.log" || fail "the package build ran the test suite"
arch=$(dpkg --print-architecture)
deb="$work/zoldan_${version}_$arch.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "debian/changelog is at $(dpkg-deb -f "$deb" Version), the project at $version"
grep -q "<release version=\"$version\"" "$work/zoldan/packaging/org.zoldan.zoldan.metainfo.xml" || fail "the metainfo has no release $version"

# The source package too, from a clone of its own: the build leaves its tree behind in the first.
fresh_copy "$work/source/zoldan"
(cd "$work/source" && dpkg-source -b zoldan >/dev/null) || fail "dpkg-source -b failed"
if ! lint=$(lintian --fail-on error,warning "$work/zoldan_${version}_$arch.changes" "$work/source/zoldan_$version.dsc" 2>&1); then
  echo "$lint"
  fail "lintian"
fi
! grep -q '^[EW]: ' <<<"$lint" || fail "lintian: $lint"

contents=$(dpkg-deb -c "$deb")
program=./usr/lib/games/zoldan
for path in $program/zoldan $program/libzoldan_sound.so $program/ding.wav $program/explode.wav \
            ./usr/share/man/man6/zoldan.6.gz ./usr/share/man/ru/man6/zoldan.6.gz \
            ./usr/share/doc/zoldan/copyright ./usr/share/doc/zoldan/changelog.gz \
            ./usr/share/applications/org.zoldan.zoldan.desktop ./usr/share/metainfo/org.zoldan.zoldan.metainfo.xml \
            ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/org.zoldan.zoldan.png; do
  grep -q " $path\$" <<<"$contents" || fail "$path not in the package"
done
grep -q ' ./usr/games/zoldan -> ../lib/games/zoldan/zoldan$' <<<"$contents" || fail "no /usr/games/zoldan link in the package"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 libc6 libstdc++6 qt6-qpa-plugins fonts-dejavu-core; do
  grep -q "$package" <<<"$depends" || fail "no dependency on $package: $depends"
done

# The package's own tree: its metadata as a software centre reads it, and the game started
# through its launcher.
dpkg-deb -x "$deb" "$work/root"
tree=$(appstreamcli validate-tree --pedantic --no-net --no-color "$work/root" 2>&1) || fail "metadata in the package: $tree"
! grep -Eq '^\s*[EWIP]: ' <<<"$tree" || fail "metadata in the package: $tree"
"$here/game_starts.sh" "$work/root/usr/games/zoldan"

apt=(apt-get -o DPkg::Lock::Timeout=600 -qq)
"${apt[@]}" install --simulate "$deb" | grep -q '^Inst zoldan ' || fail "apt would not install the package"
if [ "$(id -u)" = 0 ] && [ "${CI:-}" = true ]; then
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y "$deb" >/dev/null || fail "apt-get install $deb"
  "$here/game_starts.sh" /usr/games/zoldan
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge -y zoldan >/dev/null || fail "apt-get purge zoldan"
  echo "installed with apt, started from /usr/games and removed"
fi
echo "debian package: 1 passed, 0 failed"
