#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser edition: installs what is missing and builds it into build-web/site/ (index.html
# at its root, everything the page needs beside it).
#   bash scripts/web.sh          build
#   bash scripts/web.sh serve    build, then serve the site on http://127.0.0.1:8080/
#   bash scripts/web.sh test     build, then run the browser tests (tests/web/*.test.mjs) in
#                                headless Chromium, one file after the other
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build}
case "$command" in
    build | serve | test) ;;
    *) echo "web.sh: unknown command '$command' (build, serve, test)" >&2; exit 2 ;;
esac
bash scripts/setup.sh web

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)" --target quirinel_site
echo "Site: $(pwd)/build-web/site/index.html"

case "$command" in
    serve) exec python3 -m http.server --bind 127.0.0.1 -d build-web/site 8080 ;;
    test) exec node --test --test-concurrency=1 tests/web/*.test.mjs ;;
esac
