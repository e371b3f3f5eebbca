// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's report to a school's learning platform, without a server of ours. In a SCORM 1.2
// package the platform offers its run-time object `API` in a frame above the page (or in the
// window that opened it); the page starts the attempt, restores which tasks were solved from
// cmi.suspend_data, and after each solved task reports the status (incomplete, passed once every
// task is solved), the score (tasks solved of all), the solved tasks again and commits; leaving
// the page finishes the attempt. In a plain frame without that object the page tells its parent
// each solved task with a message. Loaded only in a frame or a window opened by another.

// How far up the frames the search goes, as the run-time's documentation suggests.
const SearchDepth = 7;

// The parent frame's `API`, else the opener's; frames of another origin cannot be read and end
// the search there.
function searchFrames(win) {
  for (let depth = 0; win && depth <= SearchDepth; ++depth) {
    try {
      if (win.API && typeof win.API.LMSInitialize === "function") return win.API;
      if (!win.parent || win.parent === win) return null;
    } catch {
      return null;
    }
    win = win.parent;
  }
  return null;
}

export function findApi(win = window) {
  const found = searchFrames(win);
  if (found) return found;
  try {
    return win.opener ? searchFrames(win.opener) : null;
  } catch {
    return null;
  }
}

// The solved tasks as kept in cmi.suspend_data: "q1:" and their numbers (from 0), comma-separated.
export function suspendText(solved) {
  return `q1:${[...solved].sort((x, y) => x - y).join(",")}`;
}
export function readSuspend(text, count) {
  const m = /^q1:([0-9,]*)$/.exec(String(text ?? ""));
  if (!m) return new Set();
  return new Set(m[1].split(",").filter((s) => s !== "").map(Number)
    .filter((n) => Number.isInteger(n) && n >= 0 && n < count));
}

// `count` the tasks of the attempt (the learning path's, or 1 for a single task); `solved` the
// set of those already solved on this device, which the platform's record joins. Gives
// { solved(set, message) } to call after each solved task with the tasks solved by then, or
// null where the page runs alone.
export function connectPlatform({ count, solved }) {
  const api = findApi();
  if (!api) return connectParent();
  if (String(api.LMSInitialize("")) !== "true") return connectParent();
  let finished = false;
  const get = (name) => String(api.LMSGetValue(name) ?? "");
  for (const n of readSuspend(get("cmi.suspend_data"), count)) solved.add(n);
  const was = get("cmi.core.lesson_status");
  const report = () => {
    const all = solved.size >= count;
    // A passed attempt stays passed.
    if (was !== "passed" || all) api.LMSSetValue("cmi.core.lesson_status", all ? "passed" : "incomplete");
    api.LMSSetValue("cmi.core.score.raw", String(solved.size));
    api.LMSSetValue("cmi.core.score.min", "0");
    api.LMSSetValue("cmi.core.score.max", String(count));
    api.LMSSetValue("cmi.suspend_data", suspendText(solved));
    api.LMSCommit("");
  };
  report();
  window.addEventListener("pagehide", () => {
    if (finished) return;
    finished = true;
    api.LMSFinish("");
  });
  return {
    platform: true,
    solved: (now) => {
      for (const n of now) if (n >= 0 && n < count) solved.add(n);
      if (!finished) report();
    },
  };
}

// A plain frame: the parent hears of each solved task; a window of its own tells nobody.
function connectParent() {
  if (window.parent === window) return null;
  return {
    platform: false,
    solved: (_, message) => window.parent.postMessage({ type: "quirinel-aufgabe", ...message }, "*"),
  };
}
