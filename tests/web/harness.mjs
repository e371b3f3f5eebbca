// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// What the browser tests beyond the end-to-end file share: a static server of a site folder on
// 127.0.0.1 (the page's own documented server, in a process of its own), the system's headless
// Chromium, and pages that fail their test on any console error, page error or request outside
// the site.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import os from "node:os";
import { after, before } from "node:test";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.QUIRINEL_SITE ?? path.resolve(here, "../../build-web/site");
export const Design = { width: 1001, height: 690 }; // the window's design size
export const DrawingArea = { width: 826, height: 661 };

export function serve(dir = site) {
  assert.ok(fs.existsSync(path.join(dir, "index.html")), `no site at ${dir}: run bash scripts/web.sh`);
  return new Promise((resolve, reject) => {
    const child = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "-d", dir, "0"],
                        { stdio: ["ignore", "pipe", "ignore"] });
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/port (\d+)/);
      if (m) resolve({ child, url: `http://127.0.0.1:${m[1]}/` });
    });
    child.on("exit", (code) => reject(new Error(`http.server ended with ${code}`)));
  });
}

// Ends a server of `serve` and resolves once it is gone and its port refuses connections.
export async function stop(server) {
  const gone = new Promise((resolve) => server.child.once("exit", resolve));
  server.child.kill();
  await gone;
  await assert.rejects(fetch(server.url), "the server still answers");
}

const browserOptions = {
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-background-networking", "--disable-component-update"],
};

export function launch() {
  return chromium.launch(browserOptions);
}

// The site served and the browser of a test file, from before its first test to after its last;
// the file fails if any of its pages asked for an address outside the site (`newContext`
// collects them in `blocked`).
export let base = "";
export let browser = null;
export const blocked = [];
export function withSite() {
  let server = null;
  before(async () => {
    ({ child: server, url: base } = await serve());
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    server?.kill();
    assert.deepEqual(blocked, [], "requests outside the site");
  });
}

// A context whose pages may fetch only below `base`; `blocked` collects every other address.
export async function newContext(browser, base, blocked, options = {}) {
  return guard(await browser.newContext({ viewport: Design, ...options }), base, blocked);
}

// The same in a browser of its own with a profile kept in the folder `profile`.
export async function launchProfile(profile, base, blocked) {
  return guard(await chromium.launchPersistentContext(profile, { ...browserOptions, viewport: Design }),
               base, blocked);
}

async function guard(context, base, blocked) {
  await context.route("**/*", (route) => {
    const url = route.request().url();
    if (url.startsWith(base)) return route.continue();
    blocked.push(url);
    return route.abort();
  });
  return context;
}

// A page of the context whose console errors and page errors fail the test `t`.
export async function watchedPage(t, context) {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  t.after(() => assert.deepEqual(errors, [], "console errors"));
  return page;
}

export async function ready(page) {
  await page.waitForFunction(() => document.documentElement.dataset.ready === "1");
}

export const readouts = (page) => page.evaluate(() => window.quirinel.readouts());

export async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById("figure").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// The screen position of the centre of drawing-area pixel (x, y), however the canvas is scaled.
export async function screenPoint(page, x, y) {
  const box = await canvasBox(page);
  const s = box.width / (await page.evaluate(() => window.quirinel.list().width));
  return [box.x + (x + 0.5) * s, box.y + (y + 0.5) * s];
}

// "Bild speichern" (button or Ctrl+S) asks PNG or SVG; each choice downloads that one file.
export async function saveOne(page, how, format) {
  const downloads = [];
  page.on("download", (d) => downloads.push(d));
  if (how === "key") {
    await page.focus("#figure");
    await page.keyboard.press("Control+s");
  } else {
    await page.click("#save");
  }
  await page.waitForFunction(() => document.getElementById("savechoice")?.open);
  await page.click(`#save-${format}`);
  for (let i = 0; i < 150 && downloads.length < 1; ++i) await new Promise((r) => setTimeout(r, 100));
  await new Promise((r) => setTimeout(r, 500)); // room for a second download, which must not come
  assert.deepEqual(downloads.map((d) => d.suggestedFilename()), [`quirinel.${format}`],
    `the page said: ${await page.locator("#tools-status").textContent()}`);
  assert.equal(await page.locator("#tools-status").textContent(), `Bild gespeichert: quirinel.${format}.`);
  return fs.readFileSync(await downloads[0].path());
}

// Width and height of a PNG from its header.
export function pngSize(png) {
  assert.equal(png.toString("latin1", 12, 16), "IHDR");
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}

// An SVG drawn by rsvg-convert at its own size, as PNG bytes.
export async function renderSvg(svgBytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quirinel-svg-"));
  try {
    fs.writeFileSync(path.join(dir, "bild.svg"), svgBytes);
    return await new Promise((resolve, reject) => {
      const child = spawn("rsvg-convert", [path.join(dir, "bild.svg")], { stdio: ["ignore", "pipe", "inherit"] });
      const out = [];
      child.stdout.on("data", (d) => out.push(d));
      child.on("error", reject);
      child.on("exit", (code) => (code === 0 ? resolve(Buffer.concat(out)) : reject(new Error(`rsvg-convert ${code}`))));
    });
  } finally {
    fs.rmSync(dir, { recursive: true });
  }
}
