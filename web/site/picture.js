// Copying and saving the picture, by button and by Ctrl+C and Ctrl+S as on the desktop. The PNG
// is drawn afresh from the module's list at the screen's device pixel ratio (so without the ring
// of a selected handle), the SVG is the module's writer's; saving downloads both, never through
// the browser's own dialog for the page.

const Status = {
  copied: "Bild in die Zwischenablage kopiert.",
  copyRefused: "Das Bild konnte nicht kopiert werden: Der Browser erlaubt hier keinen Zugriff auf die Zwischenablage.",
  saved: "Bild gespeichert: quirinel.png und quirinel.svg.",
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
// simulation left underived, `status` the element that tells the outcome.
export function bindPicture({ module: M, player, prepare, status }) {
  const say = (text) => {
    status.textContent = "";
    status.textContent = text;
  };

  const pngCanvas = () => {
    prepare();
    const ratio = window.devicePixelRatio || 1;
    const w = M._qn_list_width(), h = M._qn_list_height();
    const canvas = document.createElement("canvas");
    canvas.width = Math.max(1, Math.round(w * ratio));
    canvas.height = Math.max(1, Math.round(h * ratio));
    const ctx = canvas.getContext("2d", { alpha: false });
    ctx.fillStyle = "#fff";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    player.play(ctx, ratio);
    return canvas;
  };

  const svgBlob = () => {
    prepare();
    return new Blob([M.UTF8ToString(M._qn_svg())], { type: "image/svg+xml" });
  };

  async function copyPicture() {
    try {
      if (!navigator.clipboard?.write || typeof ClipboardItem === "undefined")
        throw new Error("no clipboard");
      // The item is handed over within the user's gesture, the image is made meanwhile.
      await navigator.clipboard.write([new ClipboardItem({ "image/png": pngOf(pngCanvas()) })]);
      say(Status.copied);
    } catch {
      say(Status.copyRefused);
    }
  }

  async function savePicture() {
    try {
      const png = await pngOf(pngCanvas());
      download(png, "quirinel.png");
      download(svgBlob(), "quirinel.svg");
      say(Status.saved);
    } catch {
      say(Status.saveFailed);
    }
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
  window.quirinel.svg = () => svgBlob().text();
}
