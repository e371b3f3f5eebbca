#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that are missing for the given purposes: build, test, web (the
# browser edition: its build, its font and the browser its tests run in, and the tests' npm
# packages from tests/web/package-lock.json), package (the Debian package: its icons, its tools
# and the checks of its entries).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core
          qt6-translations-l10n)
for purpose in "$@"; do
    case "$purpose" in
        build) ;;
        test) packages+=(libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev poppler-utils
                         librsvg2-bin
                         xvfb xdotool dbus python3-pyatspi at-spi2-core reuse) ;;
        web) packages+=(emscripten nodejs chromium fonts-dejavu-core googletest librsvg2-bin fonttools
                      python3-fonttools python3-brotli esbuild) ;;
        package) packages+=(dpkg-dev lintian librsvg2-bin appstream desktop-file-utils
                            shared-mime-info man-db) ;;
        *) echo "setup.sh: unknown purpose '$purpose' (build, test, web, package)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for purpose in "$@"; do
    [ "$purpose" = web ] || continue
    # Debian's nodejs comes without npm, which is a package of its own there.
    if ! command -v npm >/dev/null; then
        sudo_cmd=()
        [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
    fi
    tests_web="$(dirname "$0")/../tests/web"
    # The browser is the system's; playwright-core downloads none.
    if [ ! -d "$tests_web/node_modules/playwright-core" ]; then
        (cd "$tests_web" && npm ci --no-audit --no-fund)
    fi
done
