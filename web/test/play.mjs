// Plays the game's web page in Debian's headless Chromium, as a player on a phone would
// (390 x 844 CSS pixels, touch, three device pixels to one):
//   node web/test/play.mjs SITE_DIR
// from a first start on an empty browser: the deck choice is confirmed and the guide's offer
// declined by taps; a whole two-player round is played by taps to its results, with a reload
// in the middle that must resume the round where it stood; the results come back after
// another reload; then, with the server stopped, the page starts again from its service
// worker, also after the browser itself was closed and started again. No console error may
// appear. Screenshots go to SITE_DIR/../web-test/, and the figures (download size, times to
// the first frame and to the table, frame times while cards move, memory) to its
// figures.json and to the output.
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";
import { startServer } from "../serve.mjs";

const site = path.resolve(process.argv[2] || "build/web/game/site");
const out = path.join(path.dirname(site), "web-test");
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kCanvas = { width: 720, height: 1260 };  // the game's own units, y up from the centre

// ------------------------------------------------------------------ the browser and the page

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        if (statSync(candidate).isFile()) return candidate;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH (Debian's package chromium; or set CHROMIUM)");
}

async function launch(userDataDir) {
  const args = [
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--disable-default-apps", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses to start as root otherwise
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir, args });
}

const problems = [];
let site0 = "";  // the address the page is served at: no request may go elsewhere
function watch(page, label) {
  page.on("request", (r) => {
    const u = r.url();
    if (!u.startsWith(site0) && !/^(data|blob):/.test(u)) problems.push(`${label}: a request left the page: ${u}`);
  });
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`${label}: console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`${label}: page error: ${e.message}`));
}

async function openPage(browser, label) {
  const page = await browser.newPage();
  await page.setViewport(kPhone);
  watch(page, label);
  // Every animation frame's time, for the figures.
  await page.evaluateOnNewDocument(() => {
    window.__frames = [];
    const tick = (t) => {
      // The game's first frame is the first animation frame after its start.
      if (window.__firstFrame === undefined && window.Module && Module.calledRun) window.__firstFrame = t;
      window.__frames.push(t);
      if (window.__frames.length > 40000) window.__frames.splice(0, 10000);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    window.__state = () => Module.ccall("scopa_state", "string", [], []);
  });
  return page;
}

// ------------------------------------------------------------------ reading and tapping the game

async function running(page) {
  return page.evaluate(() => !!(window.Module && Module.calledRun && Module._scopa_state));
}

async function state(page) {
  return JSON.parse(await page.evaluate(() => window.__state()));
}

// A path with '*' for one level and '**' for any number, as in the game's scripts.
function pattern(glob) {
  const parts = glob.split("/");
  let re = "^";
  parts.forEach((part, i) => {
    if (part === "**") {
      re += "(?:[^/]+/)*";
      return;
    }
    re += part.replace(/[.+?^${}()|[\]\\]/g, "\\$&").replace(/\*/g, "[^/]*") + (i < parts.length - 1 ? "/" : "");
  });
  return new RegExp(re + "$");
}

function find(s, glob) {
  const re = pattern(glob);
  return s.nodes.find((n) => n.activeInHierarchy && re.test(n.path));
}

async function waitFor(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await running(page)) {
      const s = await state(page);
      const found = test(s);
      if (found) return { s, found };
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 150));
  }
}

const waitForNode = (page, glob, seconds) => waitFor(page, glob, (s) => find(s, glob), seconds);

// Waits until what `read` reads of the state has held over three polls some frames apart:
// a panel that slides in, or a focus handed back as a panel closes, has come to rest. On a
// loaded machine the first state that shows a node can be one frame into its animation.
async function waitForSettled(page, what, read, seconds = 60) {
  let last, frame = -1, same = 0;
  return waitFor(page, what, (s) => {
    const v = read(s);
    if (v === undefined || s.frame === frame) return false;
    const key = JSON.stringify(v);
    same = key === last ? same + 1 : 0;
    last = key;
    frame = s.frame;
    return same >= 2 && v;
  }, seconds);
}

const settledNode = (page, glob) => waitForSettled(page, glob, (s) => {
  const n = find(s, glob);
  return n ? { path: n.path, position: n.position } : undefined;
});

// Where a point of the game's canvas is on the page: the table keeps its 4:7 shape, centred.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const scale = Math.min(r.width / kCanvas.width, r.height / kCanvas.height);
  const offX = (r.width - kCanvas.width * scale) / 2, offY = (r.height - kCanvas.height * scale) / 2;
  return { x: r.left + offX + (x + kCanvas.width / 2) * scale, y: r.top + offY + (kCanvas.height / 2 - y) * scale };
}

async function tap(page, node, how = "touch") {
  const p = await toPage(page, node.position[0], node.position[1]);
  if (how === "mouse") await page.mouse.click(p.x, p.y);
  else await page.touchscreen.tap(p.x, p.y);
}

async function shot(page, name) {
  mkdirSync(out, { recursive: true });
  await page.screenshot({ path: path.join(out, name + ".png") });
}

const handCards = (s) => s.match.seats[0].cardlist.map((c) => c.replace("-", ""));

function humansTurn(s) {
  const m = s.match;
  if (!m || !m.seats || !m.seats[0].myTurn || m.sendingcard || m.pause || m.waitSelect) return false;
  return !s.invokes.some((i) => i.name === "NextPlayer");
}

const resultsShown = (s) => find(s, "Canvas/EndPanel") && find(s, "Canvas/EndPanel/**/nextRound");

async function persisted(page) {
  await page.waitForFunction(() => Module.scopaPersistIdle && Module.scopaPersistIdle(), { timeout: 10000 });
}

// Plays the human's cards by taps (a capture choice takes its first group) until `done`
// holds, which is told the state and how many cards were played. The spans of page time
// in which a played card flew while the test left the page alone go to `quiet`.
async function play(page, done, quiet = [], seconds = 300) {
  const end = Date.now() + seconds * 1000;
  for (let played = 0; ; ) {
    const s = await state(page);
    if (done(s, played)) return s;
    if (Date.now() > end) throw new Error("the round did not get there in time");
    const group = find(s, "Canvas/choseBanner/layout/group_0");
    if (group) {
      await tap(page, group);
    } else if (humansTurn(s)) {
      const card = s.match.seats[0].cardlist.map((c) => find(s, "Canvas/player_main/handTrans/" + c.replace("-", ""))).find(Boolean);
      if (card) {
        await tap(page, card);
        ++played;
        // The card flies to the table while nobody asks the page anything.
        const from = await page.evaluate(() => performance.now());
        await new Promise((r) => setTimeout(r, 1200));
        quiet.push([from, from + 1150]);
        continue;
      }
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Waits until `card` has left the human's hand; a capture choice on the way is answered by
// the key 1, its first group.
async function played(page, card, how) {
  const { s } = await waitFor(page, `the card ${how} played`, (s) =>
    !handCards(s).includes(card) || find(s, "Canvas/choseBanner/layout/group_0"));
  if (handCards(s).includes(card)) {
    await page.keyboard.press("1");
    await waitFor(page, `the capture chosen by the key 1 after ${how}`, (s) => !handCards(s).includes(card));
  }
}

// A desktop browser: Tab and the arrows move the game's focus (the page keeps them), Enter
// plays the card it is on; at the next turn a card dragged with the mouse to the table plays.
async function keysAndDrag(page) {
  // A turn with two cards or more, so that the arrows have somewhere to go.
  let s = await play(page, (s) => humansTurn(s) && handCards(s).length >= 2);
  const onHand = (s) => s.focus && s.focus.startsWith("Canvas/player_main/handTrans/");
  const start = (await waitForSettled(page, "the focus to rest", (s) => s.focus || undefined)).found;
  await page.keyboard.press("Tab");
  s = (await waitFor(page, "Tab to move the focus", (s) => s.focus && s.focus !== start)).s;
  const tabbed = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (tabbed && tabbed !== "canvas") problems.push(`Tab took the page's focus to #${tabbed}`);
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  s = (await waitFor(page, "Shift+Tab to move the focus back", (s) => s.focus === start)).s;
  // The focus may rest on the settings button that last closed: down to the hand.
  for (let i = 0; i < 4 && !onHand(s); ++i) {
    await page.keyboard.press("ArrowDown");
    s = (await waitFor(page, "ArrowDown to move the focus", (t) => t.frame > s.frame + 1)).s;
  }
  const first = s.focus;
  await page.keyboard.press("ArrowRight");
  s = (await waitFor(page, "ArrowRight to move along the hand", (s) => onHand(s) && s.focus !== first)).s;
  const byKeys = s.focus.split("/").pop();
  await page.keyboard.press("Enter");
  await played(page, byKeys, "by Enter");

  s = (await waitFor(page, "the human's next turn", humansTurn)).s;
  const card = find(s, "Canvas/player_main/handTrans/" + handCards(s)[0]);
  const from = await toPage(page, card.position[0], card.position[1]);
  const to = await toPage(page, 0, 40);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 12 });
  await page.mouse.up();
  await played(page, handCards(s)[0], "by a drag");
}

// ------------------------------------------------------------------ figures

function percentile(values, p) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor((p / 100) * v.length))] : 0;
}

// The frames drawn while a played card flew, when the test asked the page nothing.
async function frameTimes(page, windows) {
  return page.evaluate((windows) => {
    const f = window.__frames, gaps = [];
    for (let i = 1; i < f.length; ++i)
      if (windows.some(([from, to]) => f[i - 1] >= from && f[i] <= to)) gaps.push(f[i] - f[i - 1]);
    return gaps;
  }, windows);
}

function downloadSizes() {
  const sizes = {};
  for (const f of ["scopa.wasm", "scopa.js", "scopa.data"]) {
    const bytes = readFileSync(path.join(site, f));
    sizes[f] = { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  }
  return sizes;
}

function rendererRss() {
  // The largest renderer process is the page's (the service worker's is smaller).
  try {
    const lines = execFileSync("ps", ["-eo", "rss=,args="], { encoding: "utf8" }).split("\n");
    const rss = lines.filter((l) => /chrom.*--type=renderer/.test(l)).map((l) => Number(l.trim().split(/\s+/)[0]));
    return rss.length ? Math.max(...rss) * 1024 : null;
  } catch {
    return null;
  }
}

const mb = (n) => (n / 1048576).toFixed(2) + " MB";
const started = Date.now();
const step = (what) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${what}`);

// ------------------------------------------------------------------ the test

async function main() {
  const server = await startServer(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  site0 = url;
  const profile = mkdtempSync(path.join(tmpdir(), "scopa-web-"));
  let browser = await launch(profile);
  const figures = { download: downloadSizes() };
  try {
    // A first visit on an empty browser.
    let page = await openPage(browser, "first visit");
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "the first frame", (s) => s.frame >= 1);
    figures.firstFrameMs = await page.evaluate(() => window.__firstFrame);
    await page.waitForFunction(() => /"path": "Canvas\/player_main\/handTrans\/[a-z]\d+"/.test(window.__state()), { polling: 50, timeout: 60000 });
    figures.tableMs = await page.evaluate(() => performance.now());
    step("the table is dealt");

    const confirm = (await settledNode(page, "Canvas/StartTheme/body/confirm")).found;
    await shot(page, "1-deck-choice");
    const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    figures.audioBeforeTap = await audio();
    await tap(page, confirm);
    // The browser lets sound start only from a player's gesture: the first tap.
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", { timeout: 5000 })
      .catch(() => problems.push(`the sound did not start at the first tap (${figures.audioBeforeTap} before it)`));
    const no = (await settledNode(page, "**/buttons/no")).found;
    await shot(page, "2-guide-offer");
    await tap(page, no, "mouse");
    step("the deck chosen and the guide declined");

    // The first turns of the round, then a reload at the human's turn.
    let s = await play(page, (s, played) => played >= 2 && humansTurn(s));
    const before = { hand: s.match.seats[0].cardlist, table: s.match.tableCards };
    await shot(page, "3-mid-round");
    await persisted(page);
    step("reloading in the middle of the round");
    await page.reload({ waitUntil: "load" });
    s = (await waitFor(page, "the human's turn after the reload", humansTurn)).s;
    const after = { hand: s.match.seats[0].cardlist, table: s.match.tableCards };
    if (JSON.stringify(before) !== JSON.stringify(after))
      problems.push(`the reload did not resume the round: ${JSON.stringify(before)} became ${JSON.stringify(after)}`);

    // Installable: the browser finds nothing missing in the manifest, icons and worker.
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    for (const e of installabilityErrors) problems.push(`not installable: ${e.errorId}`);
    await cdp.detach();

    // The privacy page ships with the page and opens in a new tab; the back key closes the settings.
    await tap(page, (await settledNode(page, "Canvas/TopUI/settingBtn")).found);
    const opened = new Promise((r) => browser.once("targetcreated", r));
    await tap(page, (await settledNode(page, "**/privacy")).found);
    const tab = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 5000))]);
    if (!tab || tab.url() !== url + "privacy/en.html") problems.push(`the privacy page did not open in a new tab (${tab && tab.url()})`);
    else await (await tab.page())?.close();
    await page.bringToFront();
    await page.keyboard.press("Escape");
    await waitFor(page, "the settings to close", (s) => !find(s, "**/privacy") && humansTurn(s));
    step("the privacy page opened in a new tab");

    await keysAndDrag(page);
    step("a card played by the keys and one by a mouse drag");

    // The rest of the round, by taps, to its results.
    const quiet = [];
    s = await play(page, resultsShown, quiet);
    step("the round is over");
    const gaps = await frameTimes(page, quiet);
    figures.frames = { measured: gaps.length, p50Ms: percentile(gaps, 50), p99Ms: percentile(gaps, 99), maxMs: Math.max(...gaps) };
    await new Promise((r) => setTimeout(r, 1500));
    await shot(page, "4-results");
    const wasm = await page.evaluate(() => Module.HEAP8.length);
    const js = (await page.metrics()).JSHeapUsedSize;
    figures.memory = { wasmHeap: wasm, jsHeapUsed: js, rendererRss: rendererRss() };

    // Reloaded at the results, the round's results come back.
    await persisted(page);
    await page.reload({ waitUntil: "load" });
    await waitFor(page, "the results after a reload", resultsShown);
    step("the results came back after a reload");

    // Offline: the server is gone, the service worker starts the game.
    // Closed with its kept-alive connections, which would otherwise hold it open.
    const closed = new Promise((r) => server.close(r));
    server.closeAllConnections();
    await closed;
    await page.reload({ waitUntil: "load" });
    await waitFor(page, "the results offline", resultsShown);
    step("the page started offline");
    await shot(page, "5-offline");
    await page.close();

    // The browser closed and started again, still offline: the same game, from the same store.
    await browser.close();
    browser = await launch(profile);
    page = await openPage(browser, "after a restart");
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "the results after a browser restart", resultsShown);
    step("the page started offline after a browser restart");
    await shot(page, "6-restart-offline");
  } finally {
    await browser.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }

  mkdirSync(out, { recursive: true });
  writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  const d = figures.download;
  console.log(`download: wasm ${mb(d["scopa.wasm"].bytes)} (${mb(d["scopa.wasm"].gzipped)} gzipped), ` +
              `js ${mb(d["scopa.js"].bytes)} (${mb(d["scopa.js"].gzipped)}), data ${mb(d["scopa.data"].bytes)} (${mb(d["scopa.data"].gzipped)})`);
  console.log(`first frame ${Math.round(figures.firstFrameMs)} ms, table ${Math.round(figures.tableMs)} ms after navigation; ` +
              `sound ${figures.audioBeforeTap} before the first tap, running after it`);
  console.log(`frames while cards move: ${figures.frames.measured}, p50 ${figures.frames.p50Ms.toFixed(1)} ms, ` +
              `p99 ${figures.frames.p99Ms.toFixed(1)} ms, longest ${figures.frames.maxMs.toFixed(1)} ms`);
  console.log(`memory: wasm heap ${mb(figures.memory.wasmHeap)}, JS heap ${mb(figures.memory.jsHeapUsed)}` +
              (figures.memory.rendererRss ? `, renderer ${mb(figures.memory.rendererRss)}` : ""));
  console.log(`screenshots in ${out}: ${readdirSync(out).filter((f) => f.endsWith(".png")).join(", ")}`);
  if (problems.length) {
    console.error("FAILED:\n  " + problems.join("\n  "));
    process.exit(1);
  }
  console.log("web page: all checks passed");
}

main().catch((e) => {
  console.error("FAILED: " + (e.stack || e));
  if (problems.length) console.error("  " + problems.join("\n  "));
  process.exit(1);
});
