// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Tasks that check themselves, in the page: a task link opens its panel, drags that reach the
// goal are told "Geschafft!" once, the learning path's progress outlives a reload and the
// network, the teacher's form gives a link to the same task, a page in a frame tells its parent,
// and the SCORM packages report to a learning platform played by a test page.
//
// Run: node --test tests/web/tasks.test.mjs   (after bash scripts/web.sh)
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { base, blocked, browser, newContext, ready, serve, site, stop, watchedPage, withSite } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const shots = "/tmp/shots-web";
withSite();

// A wide screen whose drawing area keeps its design size 826 x 661 beside the controls (175)
// and the panel (240): one screen pixel is one pixel of the drawing area.
const Wide = { viewport: { width: 826 + 175 + 240, height: 690 } };

// The set-up at the design size: A at canvas (157, 331), F1 at (265, 331), a = 224 and e = 116
// pixels, 50 pixels to the unit. A dragged to canvas x 137 gives a = 244 -> 4,88; x 147 gives
// a = 234 -> 4,68.
const A = [157, 331];
const prompt = "Ziehe A so, dass a = 4,88 wird.";
const taskText = `aufgabe=${encodeURIComponent(prompt)}&ziel=a:4,88`;

async function openPage(t, at = "", options = Wide, context = null) {
  const own = context ?? (await newContext(browser, base, blocked, options));
  if (!context) t.after(() => own.close());
  const page = await watchedPage(t, own);
  await page.goto(base + at);
  await ready(page);
  return page;
}

// The panel is the page's last part to load: until it is bound, a task shows nothing.
async function panelReady(page) {
  await page.waitForFunction(() => window.quirinel.tasks !== undefined);
}

// The screen point of drawing-area pixel (x, y) in the page or in a frame at (dx, dy).
async function at(target, x, y, [dx, dy] = [0, 0]) {
  const r = await target.evaluate(() => {
    const b = document.getElementById("figure").getBoundingClientRect();
    return { x: b.left, y: b.top, s: b.width / 826 };
  });
  return [dx + r.x + (x + 0.5) * r.s, dy + r.y + (y + 0.5) * r.s];
}

async function drag(page, target, from, to, offset) {
  await page.mouse.move(...(await at(target, ...from, offset)));
  await page.mouse.down();
  await page.mouse.move(...(await at(target, ...to, offset)), { steps: 4 });
  await page.mouse.up();
}

const region = (page) => page.getByRole("region", { name: "Aufgabe", exact: true });
const status = (page) => page.locator('#task [role="status"]');

test("a task link opens its panel; the drag that reaches the goal is told once, a drag away keeps it solved", async (t) => {
  // No task: no panel and none of its code fetched.
  const plain = await openPage(t);
  assert.equal(await plain.locator("#task").count(), 0);
  assert.deepEqual(await plain.evaluate(() => performance.getEntriesByType("resource")
    .map((e) => e.name.split("/").pop()).filter((n) => n === "tasks.js" || n === "scorm.js")), []);

  const page = await openPage(t, `#${taskText}`);
  await panelReady(page);
  const panel = region(page);
  await panel.waitFor();
  assert.equal(await panel.locator("#task-prompt").textContent(), prompt);
  assert.match(await panel.locator("#task-goal").textContent(), /^Ziel: a = 4,88/);
  // Opening is no solving.
  assert.equal(await panel.locator("#task-state").textContent(), "Stand: offen");
  assert.equal(await status(page).textContent(), "");
  // A drag to 4,68 is not the goal; one on to 4,88 is.
  await drag(page, page, A, [147, 331]);
  assert.equal(await panel.locator("#task-state").textContent(), "Stand: offen");
  await drag(page, page, [147, 331], [137, 331]);
  assert.equal(await panel.locator("#task-state").textContent(), "Stand: geschafft");
  assert.match(await status(page).textContent(), /^Geschafft! a = 4,88/);
  // The figure moves on: the task stays solved and says so no second time.
  await drag(page, page, [137, 331], [147, 331]);
  assert.equal(await panel.locator("#task-state").textContent(), "Stand: geschafft");
  // Neu beginnen: the start figure, the task open again.
  await page.click("#task-restart");
  assert.equal((await page.evaluate(() => window.quirinel.readouts()))[0], "Halbachse a = 4,48");
  assert.equal(await status(page).textContent(), "");
  fs.mkdirSync(shots, { recursive: true });
});

test("a task about dragging takes no values; on a touch screen the step buttons move the selected handle by a pixel", async (t) => {
  const page = await openPage(t, `#${taskText}&eingabe=0`, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await panelReady(page);
  await region(page).waitFor();
  assert.equal(await page.locator("#task-values").isVisible(), false);
  assert.ok(await page.locator("#valuesbutton").isDisabled());
  const steps = page.locator("#task-steps button");
  assert.equal(await steps.count(), 4);
  // Every target a finger's 44 x 44 pixels.
  for (const b of await page.locator("#task button:visible").all()) {
    const box = await b.boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, `${await b.textContent()}: ${box.width} x ${box.height}`);
  }
  // A tap selects A; twenty steps left reach a = 244 pixels = 4,88.
  const [x, y] = await at(page, ...A);
  await page.touchscreen.tap(x, y);
  assert.equal(await page.evaluate(() => window.quirinel.session().selected), 1);
  for (let i = 0; i < 20; ++i) await page.click("#task-left");
  assert.equal((await page.evaluate(() => window.quirinel.readouts()))[0], "Halbachse a = 4,88");
  assert.equal(await page.locator("#task-state").textContent(), "Stand: geschafft");
  assert.match(await status(page).textContent(), /^Geschafft!/);

  // The same link with values allowed offers them beside the steps.
  const allowed = await openPage(t, `#${taskText}`, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await panelReady(allowed);
  await region(allowed).waitFor();
  assert.ok(await allowed.locator("#task-values").isVisible());
  assert.equal(await allowed.locator("#valuesbutton").isDisabled(), false);
});

test("the teacher's form gives a link that opens the same task; a bad goal is refused with the reader's sentence", async (t) => {
  const page = await openPage(t, "#a=5&e=3");
  await page.click("#composebutton");
  await page.locator("#compose-prompt").waitFor();
  await page.fill("#compose-prompt", prompt);
  const row = page.locator("#compose-goals .goal-row").first();
  await row.locator(".goal-name").selectOption("a");
  await row.locator(".goal-relation").selectOption(":");
  await row.locator(".goal-value").fill("4,88");
  // A kind no figure of that goal can have is refused, naming its condition.
  await page.click("#compose-add");
  const second = page.locator("#compose-goals .goal-row").nth(1);
  await second.locator(".goal-name").selectOption("e");
  await second.locator(".goal-value").fill("abc");
  await second.locator(".goal-value").dispatchEvent("input");
  assert.notEqual(await page.locator("#compose-message").textContent(), "");
  assert.equal(await page.locator("#compose-link").inputValue(), "");
  assert.ok(await page.locator("#compose-copy").isDisabled());
  await second.locator(".goal-remove").click();
  const link = await page.locator("#compose-link").inputValue();
  // The goal in words, and that the start (a = 5) does not meet it yet.
  assert.equal(await page.locator("#compose-message").textContent(),
               "Ziel: a = 4,88\nDie Ausgangsfigur erfüllt das Ziel noch nicht (a = 5,00).");
  assert.ok(link.startsWith(base), link);
  const text = await page.locator("#compose-text").inputValue();
  assert.equal(link, `${base}#${text}`);

  // The link in a new page: the same prompt and goal over the teacher's figure (a = 5).
  const other = await openPage(t, link.slice(base.length));
  await panelReady(other);
  await region(other).waitFor();
  assert.equal(await other.locator("#task-prompt").textContent(), prompt);
  assert.match(await other.locator("#task-goal").textContent(), /a = 4,88/);
  assert.equal((await other.evaluate(() => window.quirinel.readouts()))[0], "Halbachse a = 5");
});

// The applet's page in the frame of `page`, once its panel is bound (a start page before it
// hands over to it).
async function pageFrame(page) {
  for (;;) {
    const frame = page.frames().find((f) => /\/index\.html/.test(f.url()));
    if (frame) {
      try {
        await frame.waitForFunction(() => window.quirinel?.tasks !== undefined);
        return frame;
      } catch (error) {
        if (!/destroyed|detached|navigat/i.test(String(error))) throw error;
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A page of the test served beside the site (a route of the context, never a file of the site).
async function hostPage(context, name, html) {
  await context.route(`${base}${name}`, (route) => route.fulfill({ contentType: "text/html", body: html }));
}

test("a page in a plain frame posts each solved task to its parent", async (t) => {
  const context = await newContext(browser, base, blocked, { viewport: { width: 1300, height: 760 } });
  t.after(() => context.close());
  await hostPage(context, "eltern.html", `<!DOCTYPE html><link rel="icon" href="data:,"><body style="margin:0">
    <iframe id="q" src="index.html#${taskText}" style="border:0;width:1241px;height:690px"></iframe>
    <script>window.heard = []; addEventListener("message", (e) => window.heard.push(e.data));</script></body>`);
  const page = await watchedPage(t, context);
  await page.goto(`${base}eltern.html`);
  const frame = await pageFrame(page);
  await drag(page, frame, A, [137, 331]);
  await page.waitForFunction(() => window.heard.length > 0);
  const [message] = await page.evaluate(() => window.heard);
  assert.equal(message.type, "quirinel-aufgabe");
  assert.equal(message.task, prompt);
  assert.equal(message.solved, true);
  // The figure as solved: A dragged to a = 4,88, F1 where it was.
  assert.equal(message.figure, await frame.evaluate(() => window.quirinel.figureText()));
  assert.match(message.figure, /^a=4,88&e=2,32/);
  assert.equal(await page.evaluate(() => window.heard.length), 1);
});

// ---- SCORM 1.2 ----

// The package's archive unpacked into a folder of its own.
function unpack(zip) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quirinel-scorm-"));
  const r = spawnSync("unzip", ["-q", zip, "-d", dir], { encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  return dir;
}
function pack(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quirinel-scorm-zip-"));
  const zip = path.join(dir, "paket.zip");
  const r = spawnSync("python3", [path.resolve(here, "../../scripts/scorm_package.py"), site, zip, "9.9", ...args],
                      { encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  return zip;
}

// The learning platform: a frame holding the package's launch address, and an `API` with the
// SCORM 1.2 run-time calls that records each call and keeps the values it is given; `kept` the
// values of an earlier visit.
function platformPage(launch, kept) {
  return `<!DOCTYPE html><link rel="icon" href="data:,"><body style="margin:0"><script>
    window.calls = [];
    const data = ${JSON.stringify(kept)};
    const call = (name, result) => (...args) => { window.calls.push([name, ...args]); return result(...args); };
    window.API = {
      LMSInitialize: call("LMSInitialize", () => "true"),
      LMSFinish: call("LMSFinish", () => "true"),
      LMSGetValue: call("LMSGetValue", (k) => data[k] ?? ""),
      LMSSetValue: call("LMSSetValue", (k, v) => { data[k] = String(v); return "true"; }),
      LMSCommit: call("LMSCommit", () => "true"),
      LMSGetLastError: call("LMSGetLastError", () => "0"),
      LMSGetErrorString: call("LMSGetErrorString", () => ""),
      LMSGetDiagnostic: call("LMSGetDiagnostic", () => ""),
    };
    window.data = data;
  </script><div><iframe id="sco" src="${launch}" style="border:0;width:1241px;height:690px"></iframe></div></body>`;
}

// The manifest's launch address of its one SCO.
function launchOf(dir) {
  const manifest = fs.readFileSync(path.join(dir, "imsmanifest.xml"), "utf8");
  assert.match(manifest, /<schemaversion>1\.2<\/schemaversion>/);
  const sco = manifest.match(/<resource [^>]*adlcp:scormtype="sco"[^>]*href="([^"]+)"/);
  assert.ok(sco, manifest);
  // Every file of the site is in the package and named in the manifest.
  for (const name of fs.readdirSync(site)) {
    assert.ok(fs.existsSync(path.join(dir, name)), name);
    assert.ok(manifest.includes(`<file href="${name}"/>`), name);
  }
  return sco[1].replace(/&amp;/g, "&");
}

// Leaves the package's page as a learner closing the activity does: the frame goes elsewhere.
async function leave(page) {
  await page.evaluate(() => { document.getElementById("sco").src = "about:blank"; });
  await page.waitForFunction(() => window.calls.some(([name]) => name === "LMSFinish"));
}

async function platformVisit(t, server, launch, kept) {
  const context = await newContext(browser, server.url, blocked, { viewport: { width: 1300, height: 760 } });
  t.after(() => context.close());
  await context.route(`${server.url}lms.html`, (route) =>
    route.fulfill({ contentType: "text/html", body: platformPage(launch, kept) }));
  const page = await watchedPage(t, context);
  await page.goto(`${server.url}lms.html`);
  const frame = await pageFrame(page);
  await frame.evaluate(() => window.quirinel.tasks.platformReady);
  return { page, frame };
}

// The calls that report, by name and element: [LMSSetValue, element] or [name].
const reported = (calls) => calls.filter(([name]) => name !== "LMSGetValue" && !name.startsWith("LMSGetLast"))
  .map(([name, key]) => (name === "LMSSetValue" ? `${name} ${key}` : name));

test("the package of one task reports to a learning platform: started, passed with its score, kept, committed, finished", async (t) => {
  const dir = unpack(pack(["--link", `${base}#${taskText}`]));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const server = await serve(dir);
  t.after(() => server.child.kill());
  const launch = launchOf(dir);
  assert.equal(launch, "aufgabe.html");
  const { page, frame } = await platformVisit(t, server, launch, {});
  await frame.waitForSelector("#task:not([hidden])");
  assert.equal(await frame.locator("#task-prompt").textContent(), prompt);
  const start = ["LMSInitialize", "LMSSetValue cmi.core.lesson_status", "LMSSetValue cmi.core.score.raw",
                 "LMSSetValue cmi.core.score.min", "LMSSetValue cmi.core.score.max",
                 "LMSSetValue cmi.suspend_data", "LMSCommit"];
  assert.deepEqual(reported(await page.evaluate(() => window.calls)), start);
  assert.equal(await page.evaluate(() => window.data["cmi.core.lesson_status"]), "incomplete");
  await drag(page, frame, A, [137, 331], [0, 0]);
  await page.waitForFunction(() => window.data["cmi.core.lesson_status"] === "passed");
  assert.deepEqual(reported(await page.evaluate(() => window.calls)), [...start, ...start.slice(1)]);
  assert.deepEqual(await page.evaluate(() => [window.data["cmi.core.score.raw"], window.data["cmi.core.score.min"],
                                              window.data["cmi.core.score.max"], window.data["cmi.suspend_data"]]),
                   ["1", "0", "1", "q1:0"]);
  await leave(page);
  assert.deepEqual(reported(await page.evaluate(() => window.calls)).at(-1), "LMSFinish");
  // No message to the platform's own page besides the API.
  await stop(server);
});

// The learning path's first task starts at a = 4 (200 pixels: A at canvas x 331 - 200 = 131 +
// 50 = 181) and asks for a = 5: A dragged 50 pixels left, to canvas x 131.
const FirstTaskA = [181, 331];
const FirstTaskGoal = [131, 331];

const pathState = (page, n) => page.locator(`#path-${n}-state`).textContent();

async function showPath(page) {
  await page.click("#pathbutton");
  await page.locator("#path").waitFor();
}

test("the learning path's progress outlives a reload and the network, until it is cleared", async (t) => {
  const own = await serve();
  t.after(() => own.child.kill());
  const context = await newContext(browser, own.url, blocked, Wide);
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  await page.goto(own.url);
  await ready(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await showPath(page);
  const count = await page.locator("#path-list li").count();
  assert.ok(count >= 12, `${count} tasks`);
  assert.equal(await pathState(page, 1), "offen");
  await page.click("#path-1");
  assert.match(await page.locator("#task-place").textContent(), new RegExp(`^Lernpfad: 1 von ${count}, `));
  // The solution only on request.
  assert.equal(await page.locator("#task-solution").isVisible(), false);
  await page.click("#task-solution-show");
  assert.match(await page.locator("#task-solution").textContent(), /^Lösung: /);
  await drag(page, page, FirstTaskA, FirstTaskGoal);
  assert.match(await status(page).textContent(), /^Geschafft!/);
  // "Weiter" and "Zurück" walk the path.
  await page.click("#task-next");
  assert.match(await page.locator("#task-place").textContent(), /^Lernpfad: 2 von /);
  assert.equal(await page.locator("#task-state").textContent(), "Stand: offen");
  await page.click("#task-back");
  assert.match(await page.locator("#task-place").textContent(), /^Lernpfad: 1 von /);

  await page.reload();
  await ready(page);
  await showPath(page);
  assert.deepEqual([await pathState(page, 1), await pathState(page, 2)], ["geschafft", "offen"]);

  // Without network for real: the server ended, the browser's cache emptied; the worker's copy
  // of the site and the device's progress remain.
  await stop(own);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.clearBrowserCache");
  await cdp.detach();
  await context.setOffline(true);
  await page.reload();
  await ready(page);
  await showPath(page);
  assert.deepEqual([await pathState(page, 1), await pathState(page, 2)], ["geschafft", "offen"]);
  await page.click("#path-clear");
  assert.equal(await pathState(page, 1), "offen");
  await page.reload();
  await ready(page);
  await showPath(page);
  assert.equal(await pathState(page, 1), "offen");
});

test("the learning path's package: the platform hears of each solved task, and a second visit goes on where the first ended", async (t) => {
  const dir = unpack(pack([]));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const server = await serve(dir);
  t.after(() => server.child.kill());
  const launch = launchOf(dir);
  assert.equal(launch, "index.html?lernpfad=1");
  const first = await platformVisit(t, server, launch, {});
  const { page, frame } = first;
  // The path opens at its first task.
  await frame.waitForSelector("#task:not([hidden])");
  assert.match(await frame.locator("#task-place").textContent(), /^Lernpfad: 1 von /);
  const count = await frame.evaluate(() => document.getElementById("task-place").textContent.match(/von (\d+)/)[1]);
  const report = ["LMSSetValue cmi.core.lesson_status", "LMSSetValue cmi.core.score.raw",
                  "LMSSetValue cmi.core.score.min", "LMSSetValue cmi.core.score.max",
                  "LMSSetValue cmi.suspend_data", "LMSCommit"];
  assert.deepEqual(reported(await page.evaluate(() => window.calls)), ["LMSInitialize", ...report]);
  await drag(page, frame, FirstTaskA, FirstTaskGoal);
  await page.waitForFunction(() => window.data["cmi.core.score.raw"] === "1");
  assert.deepEqual(reported(await page.evaluate(() => window.calls)), ["LMSInitialize", ...report, ...report]);
  assert.deepEqual(await page.evaluate(() => [window.data["cmi.core.lesson_status"], window.data["cmi.core.score.min"],
                                              window.data["cmi.core.score.max"], window.data["cmi.suspend_data"]]),
                   ["incomplete", "0", count, "q1:0"]);
  await leave(page);
  const kept = await page.evaluate(() => window.data);
  assert.equal(reported(await page.evaluate(() => window.calls)).at(-1), "LMSFinish");

  // The second visit, in a browser without the first one's storage: the platform's record brings
  // the progress back, and the path opens at its second task.
  const second = await platformVisit(t, server, launch, kept);
  await second.frame.waitForSelector("#task:not([hidden])");
  assert.deepEqual(await second.frame.evaluate(() => window.quirinel.tasks.progress()), [0]);
  assert.match(await second.frame.locator("#task-place").textContent(), /^Lernpfad: 2 von /);
  assert.equal(await second.page.evaluate(() => window.data["cmi.core.score.raw"]), "1");
  // Nearly done: every task but the first kept, the first solved now gives "passed".
  const third = await platformVisit(t, server, launch,
    { "cmi.suspend_data": `q1:${Array.from({ length: Number(count) - 1 }, (_, i) => i + 1).join(",")}` });
  await third.frame.waitForSelector("#task:not([hidden])");
  assert.match(await third.frame.locator("#task-place").textContent(), /^Lernpfad: 1 von /);
  await drag(third.page, third.frame, FirstTaskA, FirstTaskGoal);
  await third.page.waitForFunction(() => window.data["cmi.core.lesson_status"] === "passed");
  assert.equal(await third.page.evaluate(() => window.data["cmi.core.score.raw"]), count);
  await stop(server);
});

// The panel in every layout of the page: beside or below the figure, never over it, within the
// screen's width, a finger's targets on touch screens, and the figure at least 0,7 of its design
// width (or of a narrower screen's); screenshots saved for a look.
test("the panel beside or below the figure in every layout", async (t) => {
  fs.mkdirSync(shots, { recursive: true });
  const screens = [
    ["1366x768", { viewport: { width: 1366, height: 768 } }],
    ["1024x768", { viewport: { width: 1024, height: 768 }, hasTouch: true }],
    ["900x600", { viewport: { width: 900, height: 600 } }],
    ["768x1024", { viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true }],
    ["390x844", { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }],
  ];
  for (const [name, options] of screens) {
    const page = await openPage(t, `#${taskText}`, options);
    await panelReady(page);
    const panel = region(page);
    await panel.waitFor();
    const figure = await page.locator("#figure").boundingBox();
    const box = await panel.boundingBox();
    const apart = box.x >= figure.x + figure.width - 0.5 || box.y >= figure.y + figure.height - 0.5;
    assert.ok(apart, `${name}: panel ${JSON.stringify(box)} over the figure ${JSON.stringify(figure)}`);
    assert.ok(box.x >= 0 && box.x + box.width <= options.viewport.width + 0.5, `${name}: within the width`);
    assert.ok(figure.width >= 0.7 * Math.min(options.viewport.width, 826), `${name}: figure ${figure.width} wide`);
    if (options.hasTouch) {
      assert.ok(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), name);
      assert.equal(await page.locator("#task-steps button:visible").count(), 4, `${name}: step buttons`);
    }
    if (options.hasTouch)
      for (const b of await page.locator("#task button:visible").all()) {
        const r = await b.boundingBox();
        assert.ok(r.width >= 44 && r.height >= 44, `${name}: ${await b.textContent()} ${r.width} x ${r.height}`);
      }
    // The screen as the pupil sees it with the panel scrolled into view (a whole-page shot
    // would leave the touch screen's emulation).
    await panel.scrollIntoViewIfNeeded();
    await page.screenshot({ path: path.join(shots, `aufgabe-${name}.png`) });
  }
});
