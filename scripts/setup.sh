#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purposes: build, test, web.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core)
for purpose in "$@"; do
    case "$purpose" in
        build) ;;
        test) packages+=(libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev poppler-utils) ;;
        web) packages+=(emscripten nodejs googletest) ;;
        *) echo "setup.sh: unknown purpose '$purpose' (build, test, web)" >&2; exit 2 ;;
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
