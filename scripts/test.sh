#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds everything and runs every test: a short fuzzing run of each
# fuzz target (the script reader alone, the set-up on a window, the figure text and the figure
# files), the tests under AddressSanitizer + UndefinedBehaviorSanitizer, then the tests of the
# normal build, the browser edition's, and the Debian package installed and tried.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build test
jobs=$(nproc)

# Every file names its copyright and licence (a comment, or .reuse/dep5), and every licence
# named has its text under LICENSES/.
echo "== reuse lint"
reuse lint

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRINEL_BENCH=ON >/dev/null
cmake --build build -j"$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DQUIRINEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"

bash fuzz/run.sh all "${QUIRINEL_FUZZ_SECONDS:-30}"

echo "== Tests under AddressSanitizer + UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== Tests"
ctest --test-dir build --output-on-failure -j"$jobs"

# ---- The browser edition: the core's tests and the sweep of its integers and texts compiled to
# WebAssembly and run under node, then the page's end-to-end tests in the system's headless
# Chromium (installs emscripten, chromium and the tests' npm packages).
bash scripts/setup.sh web
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$jobs"
echo "== Tests of the web build under node"
ctest --test-dir build-web --output-on-failure -j"$jobs"
echo "== Browser edition in headless Chromium"
bash scripts/web.sh test

# ---- The Debian package and the browser edition's archive: built, checked by lintian, the
# package installed, its program run and its entries validated, then removed again.
echo "== Debian package"
bash scripts/package.sh check
