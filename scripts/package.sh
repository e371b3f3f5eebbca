#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# The installable editions, in build-deb/:
#   quirinel_<version>_<arch>.deb      the desktop program as a Debian package, checked by lintian
#   quirinel-web-<version>.tar.gz      the browser edition's site, to unpack on a web server
#   quirinel-lernpfad-<version>.zip    the site as a SCORM 1.2 package of the learning path, for
#                                      a learning platform
#   bash scripts/package.sh            build both
#   bash scripts/package.sh check      build both, then install the package, try the installed
#                                      program and check its entries, and remove it again (root)
#   bash scripts/package.sh scorm 'LINK'
#                                      only the SCORM 1.2 package of one task link,
#                                      quirinel-aufgabe-<version>-<digest>.zip
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build}
case "$command" in
    build | check) ;;
    scorm)
        if [ $# -ne 2 ]; then
            echo "package.sh: scorm takes one task link" >&2
            exit 2
        fi
        bash scripts/web.sh build
        version=$(sed -n '1s/^quirinel (\([^)]*\)).*/\1/p' packaging/changelog)
        digest=$(printf '%s' "$2" | sha256sum | cut -c1-8)
        mkdir -p build-deb
        zip="build-deb/quirinel-aufgabe-$version-$digest.zip"
        python3 scripts/scorm_package.py build-web/site "$zip" "$version" --link "$2"
        echo "SCORM package of the task: $zip"
        exit 0 ;;
    *) echo "package.sh: unknown command '$command' (build, check, scorm LINK)" >&2; exit 2 ;;
esac
bash scripts/setup.sh build package
out=build-deb

# Debian's build flags (hardening, fortified functions) for the program only, not the browser
# edition; CMake reads no CPPFLAGS of its own.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DQUIRINEL_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$out/build" -j"$(nproc)"

version=$("$out/build/app/quirinel" --version | sed -n '1s/^quirinel //p')
changelog_version=$(sed -n '1s/^quirinel (\([^)]*\)).*/\1/p' packaging/changelog)
if [ "$version" != "$changelog_version" ]; then
    echo "package.sh: the program is version $version, packaging/changelog names $changelog_version" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb="$out/quirinel_${version}_${arch}.deb"

# The package's tree where dpkg-shlibdeps expects it, beside the debian/control it reads.
work="$out/package"
root="$work/debian/quirinel"
rm -rf "$work"
DESTDIR="$PWD/$root" cmake --install "$out/build" --strip >/dev/null
for size in 16 22 24 32 48 64 128 256; do
    test -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/quirinel.png"
done
# groff's warnings about the manual page (man -l without a terminal only formats it).
if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$root/usr/share/man/man1/quirinel.1" 2>&1 >/dev/null | (! grep .)
fi
gzip -9n "$root/usr/share/man/man1/quirinel.1"
doc="$root/usr/share/doc/quirinel"
install -d "$doc"
install -m 644 packaging/copyright "$doc/copyright"
gzip -9n -c packaging/changelog >"$doc/changelog.gz"
chmod -R u+rwX,go+rX,go-w "$root"

# The libraries the program links, as dependencies; dpkg-shlibdeps finds the package's tree by
# its DEBIAN folder.
install -d "$root/DEBIAN"
printf 'Source: quirinel\n\nPackage: quirinel\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O debian/quirinel/usr/bin/quirinel |
          sed -n 's/^shlibs:Depends=//p')
sed -e "s|@VERSION@|$version|" -e "s|@ARCH@|$arch|" -e "s|@DEPENDS@|$depends|" \
    -e "s|@SIZE@|$(du -sk --exclude=DEBIAN "$root" | cut -f1)|" \
    packaging/control >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' |
     xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "Package: $deb"

# The browser edition: the built site under a folder named like the archive.
bash scripts/web.sh build
web="$out/quirinel-web-$version.tar.gz"
# The licence's text beside the page.
tar --sort=name --owner=0 --group=0 --numeric-owner --mode=u+rwX,go+rX,go-w \
    --transform "s|^site|quirinel-web-$version|" --transform "s|^COPYING|quirinel-web-$version/COPYING|" \
    -czf "$web" -C build-web site -C "$PWD" COPYING
tar -tzf "$web" | grep -x "quirinel-web-$version/COPYING" >/dev/null
echo "Browser edition: $web"
scorm="$out/quirinel-lernpfad-$version.zip"
python3 scripts/scorm_package.py build-web/site "$scorm" "$version"
echo "SCORM package of the learning path: $scorm"

echo "== lintian"
lintian --fail-on error --info "$deb"
# The software centre's entry without errors or warnings, also where the validator may
# look at the network (it names no address to fetch).
echo "== appstreamcli"
metainfo="$root/usr/share/metainfo/io.github.quirinel.Quirinel.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo"
appstreamcli validate --pedantic "$metainfo"

[ "$command" = check ] || exit 0
echo "== The installed package"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "./$deb"
trap 'DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq quirinel' EXIT
test "$(command -v quirinel)" = /usr/bin/quirinel
test "$(quirinel --version | head -n 1)" = "quirinel $version"
grep -qx 'Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.' \
    <<<"$(quirinel --version)"
grep -qx 'License: GPL-3+' /usr/share/doc/quirinel/copyright
picture=$(mktemp -d)
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM quirinel --export "$picture/bild.png" --axes
test -s "$picture/bild.png"
rm -rf "$picture"
desktop-file-validate /usr/share/applications/quirinel.desktop
appstreamcli validate --pedantic /usr/share/metainfo/io.github.quirinel.Quirinel.metainfo.xml
grep -q '^[0-9]*:application/x-quirinel:\*\.quirinel$' /usr/share/mime/globs2
echo "Installed, tried and checked."
