// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The help, the same HTML as the desktop's (help.html beside the page), in a dialog with its own
// h2 and h3 headings, so that a screen reader can go from section to section. F1 and the button
// "Hilfe" open it; Escape and "Schließen" close it and give the focus back.

export function bindHelp() {
  const dialog = document.getElementById("help");
  const text = document.getElementById("help-text");
  let loaded = null;
  let before = null;

  const load = () => {
    loaded ??= fetch("help.html")
      .then((r) => {
        if (!r.ok) throw new Error(String(r.status));
        return r.text();
      })
      .then((html) => {
        // The page's own file, parsed as inert markup and moved in.
        const doc = new DOMParser().parseFromString(html, "text/html");
        for (const desktopOnly of doc.querySelectorAll(".desktop")) desktopOnly.remove();
        text.replaceChildren(...doc.body.childNodes);
        const title = text.querySelector("h2");
        if (title) {
          title.id = "help-title";
          dialog.setAttribute("aria-labelledby", "help-title");
        }
      })
      .catch(() => {
        loaded = null;
        text.textContent = "Die Hilfe konnte nicht geladen werden.";
      });
    return loaded;
  };

  async function open() {
    if (dialog.open) return;
    before = document.activeElement;
    await load();
    if (dialog.open) return;
    dialog.showModal();
    text.scrollTop = 0;
  }

  dialog.addEventListener("close", () => {
    if (before && before.isConnected) before.focus();
    before = null;
  });
  document.getElementById("helpbutton").addEventListener("click", open);
  document.addEventListener("keydown", (e) => {
    if (e.key !== "F1" || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault(); // not the browser's own help
    open();
  });
  window.quirinel.openHelp = open;
}
