// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Hands the site to its service worker (sw.js), which keeps every file of this build for use
// without network. The page calls it after its first picture, which therefore waits for none of
// it. Where the browser offers no worker (a page opened from a file or over plain http from
// another machine) the page works online as before.
export function offerOffline() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register("sw.js").catch((error) => {
    console.warn(`Quirinel bleibt ohne Offline-Betrieb: ${error?.message ?? error}`);
  });
}
