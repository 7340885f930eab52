// The browser build in headless Chromium, as a phone: a 390 x 844 viewport
// with touch. It serves the web folder (scripts/web) on loopback, plays the
// first steps of a new player with taps (the privacy window, the tutorial's
// first building, the swipe to the slot machine, a spin), reloads the page
// and checks from a dump that the progress is still there, checks that a
// second tab is refused, then cuts the network and starts the game again
// from the web app's offline copy. Screenshots go to --out.
//
// It reports, without judging them (they are benchmarks, not tests): the
// time from the page's start to the game's first frame, and the frame times
// during the spin.
//
//   node tests/web/browser_test.mjs --site build/web/site --out DIR [--chromium PATH]
//
// Exit code 77 (skipped) when there is no Chromium or no web folder.
import { createServer } from "node:http";
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { extname, join, normalize, resolve } from "node:path";
import { Browser } from "./cdp.mjs";

const options = { site: "build/web/site", out: "build/web-test", chromium: "/usr/bin/chromium" };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const site = resolve(options.site);
if (!existsSync(options.chromium)) {
  console.log(`browser test skipped: no Chromium at ${options.chromium}`);
  process.exit(77);
}
if (!existsSync(join(site, "index.html"))) {
  console.log(`browser test skipped: no web folder at ${site} (build it with scripts/web)`);
  process.exit(77);
}
mkdirSync(options.out, { recursive: true });

const VIEW = { width: 390, height: 844, deviceScaleFactor: 2 };
// A dump every quarter second for ten minutes: the test reads the game's
// state from it while its own taps play.
const SCRIPT = "wait 0.25\ndump live\n".repeat(2400);

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
                ".webmanifest": "application/manifest+json", ".txt": "text/plain" };

function startServer(port) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (path === "/test/session.txt") {
      response.writeHead(200, { "Content-Type": "text/plain", "Cache-Control": "no-store" });
      response.end(SCRIPT);
      return;
    }
    const file = normalize(join(site, path === "/" ? "index.html" : path));
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
                              "Cache-Control": "no-cache" });
    response.end(readFileSync(file));
  });
  return new Promise((ok) => server.listen(port, "127.0.0.1", () => ok(server)));
}

function stopServer(server) {
  server.closeAllConnections();
  return new Promise((ok) => server.close(ok));
}

const failures = [];
function check(condition, text) {
  console.log(`${condition ? "ok" : "FAILED"}: ${text}`);
  if (!condition) failures.push(text);
}

// The game's state from its latest dump.
async function state(page) {
  const text = await page.evaluate("document.getElementById('dump-live')?.textContent ?? ''");
  return text ? JSON.parse(text) : null;
}

async function waitForState(page, test, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 150));
  }
}

function findNode(s, suffix) {
  const nodes = (s.Scene ?? []).filter((n) => n.Path === suffix || n.Path.endsWith("/" + suffix));
  return nodes.length ? nodes[nodes.length - 1] : null;
}

// Reference-canvas units (1080 x 1920, top-left origin) to the page's CSS
// pixels: the canvas fills the viewport and the game letterboxes inside it.
function toPage(x, y) {
  const scale = Math.min(VIEW.width / 1080, VIEW.height / 1920);
  return { x: (VIEW.width - 1080 * scale) / 2 + x * scale, y: (VIEW.height - 1920 * scale) / 2 + y * scale };
}

// The records of the scripted run's "SaveDatas" container as IndexedDB
// holds them ({} when the container is missing or unreadable).
async function storedRecords(page) {
  return await page.evaluate(`new Promise((resolve) => {
    const open = indexedDB.open("reelhaven-scripted");
    open.onerror = () => resolve({});
    open.onsuccess = () => {
      const get = open.result.transaction("prefs").objectStore("prefs").get("SaveDatas");
      get.onerror = () => resolve({});
      get.onsuccess = () => {
        try {
          const records = JSON.parse(new TextDecoder().decode(get.result.bytes)).SaveDatas;
          resolve(Object.fromEntries(Object.entries(records).map(([name, text]) => [name, JSON.parse(text)])));
        } catch (e) {
          resolve({});
        }
        open.result.close();
      };
    };
  })`);
}

// Taps the centre of the node once it is on the canvas and has stood still
// for two dumps (popups and screens move in before they take taps).
async function tapNode(page, suffix) {
  let last = null;
  const s = await waitForState(page, (s) => {
    const node = findNode(s, suffix);
    const rect = node ? JSON.stringify(node.Rect) : null;
    const still = rect !== null && rect === last;
    last = rect;
    if (!still) return false;
    const [x, y, w, h] = node.Rect;
    return x + w / 2 > 0 && x + w / 2 < 1080 && y + h / 2 > 0 && y + h / 2 < 1920;
  }, `node ${suffix} still on the canvas`);
  const [x, y, w, h] = findNode(s, suffix).Rect;
  const at = toPage(x + w / 2, y + h / 2);
  await page.tap(at.x, at.y);
  return s;
}

async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", { ...VIEW, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await page.navigate(url);
  return page;
}

async function firstFrame(page) {
  return page.waitFor("self.reelhavenFirstFrameMs", 30000, "the game's first frame");
}

async function saveShot(page, name) {
  const file = join(options.out, name);
  writeFileSync(file, await page.screenshot());
  console.log(`screenshot: ${file}`);
}

const server0 = await startServer(0);
const port = server0.address().port;
let server = server0;
const base = `http://127.0.0.1:${port}/index.html`;
const scripted = `${base}?script=/test/session.txt`;
const browser = Browser.launch(options.chromium);
let page;
const started = Date.now();
try {
  page = await openGame(browser, scripted);
  const firstMs = await firstFrame(page);
  console.log(`figure: page start to first frame ${Math.round(firstMs)} ms`);

  // The privacy window, then the tutorial's first building.
  await tapNode(page, "privacy/window/panel/accept");
  // The first step brings the village into view, then lights up the hammer.
  await waitForState(page, (s) => s.TutorManager?.IsActive && s.TutorManager.IndexStep === 0 &&
                                  s.ScrollArea?.Screen === "Game" && !s.ScrollArea.Moving &&
                                  findNode(s, "tutor_step_0/highlight"), "tutorial step 0 on the village");
  await tapNode(page, "build_button");
  const before = await tapNode(page, "upgrade_row_0_buy");
  const bought = await waitForState(page, (s) => s.MapManager.Levels[0] === 1, "the first building bought");
  check(bought.EconomyManager.Coins === before.EconomyManager.Coins - before.MapManager.NextPrices[0],
        `one tap bought one level at its price (${before.MapManager.NextPrices[0]} coins)`);
  await tapNode(page, "tutor_button_2");
  // On the map a finger moving down swipes towards the slot machine.
  await waitForState(page, (s) => s.TutorManager.IndexStep === 3, "tutorial step 3");
  const from = toPage(540, 700), to = toPage(540, 1400);
  await page.swipe(from.x, from.y, to.x, to.y, 300);
  await waitForState(page, (s) => s.ScrollArea?.Screen === "Slot" && !s.ScrollArea.Moving && s.TutorManager.IndexStep === 4 &&
                                  findNode(s, "tutor_step_4/highlight"), "the slot machine's tutorial step");

  // A spin, with the frame times recorded by the page.
  await page.evaluate(`(() => {
    self.frameTimes = []; self.dumpTimes = []; Module.reelhavenPage.frameTimes = [];
    const show = Module.reelhavenPage.showFile;
    Module.reelhavenPage.showFile = (...a) => { self.dumpTimes.push(performance.now()); return show(...a); };
    let last = performance.now();
    const tick = (now) => { self.frameTimes.push([last, now]); last = now; if (!self.stopFrames) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  })()`);
  const spinStart = await tapNode(page, "spin_button");
  const spun = await waitForState(page, (s) => s.SlotManager.GlobalSpinsCount === spinStart.SlotManager.GlobalSpinsCount + 1,
                                  "the spin");
  await new Promise((r) => setTimeout(r, 4500));  // the reels settle, the prize is paid
  const frames = await page.evaluate("self.stopFrames = true; [self.frameTimes, self.dumpTimes, Module.reelhavenPage.frameTimes]");
  const gaps = frames[0].map(([a, b]) => b - a);
  const withoutDumps = frames[0].filter(([a, b]) => !frames[1].some((t) => t >= a && t <= b)).map(([a, b]) => b - a);
  const max = (list) => Math.round(Math.max(...list) * 10) / 10;
  const over = (list) => list.filter((g) => g > 33).length;
  const median = (list) => Math.round([...list].sort((a, b) => a - b)[Math.floor(list.length / 2)] * 10) / 10;
  console.log(`figure: spin frames ${gaps.length}, longest ${max(gaps)} ms, over 33 ms ${over(gaps)}; ` +
              `without the test's dump frames: longest ${max(withoutDumps)} ms, over 33 ms ${over(withoutDumps)}; ` +
              `the game's own work per frame: median ${median(frames[2])} ms, longest ${max(frames[2])} ms`);
  check(spun.SlotManager.GlobalSpinsCount === 1, "the tap on the spin button spun the reels once");
  await saveShot(page, "browser_after_spin.png");
  const kept = await state(page);

  // What IndexedDB holds before the reload: the game's own records.
  const stored = await storedRecords(page);
  check(stored.MapSaveData?.BuildingsProgress?.[0] === 1, "the bought level reached IndexedDB");
  check(stored.EconomySaveData?.Stars === kept.EconomyManager.Stars &&
        stored.EconomySaveData?._softMoney === kept.EconomyManager.Coins, "the stars and coins reached IndexedDB");

  // A reload: the progress comes back from IndexedDB.
  await page.reload();
  await page.waitFor("!self.reelhavenFirstFrameMs || document.getElementById('dump-live') === null", 10000, "the reload");
  await firstFrame(page);
  const back = await waitForState(page, () => true, "a dump after the reload");
  // The start-up rival attack may hit a village that was never attacked
  // (two times in three with no shield): it breaks the building, takes its
  // level and star and says so in the dump's broken flags.
  const hit = back.MapManager.Broken[0] === true;
  console.log(`after the reload a rival attack ${hit ? "broke" : "did not break"} the first building`);
  check(back.MapManager.Levels[0] === (hit ? 0 : 1), "the bought building is still there after a reload, or broken by a rival");
  check(back.SlotManager.GlobalSpinsCount === kept.SlotManager.GlobalSpinsCount, "the spin count is still there");
  check(back.EconomyManager.Coins === kept.EconomyManager.Coins,
        `the coins are still there (${kept.EconomyManager.Coins})`);
  check(back.EconomyManager.Stars === kept.EconomyManager.Stars - (hit ? 1 : 0),
        `the stars are still there (${kept.EconomyManager.Stars}, one fewer after a rival's hit)`);
  console.log(`tutorial step before the reload ${kept.TutorManager.IndexStep}, after it ${back.TutorManager.IndexStep}`);

  // A second tab of the same game is refused.
  const second = await openGame(browser, scripted);
  const refused = await second.waitFor(
    "document.getElementById('message')?.textContent.includes('already open in another tab')", 15000,
    "the second tab's refusal").catch(() => false);
  check(refused, "a second tab is refused with a message");
  check(!(await second.evaluate("!!self.reelhavenFirstFrameMs")), "the second tab did not start the game");
  await second.close();

  // The network cut: the web app starts from its offline copy.
  await page.waitFor("navigator.serviceWorker.controller !== null", 15000, "the service worker");
  server = null;
  await stopServer(server0);
  await page.navigate(base);
  await page.waitFor("!self.reelhavenFirstFrameMs", 10000, "the offline navigation");
  const offlineMs = await firstFrame(page);
  console.log(`figure: offline start to first frame ${Math.round(offlineMs)} ms`);
  check(offlineMs > 0, "the game starts with the network cut");
  await new Promise((r) => setTimeout(r, 1500));
  await saveShot(page, "browser_offline_start.png");
} catch (error) {
  failures.push(error.message);
  console.log(`FAILED: ${error.message}`);
  if (page) {
    console.log("page console (last lines):\n  " + page.console.slice(-40).join("\n  "));
    await saveShot(page, "browser_failure.png").catch(() => {});
  }
} finally {
  await browser.close();
  if (server) await stopServer(server);
}
console.log(`browser test took ${Math.round((Date.now() - started) / 1000)} s`);
const passed = failures.length === 0;
console.log(`${passed ? 1 : 0} passed, ${passed ? 0 : 1} failed`);
process.exit(passed ? 0 : 1);
