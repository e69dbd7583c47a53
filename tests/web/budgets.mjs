// Measures the browser build's budgets in headless Chromium on a mid-range phone's profile
// (1.6 Mbps down, 150 ms round trip, CPU 4x slower, 390x844 at pixel ratio 3; the service
// worker's traffic throttled as the page's) and prints each figure against its goal:
//   first visit (each run a fresh browser): the first picture, the game's first frame, the home
//   screen, the bytes fetched (each file once), the loading bar (never going back);
//   then once: frame times over a bot rally at ratio 3, and at 6x CPU and ratio 2, and the
//   memory (JS heap + wasm) after 10 games.
// Usage: node tests/web/budgets.mjs [--runs N] [--rally SECONDS]. Exit status 1 when a goal is
// missed. Run by `scripts/web --budgets`.
import {dismiss, dump, launch, object, run, sleep, startServer, waitFor} from "./harness.mjs";
import {goesBack, sampleBar} from "./loading-bar.mjs";

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const runs = arg("--runs", 3), rallySeconds = arg("--rally", 30);

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const LINK = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
const GOALS = {
  firstPicture: 1000, firstFrame: 8000, bytes: 2.5e6, rallyMedian: 17.5, rallyP95: 25, slowP99: 25, memory: 128,
};

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const spread = (xs, f) => xs.length > 1 ? `${f(Math.min(...xs))} / ${f(quantile(xs, 0.5))} / ${f(Math.max(...xs))} (min/median/max of ${xs.length})` : f(xs[0]);
const ms = (v) => `${v.toFixed(0)} ms`;
const mb = (v) => `${(v / 1e6).toFixed(2)} MB`;
const missed = [];
const report = (what, values, format, goal, goalText, worst = (xs) => quantile(xs, 0.5)) => {
  const ok = worst(values) <= goal;
  if (!ok) missed.push(what);
  console.log(`${ok ? "ok  " : "MISS"} ${what}: ${spread(values, format)}; goal ${goalText}`);
};
// The close button of whatever popup or ad is up, if any.
const popup = (s) => s.objects.find((o) => /^(HouseAd|Canvas\/(UIOffer|UIRating|UIGameModeUnlocked))\//.test(o.path) &&
                                            /^CloseButtons?\d*$/.test(o.name) && o.interactable !== false);

// The phone's link and CPU on a page, and the same link on every service worker of the browser.
async function throttle(browser, page, cpu) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", LINK);
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: cpu});
  return cdp;
}
function throttleWorkers(browser, onBytes) {
  browser.on("targetcreated", async (target) => {
    if (target.type() !== "service_worker") return;
    try {
      const cdp = await target.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", LINK);
      countBytes(cdp, onBytes);
    } catch (e) {
      console.log(`(cannot throttle a service worker: ${e.message})`);
    }
  });
}
// Bytes on the wire per URL, as the network reports them (compressed, headers included).
function countBytes(cdp, onBytes) {
  const urls = new Map();
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    if (e.encodedDataLength > 0 && urls.has(e.requestId)) onBytes(urls.get(e.requestId), e.encodedDataLength);
  });
}

// One first visit on a fresh browser; the page is left open (at the home screen) when KEEP.
async function firstVisit(server, keep) {
  const browser = await launch();
  const fetched = [];
  const onBytes = (url, n) => { if (!url.startsWith("data:")) fetched.push({url: new URL(url).pathname + new URL(url).search, n}); };
  throttleWorkers(browser, onBytes);
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const cdp = await throttle(browser, page, 4);
  countBytes(cdp, onBytes);
  await page.evaluateOnNewDocument(sampleBar);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url, {waitUntil: "load", timeout: 120000});
  await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 120, "the first frame");
  await waitFor(page, async () => { const s = await dismiss(page, 60); return s.scene === "GamePlay" && object(s, "MainMenu"); }, 120, "home screen");
  const home = await page.evaluate(() => { window.barSampled = true; return performance.now(); });
  const times = await page.evaluate(() => ({
    firstFrame: window.courtsideTimes.firstFrame,
    firstPicture: (performance.getEntriesByName("first-contentful-paint")[0] || {startTime: NaN}).startTime,
    bar: window.barSamples,
    art: !!document.getElementById("art"),
  }));
  // The offline copy, made after the home screen, is part of the first visit.
  await waitFor(page, () => page.evaluate(async () => {
    const names = ["courtside.js", "courtside.wasm", "courtside.data", "courtside-data.js", "courtside-home.data", "courtside-home.js", "courtside-later.data", "courtside-later.js"];
    for (const key of await caches.keys()) {
      const kept = (await (await caches.open(key)).keys()).map((r) => new URL(r.url).pathname.slice(1));
      if (names.every((n) => kept.includes(n))) return true;
    }
    return false;
  }), 180, "the offline copy").catch(() => console.log("(no offline copy within 180 s)"));
  await sleep(500);
  const later = await page.evaluate(() => window.courtsideTimes.later);
  const visit = {...times, home, later, fetched, errors};
  if (!keep) {
    await browser.close();
    return visit;
  }
  await cdp.send("Network.emulateNetworkConditions", {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: 1});
  return {...visit, browser, page, cdp};
}

// The intervals between the browser's frames over SECONDS of a bot rally.
async function rally(page, seconds) {
  await run(page, "start training\nautoplay on");
  await sleep(1000);
  const intervals = await page.evaluate((span) => new Promise((resolve) => {
    const out = [];
    let last = performance.now();
    const end = last + span;
    const tick = (now) => {
      out.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else resolve(out);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const state = await dump(page);
  // The backing store's scale at the end (a slow device steps it down from 2).
  const ratio = await page.evaluate(() => { const c = document.getElementById("canvas"); return c.width / c.getBoundingClientRect().width; });
  await run(page, "autoplay off\nseconds 10");
  return {intervals, ratio, rallying: !!(state.game && state.game.isPlayingGame)};
}

async function backHome(page) {
  let s = await dump(page);
  for (let k = 0; k < 60 && !(object(s, "MainMenu") && !popup(s)); k++) {
    const close = popup(s);
    const home = object(s, "UIEndGame/HomeButton");
    if (close) await run(page, `tap ${close.path}`).catch(() => {});
    else if (home && home.interactable) await run(page, "tap UIEndGame/HomeButton").catch(() => {});
    s = JSON.parse((await run(page, "seconds 0.5\ndump")).at(-1));
  }
}

const server = await startServer();
let kept = null;
try {
  console.log(`phone profile: 1.6 Mbps down, 150 ms round trip, CPU 4x slower, ${PHONE.width}x${PHONE.height} at ratio ${PHONE.deviceScaleFactor}`);
  const visits = [];
  for (let r = 0; r < runs; r++) {
    const v = await firstVisit(server, r === 0);
    if (r === 0) kept = v;
    visits.push(v);
  }
  const art = visits.every((v) => v.art);
  report(`first picture (${art ? "the loading screen's art, inline" : "not the loading screen's art"})`, visits.map((v) => v.firstPicture),
         ms, GOALS.firstPicture, "the loading screen's art <= 1000 ms", (xs) => (art ? quantile(xs, 0.5) : Infinity));
  report("the game's first frame", visits.map((v) => v.firstFrame), ms, GOALS.firstFrame, "<= 8000 ms");
  console.log(`     home screen: ${spread(visits.map((v) => v.home), ms)}`);
  const bytes = visits.map((v) => v.fetched.reduce((a, f) => a + f.n, 0));
  report("bytes on the first visit", bytes, mb, GOALS.bytes, "<= 2.50 MB");
  const twice = new Set();
  for (const v of visits) {
    const seen = new Map();
    for (const f of v.fetched) seen.set(f.url, (seen.get(f.url) || 0) + 1);
    for (const [url, n] of seen) if (n > 1) twice.add(`${url} x${n}`);
  }
  const game = (v) => v.fetched.filter((f) => /courtside/.test(f.url)).reduce((a, f) => a + f.n, 0);
  report("game files, compressed", visits.map(game), mb, GOALS.bytes, "<= 2.50 MB");
  const firstPackage = (v) => v.fetched.filter((f) => /courtside/.test(f.url) && !/courtside-(home|later)/.test(f.url)).reduce((a, f) => a + f.n, 0);
  console.log(`     of which before the first frame (the first package): ${spread(visits.map(firstPackage), mb)}`);
  const landed = visits.filter((v) => v.later).map((v) => v.later);
  console.log(`     every package here at: ${landed.length ? spread(landed, ms) : "never"}`);
  if (twice.size) missed.push("each file once");
  console.log(`${twice.size ? "MISS" : "ok  "} each file fetched once${twice.size ? `: ${[...twice].join(", ")}` : ""}`);
  const backs = visits.map((v) => goesBack(v.bar || []));
  const bar = visits[0].bar || [];
  const at = backs.find((b) => b >= 0);
  if (at !== undefined) missed.push("loading bar");
  console.log(`${at === undefined ? "ok  " : "MISS"} loading bar: ${at === undefined ? "never goes back" : `goes back (${JSON.stringify(visits[backs.findIndex((b) => b >= 0)].bar.slice(Math.max(0, at - 2), at + 1).map((s) => s.value.toFixed(2)))})`}` +
              ` over ${bar.length} frames, from ${bar.length ? (100 * bar[0].value).toFixed(0) : "?"} % to ${bar.length ? (100 * bar.at(-1).value).toFixed(0) : "?"} %`);
  const errors = visits.flatMap((v) => v.errors);
  if (errors.length) console.log(`page errors: ${errors.join("; ")}`);

  // Rallies on the first visit's page, now unthrottled on the network.
  const {page, cdp} = kept;
  await dismiss(page);
  const dense = await rally(page, rallySeconds);
  report("rally at ratio 3, median interval", [quantile(dense.intervals, 0.5)], ms, GOALS.rallyMedian, "<= 17.5 ms (60 fps)");
  report("rally at ratio 3, p95 interval", [quantile(dense.intervals, 0.95)], ms, GOALS.rallyP95, `<= 25 ms (drawn at ${dense.ratio.toFixed(2)}x)`);
  await backHome(page);
  await page.setViewport({...PHONE, deviceScaleFactor: 2});
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: 6});
  const slow = await rally(page, rallySeconds);
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: 1});
  const over = slow.intervals.filter((t) => t > 25).length / rallySeconds;
  report("rally at 6x CPU and ratio 2, p99 interval", [quantile(slow.intervals, 0.99)], ms, GOALS.slowP99, `<= 25 ms (${over.toFixed(1)} frames over 25 ms a second; drawn at ${slow.ratio.toFixed(2)}x the CSS size at the end)`);
  if (!dense.rallying || !slow.rallying) console.log("(a rally had ended before its frames were counted)");

  // Ten games, frames back to back through the driver, then the memory in use.
  for (let g = 0; g < 10; g++) {
    await backHome(page);
    await run(page, "start training\nautoplay on\nseconds 4\nautoplay off\nseconds 12");
  }
  await sleep(1000);
  const metrics = await page.metrics();
  const wasm = await page.evaluate(() => Module.HEAP8.length);
  const total = (metrics.JSHeapUsedSize + wasm) / 1048576;
  report("memory after 10 games (MiB)", [total], (v) => `${v.toFixed(1)} MiB`, GOALS.memory,
         `<= 128 MiB (JS heap ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} + wasm ${(wasm / 1048576).toFixed(1)})`);
} finally {
  if (kept) await kept.browser.close();
  await server.stop();
}
if (missed.length) {
  console.log(`goals missed: ${missed.join(", ")}`);
  process.exit(1);
}
console.log("goals: all met");
