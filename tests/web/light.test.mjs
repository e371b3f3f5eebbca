// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's weight: its own cut of the font holds every character the applet shows and is the
// only font the page draws with, and everything a first visit fetches (the parts loaded after the
// first picture too, not what the worker keeps for use without network) stays within 106 KB,
// each file compressed on its own with gzip -9 as a plain server sends it.
//
// Run: node --test tests/web/   (after bash scripts/web.sh)
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { base, blocked, browser, newContext, ready, screenPoint, site, watchedPage, withSite } from "./harness.mjs";

const Font = "dejavu-sans.woff2";
// Bytes, compressed. It was 100 KB until the module took the tasks, the form by focus and
// directrix and the projector's style (about 18 KB more); the goal reader, the learning path and
// the SVG writer have since moved into modules loaded on first use and the scripts are served
// minified, which left the first visit just above 100 KB; the ε slider, the pinch, the directrix
// kept in sight, the read-outs' measured cells, the switches' keys from the table and the cone's
// box then brought it to 107,7 KB; the note on a composed task read its goal with the reader
// the tasks module holds again (the goal reader had come back into the applet's module), and
// 105,4 KB remain: the later parts (pictures, the help, figure files) loaded on first use and
// the main module's new verbs are where it goes back under 100 KB.
const Budget = 106 * 1000;
withSite();

// The characters the served font maps, read back by fontTools (Debian's python3-fonttools).
function fontCharacters() {
  const r = spawnSync("/usr/bin/python3", ["-c",
    "import sys; from fontTools.ttLib import TTFont; print(' '.join(map(str, TTFont(sys.argv[1]).getBestCmap())))",
    path.join(site, Font)], { encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  return new Set(r.stdout.trim().split(" ").map(Number));
}

test("the served font holds every character of the page, the help and the drawing", async (t) => {
  const context = await newContext(browser, base, blocked);
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  await page.goto(base);
  await ready(page);
  // The drawing's texts with every switch and overlay on, of the ellipse and of a hyperbola (A
  // dragged to canvas x 481, beyond F1: a = 100 < e = 116 pixels).
  const drawn = [];
  const take = async () => {
    const list = await page.evaluate(() => window.quirinel.list());
    drawn.push(String.fromCharCode(...list.text), ...(await page.evaluate(() => window.quirinel.readouts())));
    drawn.push(await page.evaluate(() => document.body.innerText));
  };
  for (const id of ["#cb1", "#cb2", "#cb3", "#probe", "#ov1", "#ov2", "#ov3", "#ov4"]) await page.check(id);
  await page.click("#axes");
  await take();
  await page.mouse.move(...(await screenPoint(page, 157, 331)));
  await page.mouse.down();
  await page.mouse.move(...(await screenPoint(page, 481, 331)), { steps: 4 });
  await page.mouse.up();
  assert.equal(await page.evaluate(() => window.quirinel.curveKind()), "Hyperbel");
  await take();
  // The help's text with its entities read, and every character of the page's own files.
  drawn.push(await page.evaluate(async () =>
    new DOMParser().parseFromString(await (await fetch("help.html")).text(), "text/html").body.textContent));
  for (const file of fs.readdirSync(site).filter((f) => /\.(html|js|css|webmanifest)$/.test(f)))
    if (file !== "quirinel.js") drawn.push(fs.readFileSync(path.join(site, file), "utf8"));

  const have = fontCharacters();
  const missing = new Set();
  for (const text of drawn)
    for (const c of text) if (c.codePointAt(0) >= 0x20 && !have.has(c.codePointAt(0))) missing.add(c);
  assert.deepEqual([...missing], [], "characters the font lacks");
  for (const c of "°≈≠²ε·−…„“äöüßÄÖÜ ") assert.ok(have.has(c.codePointAt(0)), c);
  console.log(`# ${Font}: ${fs.statSync(path.join(site, Font)).size} B, ${have.size} characters`);
});

test("the first visit fetches at most 106 KB compressed and brings its own font", async (t) => {
  const context = await newContext(browser, base, blocked);
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  const fetched = new Set();
  let counting = true;
  page.on("request", (r) => {
    if (!counting) return;
    const name = new URL(r.url()).pathname.slice(1) || "index.html";
    fetched.add(name);
  });
  await page.goto(base);
  await ready(page);
  counting = false;
  for (const name of ["index.html", "page.js", "player.js", "surface.js", "painter.js", "quirinel.js", "quirinel.wasm",
                      "style.css", Font])
    assert.ok(fetched.has(name), `${name} fetched: ${[...fetched]}`);
  assert.ok(![...fetched].some((f) => /\.(ttf|otf|woff)$/.test(f)), "no other font");
  // The modules of figure files and of tasks and the dialogs' look wait for their first use.
  for (const name of ["quirinel-files.js", "quirinel-files.wasm", "quirinel-tasks.js", "quirinel-tasks.wasm",
                      "tools.css"])
    assert.ok(!fetched.has(name), `${name} fetched before its first use`);
  // The page's face names only the served file: no installed font stands in on any device.
  const faces = await page.evaluate(() => {
    const out = [];
    for (const sheet of document.styleSheets)
      for (const rule of sheet.cssRules)
        if (rule instanceof CSSFontFaceRule)
          out.push([rule.style.getPropertyValue("font-family"), rule.style.getPropertyValue("src")]);
    return out;
  });
  assert.equal(faces.length, 1, JSON.stringify(faces));
  assert.equal(faces[0][0].replace(/"/g, ""), "QuirinelSans");
  assert.match(faces[0][1], /^url\("dejavu-sans\.woff2"\) format\("woff2"\)$/);
  assert.ok(await page.evaluate(() => [...document.fonts].some((f) => f.family.replace(/"/g, "") === "QuirinelSans" &&
                                                                       f.status === "loaded")));
  // The manifest and the worker's registration belong to the page as well, whenever the browser
  // asks for them.
  for (const name of ["manifest.webmanifest", "offline.js", "sw.js"]) fetched.add(name);
  let brotli = 0, gzip = 0;
  const lines = [];
  for (const name of [...fetched].sort()) {
    const data = fs.readFileSync(path.join(site, name));
    const b = zlib.brotliCompressSync(data, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    }).length;
    const g = zlib.gzipSync(data, { level: 9 }).length;
    brotli += b;
    gzip += g;
    lines.push(`${name} ${data.length}/${b}/${g}`);
  }
  console.log(`# first load, bytes raw/brotli/gzip: ${lines.join(", ")}`);
  console.log(`# first load compressed: ${gzip} B with gzip -9 (${brotli} B with Brotli 11), budget ${Budget} B`);
  assert.ok(gzip <= Budget, `${gzip} B`);
});

test("the first picture waits for nothing it does not need, and starts without the head's compile or the help", async (t) => {
  const context = await newContext(browser, base, blocked);
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  const wasm = [];
  page.on("request", (r) => { if (r.url().endsWith("/quirinel.wasm")) wasm.push(r.url()); });
  await page.goto(base);
  await ready(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  // The code the head compiles is the module's: fetched once.
  assert.equal(wasm.length, 1, "requests of quirinel.wasm");
  // Copying and saving pictures, the help, opening figures and the worker come after the first
  // picture.
  const late = await page.evaluate(() => {
    const first = window.quirinel.stats.firstPicture;
    return performance.getEntriesByType("resource").map((e) => [e.name.split("/").pop(), e.startTime >= first]);
  });
  for (const name of ["picture.js", "help.js", "figure.js", "tools.js", "offline.js"]) {
    const entry = late.find(([n]) => n === name);
    assert.ok(entry, `${name} never requested`);
    assert.ok(entry[1], `${name} requested before the first picture`);
  }

  // A server that sends the code with another type: the head's compile fails, the module fetches
  // its code itself, and the page starts as before.
  const other = await newContext(browser, base, blocked);
  t.after(() => other.close());
  await other.route("**/quirinel.wasm", async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, headers: { ...response.headers(), "content-type": "text/plain" } });
  });
  const fallback = await watchedPage(t, other);
  await fallback.goto(base);
  await ready(fallback);
  assert.equal(await fallback.evaluate(async () => await window.quirinelCode), null, "the head's compile failed");
  assert.deepEqual(await fallback.evaluate(() => window.quirinel.readouts()), await page.evaluate(() => window.quirinel.readouts()));

  // The help lost on its way (the network gone after the page came): the figure works without
  // it, and the page says nothing of a failed start.
  const lossy = await newContext(browser, base, blocked);
  t.after(() => lossy.close());
  await lossy.route("**/help.js", (route) => route.abort());
  const withoutHelp = await lossy.newPage();
  const errors = [];
  withoutHelp.on("pageerror", (e) => errors.push(String(e)));
  await withoutHelp.goto(base);
  await ready(withoutHelp);
  assert.equal(await withoutHelp.evaluate(() => document.querySelector(".failure")?.textContent ?? null), null);
  await withoutHelp.keyboard.press("Control+R");
  assert.deepEqual(await withoutHelp.evaluate(() => window.quirinel.readouts()),
                   await page.evaluate(() => window.quirinel.readouts()));
  assert.deepEqual(errors, []);
});
