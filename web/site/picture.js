// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Copying and saving the picture, by button and by Ctrl+C and Ctrl+S as on the desktop. The PNG
// is drawn afresh from the module's list at the screen's device pixel ratio (so without the ring
// of a selected handle), the SVG is the module's writer's; both carry the figure text as the
// desktop's files do, so that either edition opens them again. Saving asks PNG or SVG and
// downloads that one file (a browser holds a second download of one click back); on touch
// screens whose browser shares files it also offers the PNG to the share sheet. Never the
// browser's own dialog for saving the page.

import { button, element, filesModule, lazyDialog, putBytes, putText, showModal } from "./tools.js";

const Status = {
  copied: "Bild in die Zwischenablage kopiert.",
  copyRefused: "Das Bild konnte nicht kopiert werden: Der Browser erlaubt hier keinen Zugriff auf die Zwischenablage.",
  saved: (name) => `Bild gespeichert: ${name}.`,
  shared: "Bild geteilt.",
  saveFailed: "Das Bild konnte nicht gespeichert werden.",
};

function pngOf(canvas) {
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("PNG"))), "image/png"));
}

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  a.hidden = true;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// Whether Ctrl+C belongs to text: a selection on the page, or a field that holds text.
function copiesText() {
  const el = document.activeElement;
  if (el && (el.isContentEditable || el.tagName === "TEXTAREA" ||
             (el.tagName === "INPUT" && el.type !== "checkbox" && el.type !== "range")))
    return true;
  const selection = window.getSelection();
  return selection !== null && !selection.isCollapsed && String(selection).length > 0;
}

// `module` the applet's module, `player` its canvas player, `prepare()` derives what the
// simulation left underived, `status` the element that tells the outcome, `beside()` the view of
// the cone while it is shown (else null), which both pictures carry at the figure's right.
export function bindPicture({ module: M, player, prepare, status, beside }) {
  const say = (text) => {
    status.textContent = "";
    status.textContent = text;
  };

  const pngCanvas = () => {
    prepare();
    const ratio = window.devicePixelRatio || 1;
    const w = M._qn_list_width(), h = M._qn_list_height();
    const view = beside();
    const canvas = document.createElement("canvas");
    canvas.width = Math.max(1, Math.round((w + (view?.width() ?? 0)) * ratio));
    canvas.height = Math.max(1, Math.round(h * ratio));
    const ctx = canvas.getContext("2d", { alpha: false });
    ctx.fillStyle = "#fff";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    player.play(ctx, ratio);
    view?.paintBeside(ctx, ratio, w);
    return canvas;
  };

  // The picture's SVG, written by the files module from the picture the applet's module exports
  // and the view's beside it.
  const svgBlob = async () => {
    prepare();
    const at = M._qn_export();
    const bytes = M.HEAPU8.slice(at, at + M._qn_export_length());
    const view = beside()?.exported() ?? [];
    const F = await filesModule();
    putBytes(F, [...bytes, ...view]);
    return new Blob([F.UTF8ToString(F._qf_svg(bytes.length, view.length))], { type: "image/svg+xml" });
  };

  // The canvas's PNG with the figure text in its text chunk, put in by the files module.
  const withFigure = async (png) => {
    const [F, bytes] = await Promise.all([filesModule(), png.arrayBuffer()]);
    const n = putBytes(F, new Uint8Array(bytes));
    const at = F._qf_png(n, putText(F, M.UTF8ToString(M._qn_figure_text())));
    const length = F._qf_png_length();
    if (length === 0) throw new Error("PNG");
    return new Blob([F.HEAPU8.slice(at, at + length)], { type: "image/png" });
  };
  const pngBlob = () => pngOf(pngCanvas()).then(withFigure);

  async function copyPicture() {
    try {
      if (!navigator.clipboard?.write || typeof ClipboardItem === "undefined")
        throw new Error("no clipboard");
      // The item is handed over within the user's gesture, the image is made meanwhile.
      await navigator.clipboard.write([new ClipboardItem({ "image/png": pngBlob() })]);
      say(Status.copied);
    } catch {
      say(Status.copyRefused);
    }
  }

  const choice = lazyDialog("savechoice", "Bild speichern", () => {
    const png = button("save-png", "PNG-Bild");
    const svg = button("save-svg", "SVG-Grafik");
    const shared = button("save-share", "Teilen …", { hidden: "" });
    png.addEventListener("click", () => saveAs(pngBlob, "quirinel.png"));
    svg.addEventListener("click", () => saveAs(svgBlob, "quirinel.svg"));
    shared.addEventListener("click", share);
    return [
      element("p", {}, "Als PNG-Bild (Pixel) oder als SVG-Grafik (Vektoren, beliebig vergrößerbar)?"),
      element("div", { class: "choices" }, png, svg, shared),
      element("form", { method: "dialog", class: "buttons" },
              element("button", { id: "save-cancel" }, "Abbrechen")),
    ];
  });

  // The share sheet on touch screens where the browser shares files.
  const sharesFiles = () => {
    if (!window.matchMedia("(pointer: coarse)").matches || !navigator.canShare) return false;
    const probe = new File([new Uint8Array(1)], "quirinel.png", { type: "image/png" });
    try {
      return navigator.canShare({ files: [probe] });
    } catch {
      return false;
    }
  };

  async function saveAs(make, name) {
    choice().close();
    try {
      download(await make(), name);
      say(Status.saved(name));
    } catch {
      say(Status.saveFailed);
    }
  }

  async function share() {
    choice().close();
    try {
      const file = new File([await pngBlob()], "quirinel.png", { type: "image/png" });
      await navigator.share({ files: [file], title: "Quirinel" });
      say(Status.shared);
    } catch (error) {
      if (error?.name !== "AbortError") say(Status.saveFailed);
    }
  }

  function savePicture() {
    filesModule().catch(() => {}); // ready by the choice, within the user's gesture
    const d = choice();
    d.querySelector("#save-share").hidden = !sharesFiles();
    showModal(d, "save-png");
  }

  document.getElementById("copy").addEventListener("click", copyPicture);
  document.getElementById("save").addEventListener("click", savePicture);
  document.addEventListener("keydown", (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey) return;
    const key = e.key.toLowerCase();
    if (key === "s") {
      e.preventDefault(); // never the browser's "save page"
      if (!e.repeat) savePicture();
    } else if (key === "c" && !copiesText()) {
      e.preventDefault();
      if (!e.repeat) copyPicture();
    }
  });
  window.quirinel.svg = () => svgBlob().then((blob) => blob.text());
}
