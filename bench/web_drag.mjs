// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser edition's speed in the system's headless Chromium, at the design viewport, on a
// phone's layout (390 x 844) and, for the drag, on a wide screen (1440 x 900): the main thread's
// cost of one drag frame and the time from navigation to the first picture, each as median and
// 95th percentile and as a ratio to a floor measured in the same run.
//
//   node bench/web_drag.mjs [frames=300] [loads=15]     (after bash scripts/web.sh; loads=0
//                                                         times the drag frames only)
//
// The drag frames and their floor, the same frames with nothing handling the event, are timed
// in blocks by `dragFrames` (bench/drag_frames.mjs); a block that did not drag stops the run.
// Blocks with the view of the cone shown beside the figure alternate with them, and their
// frames are given as a ratio to the frames without it.
//
// The first picture: performance.now() when the page has drawn its first figure (the page's own
// mark) and at the end of the frame that shows it (the first task after its paint), served as a
// static host serves it (no isolation headers: those make Chromium move the page to a process of
// its own, some 100 ms that no visitor pays), in a Chromium driven over its DevTools pipe that
// attaches to a page only after it has drawn. Two visits, each in a new tab of the running, idle
// browser: the first visit (an origin the browser has never seen: no HTTP cache, no compiled
// code, no worker) and a later one answered from the page's worker's cache. The floor: the end
// of an empty page's first frame, visited as the first.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execSync, spawn } from "node:child_process";
import http from "node:http";
import { launch, ready, site } from "../tests/web/harness.mjs";
import { dragFrames } from "./drag_frames.mjs";

const frames = Number(process.argv[2] ?? 300);
const loads = Number(process.argv[3] ?? 15);

const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quirinel-bench-"));
fs.cpSync(site, dir, { recursive: true });
// The floor page: the end of its first frame, as the page's own "shown".
fs.writeFileSync(path.join(dir, "floor.html"),
                 "<!DOCTYPE html><html><body><script>requestAnimationFrame(() => { " +
                 "const c = new MessageChannel(); c.port1.onmessage = () => { window.first = performance.now(); " +
                 "document.documentElement.dataset.ready = '1'; }; c.port2.postMessage(0); });" +
                 "</script></body></html>");
// The copy served as a static host does, and for the drag with the headers of an isolated origin,
// which give performance.now() its fine resolution (5 microseconds instead of 100).
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".woff2": "font/woff2", ".png": "image/png", ".svg": "image/svg+xml",
                ".webmanifest": "application/manifest+json" };
async function listen(isolatedOrigin) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).slice(1) || "index.html";
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const isolation = isolatedOrigin ? { "Cross-Origin-Opener-Policy": "same-origin",
                                         "Cross-Origin-Embedder-Policy": "require-corp" } : {};
    response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
                              "Cache-Control": "no-cache", ...isolation });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}
const isolatedServer = await listen(true);
const base = isolatedServer.base;
const browser = await launch();

const quantile = (values, q) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.ceil(q * v.length) - 1)];
};
const summary = (values) => ({ median: quantile(values, 0.5), p95: quantile(values, 0.95) });

// Both runs alternate in blocks, so that a change of the machine's load touches both alike.
async function dragRun(viewport) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(base);
  await ready(page);
  const run = { drag: [], handler: [], floor: [], floorHandler: [], cone: [], coneHandler: [], lines: [] };
  // Whether the read-outs come as the page's text too (the figure shown small), which makes
  // every drag frame change the page: without the view, then with it.
  const lines = () => page.evaluate(() => !document.getElementById("textlines").hidden);
  const share = Math.ceil(frames / 3);
  for (let block = 0; block < 3; ++block) {
    for (const [whole, event] of await dragFrames(page, { frames: share, cone: false })) {
      run.drag.push(whole);
      run.handler.push(event);
    }
    if (block === 0) run.lines.push(await lines());
    // The same drag with the view of the cone beside the figure, recorded and drawn each frame.
    for (const [whole, event] of await dragFrames(page, { frames: share, cone: true })) {
      run.cone.push(whole);
      run.coneHandler.push(event);
    }
    for (const [whole, event] of await dragFrames(page, { frames: share, floor: true })) {
      run.floor.push(whole);
      run.floorHandler.push(event);
    }
  }
  run.lines = [run.lines[0], await lines()];
  run.moved = await page.evaluate(() => window.quirinel.readouts()[1]);
  run.isolated = await page.evaluate(() => window.crossOriginIsolated);
  await context.close();
  return run;
}
const layouts = [["design viewport 1001 x 690", { width: 1001, height: 690 }],
                 ["phone's layout 390 x 844", { width: 390, height: 844 }]];
const runs = [];
// A wide screen shows the figure and the view beside it at full size, so that the view changes
// nothing else of the page.
for (const [name, viewport] of [...layouts, ["wide screen 1440 x 900", { width: 1440, height: 900 }]])
  runs.push([name, await dragRun(viewport)]);
const dragVersion = browser.version();
await browser.close();

// The visits, in a Chromium of their own driven over its DevTools pipe: nothing is attached to a
// page (no automation's script, world or listener) until it has drawn, as in a pupil's browser.
async function visits({ width, height }) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quirinel-bench-profile-"));
  const chrome = spawn(process.env.CHROMIUM ?? "/usr/bin/chromium", [
    "--headless", "--no-sandbox", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`, "about:blank"], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  let lastCall = 0, received = "";
  const calls = new Map();
  chrome.stdio[4].on("data", (data) => {
    received += data;
    for (let end; (end = received.indexOf("\0")) >= 0; received = received.slice(end + 1)) {
      const message = JSON.parse(received.slice(0, end));
      calls.get(message.id)?.(message);
      calls.delete(message.id);
    }
  });
  const call = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = ++lastCall;
    calls.set(id, (m) => (m.error ? reject(new Error(`${method}: ${m.error.message}`)) : resolve(m.result)));
    chrome.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  });
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await sleep(2000); // the browser started and idle, its one tab open

  // A visit to `address` in a new tab, read once the page has drawn: [drawn, on screen, answered by
  // the worker].
  async function visitOf(address) {
    await sleep(1000); // the browser idle again after the last visit's tab closed
    const { targetId } = await call("Target.createTarget", { url: address });
    await sleep(1500);
    const { sessionId } = await call("Target.attachToTarget", { targetId, flatten: true });
    let values = null;
    for (let waited = 0; !values && waited < 20000; waited += 500) {
      const { result } = await call("Runtime.evaluate", { returnByValue: true, expression: `JSON.stringify(
        window.quirinel ? [quirinel.stats.firstPicture, quirinel.stats.firstShown,
                           navigator.serviceWorker.controller !== null]
                        : [window.first, window.first, false])` }, sessionId);
      values = JSON.parse(result.value ?? "null");
      if (values?.includes(null)) values = null;
      if (!values) await sleep(500);
    }
    await call("Target.closeTarget", { targetId });
    if (!values) throw new Error(`no first picture at ${address}`);
    return values;
  }

  // Each visit on an origin of its own. The first visits alternate with the floor's; the worker's
  // visits come after them, since a worker's install after a first picture keeps the machine busy
  // for a while.
  const visit = [], warm = [], empty = [];
  const origins = [];
  for (let i = 0; i < loads; ++i) {
    const origin = await listen(false);
    origins.push(origin);
    visit.push(await visitOf(origin.base));
    const { server, base } = await listen(false);
    empty.push(await visitOf(`${base}floor.html`));
    server.close();
  }
  for (const { server, base } of origins) {
    // A visit before the worker took over is not counted.
    for (let attempt = 1; ; ++attempt) {
      const values = await visitOf(base);
      if (values[2]) {
        warm.push(values);
        break;
      }
      if (attempt === 3) throw new Error("the worker never answered the page");
    }
    server.close();
  }
  const version = (await call("Browser.getVersion")).product;
  const closed = new Promise((resolve) => chrome.on("exit", resolve));
  await call("Browser.close").catch(() => chrome.kill());
  await closed;
  fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  return { visit, warm, empty, version };
}
const firstPictures = [];
for (const [name, viewport] of loads > 0 ? layouts : []) firstPictures.push([name, await visits(viewport)]);
const version = firstPictures[0]?.[1].version ?? dragVersion;

isolatedServer.server.close();
fs.rmSync(dir, { recursive: true, force: true });

const f = (v) => v.toFixed(3);
const line = (name, values, base) => {
  const s = summary(values), b = summary(base);
  return `${name.padEnd(34)} median ${f(s.median)} ms  p95 ${f(s.p95)} ms  ` +
         `(x${(s.median / b.median).toFixed(2)} / x${(s.p95 / b.p95).toFixed(2)} the floor)`;
};
console.log(`load: ${execSync("uptime").toString().trim()}; ${os.cpus().length} cores`);
console.log(`chromium: ${version}; ${frames} frames a layout, ${loads} loads`);
for (const [name, run] of runs) {
  console.log(`${name}: isolated (fine clock) ${run.isolated}; B's read-out after: ${run.moved}; ` +
              `read-outs as the page's text: ${run.lines[0] ? "yes" : "no"} without the view, ` +
              `${run.lines[1] ? "yes" : "no"} with it`);
  console.log(line("drag frame, main thread", run.drag, run.floor));
  console.log(line("  of it the event (handler, drawing)", run.handler, run.floorHandler));
  console.log(line("drag frame with the cone, main thread", run.cone, run.floor));
  console.log(line("  of it the event (handler, drawing)", run.coneHandler, run.floorHandler));
  const ratio = (a, b) => (summary(a).median / summary(b).median).toFixed(2);
  console.log(`  with the cone / without: x${ratio(run.cone, run.drag)} the frame, ` +
              `x${ratio(run.coneHandler, run.handler)} the event (median)`);
  console.log(line("  floor: frame, event unhandled", run.floor, run.floor));
  console.log(line("  floor: event unhandled", run.floorHandler, run.floorHandler));
}
const drawn = (values) => values.map(([d]) => d), shown = (values) => values.map(([, w]) => w);
for (const [layout, { visit, warm, empty }] of firstPictures) {
  console.log(`${layout}:`);
  for (const [name, values] of [["first visit", visit], ["from the worker's cache", warm]]) {
    console.log(line(`first picture drawn, ${name}`, drawn(values), shown(empty)));
    console.log(line(`  on screen (its frame's end)`, shown(values), shown(empty)));
  }
  console.log(line("  floor: empty page's first frame", shown(empty), shown(empty)));
}
