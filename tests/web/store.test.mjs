// The browser's store as players meet it: two tabs of the game played in turn, storage that is
// full at launch with a stored value of an odd type, the debug panel's CLEAR DATA & QUIT, and a
// host that embeds the game in a sandboxed frame without storage or a service worker.
import {test} from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import {mkdtempSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {botGame, dump, home, launch, object, openGame, run, sleep, startServer, waitFor} from "./harness.mjs";

const KEY = "courtside.prefs";
// No outside host, and the game's log on so that the driver's "logs" shows what the store said.
const settings = path.join(mkdtempSync(path.join(tmpdir(), "courtside-store-")), "settings.json");
writeFileSync(settings, JSON.stringify({geolocation_base_url: "", world_time_base_url: "", sheet_base_url: "", remote_config_url: "", is_debug: true}));
const played = (s) => (s.prefs || {}).USER_PLAYED_COUNT;
const profile = (s) => JSON.parse(JSON.stringify(s.profile || {}));
const noticeUp = (s) => !!object(s, "SaveNoticeGo");

// Whether a tab is in view is the test's to say: Chromium's own visibility events as tabs take
// turns at the front would say "hidden" of a tab the test shows side by side with another. Pinned
// in every document the tab loads.
function pinVisibility() {
  let hidden = false;
  Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (hidden ? "hidden" : "visible")});
  Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
  document.addEventListener("visibilitychange", (e) => { if (e.isTrusted) e.stopImmediatePropagation(); }, true);
  window.courtsideTestHidden = (h) => {
    hidden = h;
    document.dispatchEvent(new Event("visibilitychange"));
  };
}

async function openTab(browser, url, errors) {
  const page = await openGame(browser, url, errors);
  await page.evaluateOnNewDocument(pinVisibility);
  await page.evaluate(pinVisibility);
  return page;
}

// The tab goes to the background or comes back, as the browser tells it.
async function setHidden(page, hidden) {
  try {
    await page.evaluate((h) => window.courtsideTestHidden(h), hidden);
  } catch (e) {
    if (!/context was destroyed|navigation/i.test(e.message)) throw e;  // the tab reloaded at once
  }
}

// Runs fn, which must make the page load itself again, and waits for the new game's first frame.
async function reloadsOn(page, fn, what) {
  const navigated = page.waitForNavigation({waitUntil: "load", timeout: 30000}).then(() => true, () => false);
  await fn();
  assert.ok(await navigated, `${what}: the page reloaded`);
  await page.bringToFront();  // a tab behind another draws no frame
  await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, `first frame (${what})`);
}

// Closes the house ads through the driver (a tab behind another takes no touches).
async function closeAds(target) {
  return waitFor(target, async () => {
    const s = await dump(target);
    if (object(s, "HouseAd/CloseButton")) await run(target, "tap HouseAd/CloseButton");
    return !object(s, "HouseAd") && s;
  }, 60, "the ads closed");
}

const storedCopy = async (page) => JSON.parse(await page.evaluate((k) => localStorage.getItem(k), KEY) || "{}");

// The tab comes to the front; true when it reloaded to go on from another tab's newer save.
async function toFront(page) {
  const navigated = page.waitForNavigation({waitUntil: "load", timeout: 3000}).then(() => true, () => false);
  await page.bringToFront();
  await setHidden(page, false);
  const reloaded = await navigated;
  if (reloaded) await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "first frame after coming back");
  return reloaded;
}

test("two tabs played in turn keep both tabs' games", {timeout: 600000}, async () => {
  const server = await startServer({settings});
  const browser = await launch();
  const errors = [];
  try {
    // Both open on a fresh install; the second goes to the background.
    const a = await openTab(browser, server.url, errors);
    await home(a);
    const b = await openTab(browser, server.url, errors);
    await home(b);
    await setHidden(b, true);
    await toFront(a);  // b's start may have saved: then a reloads here
    await home(a);

    let state = await botGame(a);
    const afterA = {played: played(state), boards: profile(state).UserLeaderboardDatas};
    assert.ok(afterA.played >= 1, "a's game counted");
    await setHidden(a, true);

    // b comes back: it goes on from a's save, not from its own old copy.
    assert.ok(await toFront(b), "b reloads after a played");
    state = await home(b);
    assert.equal(played(state), afterA.played, "b sees a's game");
    assert.deepEqual(profile(state).UserLeaderboardDatas, afterA.boards, "b has a's records");
    state = await botGame(b);
    const afterB = played(state);
    assert.equal(afterB, afterA.played + 1, "b's game counts on top of a's");
    await setHidden(b, true);

    assert.ok(await toFront(a), "a reloads after b played");
    state = await home(a);
    assert.equal(played(state), afterB, "a sees b's game");
    assert.deepEqual((await storedCopy(a)).USER_PLAYED_COUNT, {i: afterB}, "the store holds both games");

    // Side by side, both in view: a tab that saves over a newer game is refused and reloads.
    await toFront(b);
    await home(b);
    state = await botGame(a);
    const afterSecondA = played(state);
    assert.equal(afterSecondA, afterB + 1);
    // b's own game, a longer one than a's, ends on b's old copy of the profile (first the ad b
    // may show for having been in the background). b takes the focus first, as a player's click
    // would: a's late blur must not land on b's rally and pause it.
    await b.bringToFront();
    await sleep(500);
    await closeAds(b);
    await reloadsOn(b, () => run(b, "start training\nautoplay on\nseconds 12\nautoplay off\nseconds 10").catch(() => {}),
                    "b saving over a's newer game");
    state = await home(b);
    assert.equal(played(state), afterSecondA, "b's refused save left a's game in place");
    assert.deepEqual((await storedCopy(b)).USER_PLAYED_COUNT, {i: afterSecondA});
    assert.deepEqual(errors, [], "no errors in Chromium's console");
  } finally {
    await browser.close();
    await server.stop();
  }
});

test("full storage at launch: the stored profile plays on with the save notice, and saves once there is room", {timeout: 600000}, async () => {
  const server = await startServer({settings});
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    await home(page);
    let state = await botGame(page);
    const before = {played: played(state), boards: profile(state).UserLeaderboardDatas};
    assert.ok(before.played >= 1);

    // A value of a type this build does not read, and storage filled to the last character.
    await page.evaluate((k) => {
      const copy = JSON.parse(localStorage.getItem(k));
      copy.EnableMusic = {i: "on"};
      localStorage.setItem(k, JSON.stringify(copy));
      for (let size = 1 << 22, n = 0; size >= 1; ) {
        try {
          localStorage.setItem("filler" + n++, "x".repeat(size));
        } catch (e) {
          size >>= 1;
        }
      }
    }, KEY);
    const kept = await page.evaluate((k) => localStorage.getItem(k), KEY);

    await page.reload({waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes.firstFrame), 60, "the first frame when full");
    state = await waitFor(page, async () => { const s = await dump(page); return s.scene && noticeUp(s) && s; }, 60, "save notice");
    state = await home(page);
    assert.equal(played(state), before.played, "the stored played count is read");
    assert.deepEqual(profile(state).UserLeaderboardDatas, before.boards, "the stored profile is read, not a new one");
    const log = JSON.parse((await run(page, "logs")).at(-1)).map((l) => l.text).join("\n");
    assert.match(log, /storage is full/);
    assert.match(log, /Preference EnableMusic holds a value this build cannot read; kept as it is/);
    const stored = await page.evaluate((k) => localStorage.getItem(k), KEY);
    assert.ok(stored === kept || JSON.parse(stored).USER_PLAYED_COUNT.i >= before.played, "never replaced by a new profile");

    // Room again: the next game saves, the odd value stays, the notice goes.
    await page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith("filler")) localStorage.removeItem(k); });
    state = await botGame(page);
    assert.ok(!noticeUp(state), "the notice goes once a save gets through");
    const copy = await storedCopy(page);
    assert.deepEqual(copy.USER_PLAYED_COUNT, {i: before.played + 1});
    assert.deepEqual(copy.EnableMusic, {i: "on"}, "the odd value is kept as it was");
    assert.deepEqual(Object.keys(await page.evaluate(() => ({...localStorage}))).filter((k) => k.includes(".broken-")), [], "nothing set aside");
    assert.deepEqual(errors, [], "no errors in Chromium's console");
  } finally {
    await browser.close();
    await server.stop();
  }
});

test("a stored copy that is not JSON is moved aside and the game starts afresh", {timeout: 300000}, async () => {
  const server = await startServer({settings});
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    await home(page);
    const broken = '{"USER_PLAYED_COUNT": {"i": 7}, "USER_DATA_PREF"';
    // This run saves nothing more as it goes, so the next one is the first to meet the copy.
    await page.evaluate(([k, text]) => {
      Module._courtside_pagehide = () => {};
      localStorage.setItem(k, text);
    }, [KEY, broken]);
    await page.reload({waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes.firstFrame), 60, "the first frame");
    const state = await home(page);
    assert.ok(!played(state), "a new store");
    assert.ok(!noticeUp(state), "and it saves");
    const aside = await page.evaluate((k) => Object.keys(localStorage).filter((n) => n.startsWith(k + ".broken-")).map((n) => localStorage.getItem(n)), KEY);
    assert.deepEqual(aside, [broken], "the unreadable copy is kept aside");
    assert.deepEqual(errors, [], "no errors in Chromium's console");
  } finally {
    await browser.close();
    await server.stop();
  }
});

test("CLEAR DATA & QUIT reloads the page as a fresh install", {timeout: 300000}, async () => {
  const server = await startServer({settings});
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    await home(page);
    await botGame(page);
    await run(page, ["tap CheatButton", "tap CheatButton", "tap CheatButton", "tap CheatButton", "tap CheatButton",
                     "text PasswordInput 531642", "tap EnableDebugToggle"].join("\n"));
    let state = await dump(page);
    assert.equal(state.prefs.UICheat_IsEnableDebug, 1);
    assert.ok(played(state) >= 1);

    await reloadsOn(page, () => run(page, "tap ClearCacheButton"), "clear data");
    state = await home(page);
    assert.ok(!object(state, "UICheat"), "the panel is gone");
    assert.equal(state.prefs.UICheat_IsEnableDebug, undefined, "the switches are gone");
    assert.ok(!played(state), "no games played");
    assert.deepEqual(profile(state).UserLeaderboardDatas || [], [], "a new profile");
    // The driver answers again.
    state = await botGame(page);
    assert.equal(played(state), 1);
    assert.deepEqual(errors, [], "no errors in Chromium's console");
  } finally {
    await browser.close();
    await server.stop();
  }
});

// A host page on another origin, with the game's files passed through from the site server as
// they are: the frame's opaque origin reads them cross-origin, so the site server must allow it.
function corsHost(siteUrl, hostPage) {
  const site = new URL(siteUrl);
  const host = http.createServer((req, res) => {
    if (req.url === "/host.html") {
      res.writeHead(200, {"Content-Type": "text/html"});
      return res.end(hostPage);
    }
    const up = http.request({host: site.hostname, port: site.port, path: req.url, method: req.method, headers: {...req.headers, host: site.host}}, (r) => {
      res.writeHead(r.statusCode, r.headers);
      r.pipe(res);
    });
    up.on("error", () => { res.writeHead(502); res.end(); });
    req.pipe(up);
  });
  return new Promise((resolve) => host.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${host.address().port}/`,
    stop: () => new Promise((done) => { host.closeAllConnections(); host.close(() => done()); }),
  })));
}

test("in a sandboxed frame without its origin the game starts, keeping progress in memory with the notice up", {timeout: 300000}, async () => {
  const server = await startServer({settings});
  const host = await corsHost(server.url, '<!doctype html><link rel="icon" href="data:,"><iframe id="game" sandbox="allow-scripts" src="/" width="390" height="700"></iframe>');
  const browser = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on("console", (m) => { if (m.type() === "error") errors.push(`console: ${m.text()}`); });
    page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
    await page.goto(host.url + "host.html", {waitUntil: "load"});
    const frame = await waitFor(page, async () => page.frames().find((f) => f !== page.mainFrame()), 10, "the frame");
    await waitFor(frame, () => frame.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the game's first frame");
    assert.equal(await frame.evaluate(() => self.origin), "null", "an opaque origin");

    // Through the driver: the frame's widgets are not where the page's touch helpers look.
    let state = await waitFor(frame, async () => {
      const s = await closeAds(frame);
      return s.scene === "GamePlay" && object(s, "MainMenu") && s;
    }, 90, "home screen in the frame");
    assert.ok(noticeUp(state), "the save notice says progress is not kept");
    await run(frame, "start training\nautoplay on\nseconds 3");
    state = await dump(frame);
    assert.ok(state.game.isPlayingGame, "a game plays");
    assert.equal(played(state), 1, "progress is kept in memory");
    const log = JSON.parse((await run(frame, "logs")).at(-1)).map((l) => l.text).join("\n");
    assert.match(log, /no storage: progress is kept for this visit only/);
    assert.deepEqual(errors, [], "no errors in Chromium's console");
  } finally {
    await browser.close();
    await host.stop();
    await server.stop();
  }
});
