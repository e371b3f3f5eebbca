// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures brought to the page: "Figur öffnen" (a file chooser, Ctrl+O, or a file dropped on the
// page) for a figure file (.quirinel) or a PNG or SVG either edition saved, read by the files
// module as the desktop reads them; and "Werte eingeben" (Ctrl+E), the desktop's form checked
// by the reader on every edit. A refused file or form changes nothing; the reader's sentence
// says why.

import { button, element, filesModule, lazyDialog, putBytes, putText, showModal, toolButton } from "./tools.js";

// One byte beyond the largest file the reader takes, so that it refuses a larger one itself.
const FileLimit = 8 * 1024 * 1024 + 1;

// `module` the applet's module; `openFigure(text, values)` opens a figure text as a link's, or
// with `values` sets its values keeping an open task (page.js: stops the simulation, ends a
// drag, tells the reader's message and shows what changed);
// `tell(text, refused)` says something in the page's notice line.
export function bindFigure({ module: M, openFigure, tell }) {
  async function openFile(file) {
    const [F, bytes] = await Promise.all([filesModule(), file.slice(0, FileLimit).arrayBuffer()]);
    const n = putBytes(F, new Uint8Array(bytes));
    const read = F._qf_read(putText(F, file.name), n) === 1;
    const result = F.UTF8ToString(F._qf_result());
    if (read) openFigure(result);
    else tell(result, true);
  }

  // The file chooser.
  const chooser = element("input", {
    id: "figurefile", type: "file", hidden: "", tabindex: "-1",
    accept: ".quirinel,.png,.svg,image/png,image/svg+xml",
  });
  document.body.append(chooser);
  chooser.addEventListener("change", () => {
    const [file] = chooser.files;
    chooser.value = "";
    if (file) openFile(file);
  });
  const choose = () => {
    filesModule().catch(() => {}); // fetched while the user chooses
    chooser.click();
  };
  toolButton("openfigure", "Figur öffnen", "Figur öffnen: .quirinel, PNG oder SVG (Strg+O)", "Control+O")
    .addEventListener("click", choose);

  // One file dropped anywhere on the page.
  const carriesFiles = (e) => e.dataTransfer?.types.includes("Files");
  document.addEventListener("dragover", (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = "copy";
  });
  document.addEventListener("drop", (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault(); // never the browser's own opening of the file
    if (e.dataTransfer.files.length === 1) openFile(e.dataTransfer.files[0]);
  });

  // "Werte eingeben": the fields go to the files module, which asks the reader.
  let F = null;
  const input = (id, attributes = {}) =>
    element("input", { id, type: "text", inputmode: "decimal", autocomplete: "off", spellcheck: "false", ...attributes });
  const select = (id, attributes, ...options) =>
    element("select", { id, ...attributes }, ...options.map(([value, text]) => element("option", { value }, text)));
  const values = lazyDialog("values", "Werte eingeben", () => {
    const form = element("form", { id: "values-form" },
      element("div", { class: "fields" },
              element("label", { for: "value-a" }, "Halbachse a"), input("value-a"),
              select("value-choice", { "aria-label": "Zweite Größe" }, ["e", "Exzentrizität e"], ["b", "Halbachse b"]),
              input("value-length"),
              element("label", { for: "value-kind" }, "Art (mit b)"),
              select("value-kind", {}, ["ellipse", "Ellipse"], ["hyperbel", "Hyperbel"]),
              element("label", { for: "value-t" }, "Anomalie (°)"), input("value-t", { inputmode: "numeric" })),
      element("p", { class: "hint" },
              "Längen in Achseneinheiten, mit Komma oder Punkt; ein Minuszeichen legt den Punkt auf die andere Seite von O."),
      element("p", { id: "value-message", role: "status", "aria-live": "polite" }),
      element("div", { class: "buttons" },
              element("button", { id: "value-ok", type: "submit" }, "OK"),
              button("value-cancel", "Abbrechen")));
    form.addEventListener("input", check);
    form.addEventListener("submit", (e) => {
      e.preventDefault();
      if (!check()) return;
      values().close();
      openFigure(F.UTF8ToString(F._qf_values_text()), true);
    });
    form.querySelector("#value-cancel").addEventListener("click", () => values().close());
    return [form];
  });
  const field = (id) => values().querySelector(`#${id}`);
  const texts = () => ["value-a", "value-length", "value-t"].map(field);

  // The fields to the reader, its verdict to the form; whether it takes them.
  function check() {
    texts().forEach((t, i) => F._qf_set_value(i, putText(F, t.value)));
    const withB = field("value-choice").value === "b";
    F._qf_set_value_choice((withB ? 1 : 0) | (field("value-kind").value === "hyperbel" ? 2 : 0));
    field("value-kind").disabled = !withB;
    field("value-length").setAttribute("aria-label", withB ? "Halbachse b" : "Exzentrizität e");
    const taken = F._qf_check_values() === 1;
    field("value-ok").disabled = !taken;
    field("value-message").textContent = taken ? "" : F.UTF8ToString(F._qf_result());
    return taken;
  }

  async function enterValues() {
    // A task about dragging (eingabe=0) takes no values.
    if (M._qn_task_input_allowed?.() === 0) return;
    F = await filesModule();
    if (values().open) return;
    F._qf_values_fill(putText(F, M.UTF8ToString(M._qn_figure_text())));
    texts().forEach((t, i) => { t.value = F.UTF8ToString(F._qf_value(i)); });
    const bits = F._qf_value_choice();
    field("value-choice").value = bits & 1 ? "b" : "e";
    field("value-kind").value = bits & 2 ? "hyperbel" : "ellipse";
    check();
    showModal(values(), "value-a");
  }
  const valuesButton = toolButton("valuesbutton", "Werte eingeben", "Werte eingeben: a, e oder b, Art und Anomalie (Strg+E)", "Control+E");
  valuesButton.addEventListener("click", enterValues);
  // A task about dragging (eingabe=0) offers no values; the tasks' panel keeps this up to date.
  valuesButton.disabled = M._qn_task_input_allowed?.() === 0;

  document.addEventListener("keydown", (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey || e.repeat) return;
    const key = e.key.toLowerCase();
    if (key === "o") {
      e.preventDefault(); // not the browser's own "open file"
      choose();
    } else if (key === "e") {
      e.preventDefault();
      enterValues();
    }
  });
}
