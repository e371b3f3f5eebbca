// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Tasks that check themselves: the panel "Aufgabe" beside or below the figure while a task is
// open (its prompt, the goal in words, offen or geschafft, "Neu beginnen", "Lösung zeigen", and
// "Zurück" and "Weiter" on the learning path; on touch screens step buttons for the selected
// handle and "Werte eingeben"), the learning path ("Lernpfad") with its progress kept on this
// device, and the teacher's form "Aufgabe stellen …". The module checks the goal after every
// change a learner makes and says when a task is solved; the page shows it, keeps it and, in a
// learning platform's frame, reports it (scorm.js).

import { button, element, lazyDialog, showModal } from "./tools.js";

// The panel's look comes with it, before it shows (a sheet that fails leaves it plain).
await new Promise((resolve) => {
  const sheet = element("link", { rel: "stylesheet", href: "tasks.css" });
  sheet.addEventListener("load", resolve);
  sheet.addEventListener("error", resolve);
  document.head.append(sheet);
});

// The module's Changes bit of the task's state or text (web/api.cpp).
export const Task = 128;
const Open = 1, Solved = 2;

// The learning path's solved tasks on this device, by number from 0.
const ProgressKey = "quirinel-lernpfad";
function loadProgress() {
  try {
    const list = JSON.parse(localStorage.getItem(ProgressKey) ?? "[]");
    return new Set(Array.isArray(list) ? list.filter((n) => Number.isInteger(n) && n >= 0) : []);
  } catch {
    return new Set();
  }
}
function saveProgress(solved) {
  try {
    localStorage.setItem(ProgressKey, JSON.stringify([...solved].sort((x, y) => x - y)));
  } catch {
    // Storage refused (a private window when full): the progress holds for this visit.
  }
}

// The quantities and relations the teacher's form offers, as the goal's grammar names them.
const Quantities = [
  ["a", "Halbachse a"], ["b", "Halbachse b"], ["e", "Exzentrizität e"], ["eps", "numerische Exzentrizität ε"],
  ["p", "Parameter p"], ["pf1", "Abstand P–F1"], ["pf2", "Abstand P–F2"], ["po", "Abstand P–O"],
  ["t", "Anomalie t (°)"], ["art", "Art der Kurve"],
];
const Relations = [[":", "="], ["<", "<"], [">", ">"]];
const Kinds = [["ellipse", "Ellipse"], ["hyperbel", "Hyperbel"], ["kreis", "Kreis"]];

// `module` the applet's module; `openFigure(text)` opens a figure text as a link's; `show(c)`
// shows what a verb changed; `prepare()` derives what the simulation left underived.
export function bindTasks({ module: M, openFigure, show, prepare }) {
  if (typeof M._qn_task_state !== "function") return null; // a module without tasks
  const $ = (id) => document.getElementById(id);
  const text = (ptr) => M.UTF8ToString(ptr);
  const coarse = matchMedia("(pointer: coarse)");
  const progress = loadProgress();
  const pathCount = M._qn_path_count();
  let platform = null; // scorm.js's connection, where the page runs in a frame
  let solvedShown = false;

  // ---- The panel ----
  const stepButtons = [["task-left", "◀", -1, 0, "nach links"], ["task-right", "▶", 1, 0, "nach rechts"],
                       ["task-up", "▲", 0, -1, "nach oben"], ["task-down", "▼", 0, 1, "nach unten"]]
    .map(([id, sign, dx, dy, words]) => {
      const b = button(id, sign, { "aria-label": `Gewählten Punkt um 1 Pixel ${words} verschieben`, class: "task-step" });
      b.addEventListener("click", () => {
        prepare();
        show(M._qn_task_step(dx, dy));
      });
      return b;
    });
  const panel = element("section", { id: "task", "aria-labelledby": "task-title", hidden: "" },
    element("h2", { id: "task-title" }, "Aufgabe"),
    element("p", { id: "task-place" }),
    element("p", { id: "task-prompt" }),
    element("p", { id: "task-goal" }),
    element("p", { id: "task-state" }),
    element("p", { id: "task-status", role: "status", "aria-live": "polite", "aria-atomic": "true" }),
    element("p", { id: "task-solution", hidden: "" }),
    element("div", { id: "task-steps", role: "group", "aria-label": "Gewählten Punkt verschieben" }, ...stepButtons),
    element("div", { class: "task-buttons" },
            button("task-restart", "Neu beginnen"), button("task-solution-show", "Lösung zeigen"),
            button("task-values", "Werte eingeben"),
            button("task-back", "Zurück"), button("task-next", "Weiter")));
  // The region's name is the word "Aufgabe" alone.
  panel.setAttribute("aria-label", "Aufgabe");
  panel.removeAttribute("aria-labelledby");
  document.getElementById("app").append(panel);

  function refresh() {
    const state = M._qn_task_state();
    const open = state === Open || state === Solved;
    const app = document.getElementById("app");
    if (app.classList.contains("with-task") !== open) {
      app.classList.toggle("with-task", open);
      // The figure placed in its new space at once, not a frame later.
      window.dispatchEvent(new Event("resize"));
    }
    panel.hidden = !open;
    const inputAllowed = !open || M._qn_task_input_allowed() !== 0;
    const values = $("valuesbutton");
    if (values) values.disabled = !inputAllowed;
    if (!open) return;
    const index = M._qn_path_index();
    $("task-place").textContent = index >= 0 ? `Lernpfad: ${index + 1} von ${pathCount}, ${text(M._qn_path_title(index))}` : "";
    $("task-place").hidden = index < 0;
    $("task-prompt").textContent = text(M._qn_task_prompt());
    $("task-goal").textContent = text(M._qn_task_goal_words());
    $("task-state").textContent = state === Solved ? "Stand: geschafft" : "Stand: offen";
    panel.classList.toggle("solved", state === Solved);
    // The learning path's tasks bring a solution; a teacher's link has none.
    const hasSolution = text(M._qn_task_solution()) !== "";
    $("task-solution-show").hidden = !hasSolution;
    if (state === Solved && hasSolution) showSolution();
    else if (!solvedShown) $("task-status").textContent = "";
    $("task-back").hidden = $("task-next").hidden = index < 0;
    $("task-back").disabled = index <= 0;
    $("task-next").disabled = index < 0 || index + 1 >= pathCount;
    const touch = coarse.matches;
    $("task-steps").hidden = !touch;
    $("task-values").hidden = !touch || !inputAllowed;
    for (const b of stepButtons) b.disabled = M._qn_selected() <= 0;
  }
  coarse.addEventListener?.("change", refresh);

  function showSolution() {
    const solution = $("task-solution");
    solution.textContent = `Lösung: ${text(M._qn_task_solution())}`;
    solution.hidden = false;
  }

  // A task just solved: said once, kept, and reported.
  function solved() {
    const reached = text(M._qn_task_reached());
    const status = $("task-status");
    status.textContent = "";
    status.textContent = reached ? `Geschafft! ${reached}` : "Geschafft!";
    solvedShown = true;
    const index = M._qn_path_index();
    if (index >= 0) {
      progress.add(index);
      saveProgress(progress);
      listProgress();
    }
    const message = { task: index >= 0 ? index + 1 : text(M._qn_task_prompt()), solved: true,
                      figure: text(M._qn_figure_text()) };
    // Reported once the platform's connection is made, should the solve come first.
    const now = new Set(progress);
    platformReady.then(() => platform?.solved(platform.single ? new Set([0]) : now, message));
  }

  // After every verb the page shows: a changed task shows anew; a solve is told once.
  function changed(changes) {
    if (changes & Task) {
      if (M._qn_task_just_solved()) solved();
      refresh();
    } else if (!panel.hidden) {
      for (const b of stepButtons) b.disabled = M._qn_selected() <= 0;
    }
  }

  function act(changes) {
    solvedShown = false;
    $("task-status").textContent = "";
    $("task-solution").hidden = true;
    show(changes);
    refresh();
  }
  // A task of the path has no link of its own: the address loses the figure's.
  const openPath = (i) => {
    prepare();
    act(M._qn_path_open(i));
    if (location.hash) history.replaceState(history.state, "", `${location.pathname}${location.search}`);
  };
  $("task-restart").addEventListener("click", () => {
    prepare();
    act(M._qn_task_restart());
  });
  $("task-solution-show").addEventListener("click", showSolution);
  $("task-values").addEventListener("click", () => $("valuesbutton")?.click());
  $("task-back").addEventListener("click", () => openPath(M._qn_path_index() - 1));
  $("task-next").addEventListener("click", () => openPath(M._qn_path_index() + 1));

  // ---- The learning path ----
  const pathDialog = lazyDialog("path", "Lernpfad", () => {
    const list = element("ol", { id: "path-list" });
    const clear = button("path-clear", "Fortschritt löschen");
    clear.addEventListener("click", () => {
      progress.clear();
      saveProgress(progress);
      listProgress();
    });
    const close = button("path-close", "Schließen");
    close.addEventListener("click", () => pathDialog().close());
    return [element("p", {}, "Aufgaben von der Brennpunkteigenschaft bis zur Hyperbel, zur Leitlinie und zu den Einblendungen."),
            list, element("div", { class: "buttons" }, clear, close)];
  });
  function listProgress() {
    const list = document.getElementById("path-list");
    if (!list) return;
    list.replaceChildren(...Array.from({ length: pathCount }, (_, i) => {
      const done = progress.has(i);
      const b = button(`path-${i + 1}`, text(M._qn_path_title(i)), { "aria-describedby": `path-${i + 1}-state` });
      b.addEventListener("click", () => {
        pathDialog().close();
        openPath(i);
      });
      return element("li", { class: done ? "done" : "" }, b, " ",
                     element("span", { id: `path-${i + 1}-state` }, done ? "geschafft" : "offen"));
    }));
  }
  function showPath() {
    pathDialog();
    listProgress();
    showModal(pathDialog(), "path-1");
  }

  // ---- The teacher's form ----
  const composeDialog = lazyDialog("compose", "Aufgabe stellen", () => {
    const row = () => {
      const quantity = element("select", { class: "goal-name", "aria-label": "Größe" },
        ...Quantities.map(([v, t]) => element("option", { value: v }, t)));
      const relation = element("select", { class: "goal-relation", "aria-label": "Beziehung" },
        ...Relations.map(([v, t]) => element("option", { value: v }, t)));
      const value = element("input", { class: "goal-value", type: "text", "aria-label": "Wert", inputmode: "decimal", autocomplete: "off" });
      const kind = element("select", { class: "goal-kind", "aria-label": "Art", hidden: "" },
        ...Kinds.map(([v, t]) => element("option", { value: v }, t)));
      const remove = button("", "Entfernen", { class: "goal-remove" });
      remove.removeAttribute("id");
      const li = element("li", { class: "goal-row" }, quantity, relation, value, kind, remove);
      const kindShown = () => {
        const isKind = quantity.value === "art";
        kind.hidden = !isKind;
        value.hidden = relation.hidden = isKind;
      };
      quantity.addEventListener("change", () => { kindShown(); preview(); });
      remove.addEventListener("click", () => { li.remove(); preview(); });
      return li;
    };
    const rows = element("ol", { id: "compose-goals" }, row());
    const add = button("compose-add", "Bedingung hinzufügen");
    add.addEventListener("click", () => { rows.append(row()); preview(); });
    const form = element("form", { id: "compose-form" },
      element("p", { class: "hint" }, "Die jetzige Figur ist der Anfang der Aufgabe."),
      element("label", { for: "compose-prompt" }, "Aufgabe"),
      element("textarea", { id: "compose-prompt", rows: "3", maxlength: "500" }),
      element("p", { id: "compose-goals-title" }, "Ziel: alle Bedingungen"), rows, add,
      element("label", { for: "compose-tolerance" }, "Toleranz (leer: ein Pixel)"),
      element("input", { id: "compose-tolerance", type: "text", inputmode: "decimal", autocomplete: "off" }),
      element("label", { class: "check-line" }, element("input", { id: "compose-input", type: "checkbox", checked: "" }),
              " Werte eingeben erlaubt"),
      element("p", { id: "compose-message", role: "status", "aria-live": "polite" }),
      element("label", { for: "compose-link" }, "Link"),
      element("input", { id: "compose-link", type: "text", readonly: "" }),
      element("label", { for: "compose-text" }, "Text"),
      element("textarea", { id: "compose-text", rows: "3", readonly: "" }),
      element("div", { class: "buttons" },
              button("compose-copy", "Link kopieren"), button("compose-save", "Datei speichern"),
              button("compose-try", "Aufgabe öffnen"), button("compose-close", "Schließen")));
    form.addEventListener("input", preview);
    form.addEventListener("submit", (e) => e.preventDefault());
    form.querySelector("#compose-close").addEventListener("click", () => composeDialog().close());
    form.querySelector("#compose-copy").addEventListener("click", async () => {
      const link = $("compose-link").value;
      try {
        await navigator.clipboard.writeText(link);
        $("compose-message").textContent = "Link in die Zwischenablage kopiert.";
      } catch {
        $("compose-link").select();
        $("compose-message").textContent = "Der Link ist markiert; bitte kopieren.";
      }
    });
    form.querySelector("#compose-save").addEventListener("click", () => {
      const blob = new Blob([`${$("compose-text").value}\n`], { type: "application/x-quirinel" });
      const a = element("a", { href: URL.createObjectURL(blob), download: "aufgabe.quirinel" });
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    });
    form.querySelector("#compose-try").addEventListener("click", () => {
      const figure = $("compose-text").value;
      if (!figure) return;
      composeDialog().close();
      solvedShown = false;
      openFigure(figure);
      refresh();
    });
    return [form];
  });

  // The goal of the form's rows in the grammar the reader takes.
  function goalText() {
    return [...document.querySelectorAll("#compose-goals .goal-row")].map((li) => {
      const name = li.querySelector(".goal-name").value;
      if (name === "art") return `art:${li.querySelector(".goal-kind").value}`;
      return `${name}${li.querySelector(".goal-relation").value}${li.querySelector(".goal-value").value.trim()}`;
    }).join(";");
  }

  // The module composes the task from the current figure; its reader's verdict is the preview.
  function preview() {
    // The three texts, each ending in a zero byte, in the module's input buffer.
    const parts = [$("compose-prompt").value, goalText(), $("compose-tolerance").value.trim()]
      .map((s) => new TextEncoder().encode(s).subarray(0, 1360));
    const length = parts.reduce((n, b) => n + b.length + 1, 0);
    const at = M._qn_input(length);
    const pointers = [];
    let offset = at;
    for (const b of parts) {
      M.HEAPU8.set(b, offset);
      M.HEAPU8[offset + b.length] = 0;
      pointers.push(offset);
      offset += b.length + 1;
    }
    const figure = text(M._qn_task_compose(...pointers, $("compose-input").checked ? 1 : 0));
    $("compose-message").textContent = text(figure ? M._qn_task_note() : M._qn_task_error());
    $("compose-message").classList.toggle("refused", !figure);
    $("compose-text").value = figure;
    $("compose-link").value = figure ? `${location.origin}${location.pathname}#${figure}` : "";
    for (const id of ["compose-copy", "compose-save", "compose-try"]) $(id).disabled = !figure;
  }
  function compose() {
    prepare();
    composeDialog();
    preview();
    showModal(composeDialog(), "compose-prompt");
  }

  // ---- A learning platform or a parent page ----
  const inFrame = window.parent !== window || !!window.opener;
  const single = M._qn_task_state() !== 0 && M._qn_path_index() < 0;
  const platformReady = inFrame ? import("./scorm.js").then((m) => {
    const wanted = single ? new Set() : progress;
    platform = m.connectPlatform({ count: single ? 1 : pathCount, solved: wanted });
    if (platform) platform.single = single;
    if (platform?.platform && !single) {
      saveProgress(progress);
      // The learning path opens at its first task not yet solved.
      if (M._qn_task_state() === 0) {
        const first = Array.from({ length: pathCount }, (_, i) => i).find((i) => !progress.has(i));
        if (first !== undefined) openPath(first);
      }
    }
  }).catch((error) => console.warn(`Quirinel ohne Lernplattform: ${error?.message ?? error}`)) : Promise.resolve();

  // A page opened as the learning path's package starts at its first open task.
  if (!inFrame && new URLSearchParams(location.search).get("lernpfad") === "1" && M._qn_task_state() === 0) {
    const first = Array.from({ length: pathCount }, (_, i) => i).find((i) => !progress.has(i)) ?? 0;
    openPath(first);
  }
  refresh();
  window.quirinel.tasks = { progress: () => [...progress].sort((x, y) => x - y), platformReady };
  return { changed, openPath: showPath, compose };
}
