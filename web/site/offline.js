// Hands the site to its service worker (sw.js), which keeps every file of this build for use
// without network. Registered after the load, so that the first picture waits for none of it.
// Where the browser offers no worker (a page opened from a file or over plain http from another
// machine) the page works online as before.
if ("serviceWorker" in navigator) {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch((error) => {
      console.warn(`Quirinel bleibt ohne Offline-Betrieb: ${error?.message ?? error}`);
    });
  });
}
