// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// What the parts loaded after the first picture share: the module that reads and writes figure
// files and holds the form "Werte eingeben" (quirinel-files.js, fetched at its first use), their
// dialogs' look (tools.css, fetched with the first dialog) and elements made in one call.

let files = null;
export function filesModule() {
  files ??= import("./quirinel-files.js").then((m) => m.default()).catch((error) => {
    files = null;
    throw error;
  });
  return files;
}

// Puts UTF-8 text (cut at the module's 4097 bytes) or bytes into a buffer of the files module;
// gives their length.
export function putText(F, text) {
  const bytes = new TextEncoder().encode(text).subarray(0, 4097);
  F.HEAPU8.set(bytes, F._qf_text(bytes.length));
  return bytes.length;
}
export function putBytes(F, bytes) {
  F.HEAPU8.set(bytes, F._qf_bytes(bytes.length));
  return bytes.length;
}

export function element(tag, attributes = {}, ...children) {
  const el = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) el.setAttribute(name, value);
  el.append(...children);
  return el;
}

export function button(id, text, attributes = {}) {
  return element("button", { id, type: "button", ...attributes }, text);
}

// A modal dialog with its heading, made by `make()` at its first showing; closing it gives the
// focus back to where it was.
export function lazyDialog(id, title, make) {
  let d = null;
  return () => {
    if (d) return d;
    if (!document.querySelector('link[href="tools.css"]'))
      document.head.append(element("link", { rel: "stylesheet", href: "tools.css" }));
    d = element("dialog", { id, class: "tool", "aria-labelledby": `${id}-title` },
                element("h2", { id: `${id}-title` }, title), ...make());
    document.body.append(d);
    d.addEventListener("close", () => {
      if (d.before?.isConnected) d.before.focus();
      d.before = null;
    });
    return d;
  };
}

// Shows the dialog, unless it is open, with the focus on its element `first`.
export function showModal(d, first) {
  if (d.open) return;
  d.before = document.activeElement;
  d.showModal();
  d.querySelector(`#${first}`).focus();
}

// A button of the title bar's tools, before "Link kopieren".
export function toolButton(id, text, title, keys) {
  const b = button(id, text, { title, "aria-keyshortcuts": keys });
  document.getElementById("tools").insertBefore(b, document.getElementById("copylink"));
  return b;
}
