// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed app: after one visit the page starts without network from its service worker's
// cache, Chromium finds nothing missing to install it, and a new build replaces the old one's
// cache and shows itself at the next visit.
//
// Run: node --test tests/web/   (after bash scripts/web.sh)
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { DrawingArea, base, blocked, browser, launchProfile, newContext, readouts, ready, serve, site, stop,
         watchedPage, withSite } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
withSite();

// Until the page is in the hands of a worker, which takes over only once its cache is full.
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
}

const figure = (page) => page.locator("#figure").screenshot();
const live = (page) => page.locator("#readouts").textContent();

// The network taken away for real: the site's server ended, and the browser's HTTP cache emptied,
// so that only the service worker's cache can answer. Offline mode alone is not enough: in this
// Chromium it does not reach the worker's own fetch().
async function takeNetworkAway(page, server) {
  await stop(server);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.clearBrowserCache");
  await cdp.detach();
  await page.context().setOffline(true);
}

test("after one visit the site without network shows the same figures, read-outs and help", async (t) => {
  const own = await serve();
  t.after(() => own.child.kill());
  const context = await newContext(browser, own.url, blocked);
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  // The site's folder, its page by name, the embedded view and a figure's link; the embedded page
  // lays the figure out in a size of its own, so each address is compared with itself online.
  const addresses = [own.url, `${own.url}index.html`, `${own.url}?eingebettet=1`, `${own.url}#a=5&e=3&t=90`];
  const online = new Map();
  for (const address of addresses) {
    await page.goto(address);
    await ready(page);
    await controlled(page);
    online.set(address, { readouts: await readouts(page), live: await live(page), figure: await figure(page) });
  }
  assert.equal(online.get(own.url).readouts[0], "Halbachse a = 4,48");
  assert.equal(online.get(addresses[3]).readouts[0], "Halbachse a = 5");

  await takeNetworkAway(page, own);
  for (const address of [...addresses, own.url]) {
    await page.goto(address);
    await ready(page);
    const seen = online.get(address);
    assert.deepEqual(await readouts(page), seen.readouts, address);
    assert.equal(await live(page), seen.live, address);
    assert.ok(seen.figure.equals(await figure(page)), `${address}: the figure as online`);
  }
  assert.ok(await page.evaluate(() => document.fonts.check("13px QuirinelSans")));
  await page.evaluate(() => window.quirinel.openHelp());
  assert.equal(await page.locator("#help h2").first().textContent(), "Quirinel: Ellipse und Hyperbel");
});

test("a task link opened without network after one visit opens its task at once and checks its goal", async (t) => {
  const own = await serve();
  t.after(() => own.child.kill());
  const context = await newContext(browser, own.url, blocked);
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  // One visit without a task, which fetches none of the tasks' parts: the worker keeps them.
  await page.goto(own.url);
  await ready(page);
  await controlled(page);
  const fetched = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name.split("/").pop()));
  assert.ok(!fetched.some((name) => name.startsWith("quirinel-tasks")), fetched.join(", "));

  await takeNetworkAway(page, own);
  const link = "a=5&e=3&t=90&aufgabe=Drehe%20P%20um%20ein%20Grad%20weiter.&ziel=t:91";
  // By the page's name: a new visit, no fragment's change of the open page.
  await page.goto(`${own.url}index.html#${link}`);
  await ready(page);
  // The link's figure is the first picture: its goal was read, no notice refused it.
  assert.equal((await readouts(page))[0], "Halbachse a = 5");
  assert.ok(await page.locator("#notice").isHidden());
  await page.waitForFunction(() => window.quirinel.tasks !== undefined);
  const panel = page.getByRole("region", { name: "Aufgabe", exact: true });
  assert.equal(await panel.locator("#task-goal").textContent(), "Ziel: T = 91°");
  assert.equal(await panel.locator("#task-state").textContent(), "Stand: offen");
  await page.focus("#tb1");
  await page.keyboard.press("ArrowRight");
  assert.equal(await panel.locator("#task-state").textContent(), "Stand: geschafft");
});

// Width and height of a PNG from its header.
function pngSize(file) {
  const png = fs.readFileSync(file);
  assert.equal(png.toString("latin1", 12, 16), "IHDR");
  return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
}

test("the manifest is German, installable without complaint, and its icons are what it says", async (t) => {
  // A profile of its own: Chromium installs nothing from an incognito context.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quirinel-profile-"));
  const context = await launchProfile(profile, base, blocked);
  t.after(async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  const page = await watchedPage(t, context);
  await page.goto(base);
  await ready(page);
  await controlled(page);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  // The manifest as Chromium read it, and the file for what it does not report (the language).
  const { url, errors, manifest: read } = await cdp.send("Page.getAppManifest");
  assert.equal(url, `${base}manifest.webmanifest`);
  assert.deepEqual(errors, []);
  assert.equal(read.name, "Quirinel – Kegelschnitte");
  assert.match(read.description, /^Ellipse und Hyperbel zum Anfassen/);
  assert.equal(read.display, "kStandalone");
  assert.equal(read.startUrl, base);
  const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.lang, "de");
  assert.equal(read.icons.length, manifest.icons.length);
  const purposes = new Set();
  for (const icon of manifest.icons) {
    assert.equal(pngSize(path.join(site, icon.src)), icon.sizes, icon.src);
    for (const p of icon.purpose.split(" ")) purposes.add(`${p} ${icon.sizes}`);
  }
  for (const want of ["any 192x192", "any 512x512", "maskable 512x512"]) assert.ok(purposes.has(want), want);
});

// A copy of the site whose service worker is written anew by the build's own step.
function writeWorker(dir) {
  const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  const files = JSON.parse(worker.match(/const Files = (\[.*\]);/)[1]);
  const release = worker.match(/const Version = "quirinel-([0-9.]+)-[0-9a-f]{16}"/)[1];
  const r = spawnSync("cmake", [`-DSITE=${dir}`, `-DTEMPLATE=${path.resolve(here, "../../web/sw.js.in")}`,
                                `-DFILES=${files.join(",")}`, `-DVERSION=${release}`,
                                "-P", path.resolve(here, "../../web/service_worker.cmake")],
                      { encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  return fs.readFileSync(path.join(dir, "sw.js"), "utf8").match(/const Version = "(quirinel-[0-9.]+-[0-9a-f]{16})"/)[1];
}

test("a new build brings a new cache, drops the old one and shows itself at the next visit", async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quirinel-site-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  fs.cpSync(site, dir, { recursive: true });
  const first = writeWorker(dir);
  assert.equal(writeWorker(dir), first, "the same files, the same version");
  const own = await serve(dir);
  t.after(() => own.child.kill());
  const context = await newContext(browser, own.url, blocked);
  t.after(() => context.close());
  const caches = (page) => page.evaluate(() => caches.keys());
  const help = (page) => page.evaluate(async () => (await fetch("help.html")).text());

  const visit1 = await watchedPage(t, context);
  await visit1.goto(own.url);
  await ready(visit1);
  await controlled(visit1);
  assert.deepEqual(await caches(visit1), [first]);
  await visit1.close();

  // The next build: one changed file.
  const marker = "<p>Neue Fassung</p>";
  fs.appendFileSync(path.join(dir, "help.html"), marker);
  const second = writeWorker(dir);
  assert.notEqual(second, first);

  // This visit finds the new worker, which takes over and drops the old cache.
  const visit2 = await watchedPage(t, context);
  await visit2.goto(own.url);
  await ready(visit2);
  for (let i = 0; i < 150 && (await caches(visit2)).join() !== second; ++i) await visit2.waitForTimeout(100);
  assert.deepEqual(await caches(visit2), [second]);
  await visit2.close();

  // The next visit shows the new build, also without network.
  const visit3 = await watchedPage(t, context);
  await takeNetworkAway(visit3, own);
  await visit3.goto(own.url);
  await ready(visit3);
  assert.ok((await help(visit3)).endsWith(marker), "the new help");
  assert.equal((await readouts(visit3))[0], "Halbachse a = 4,48");
  assert.equal((await visit3.locator("#figure").boundingBox()).width, DrawingArea.width);
});
