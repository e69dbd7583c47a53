// What the browser tests share: the loopback server for the built site, Debian's Chromium
// headless through puppeteer-core, and helpers that read the game through the page's driver
// and touch its widgets for real.
import {spawn, execFileSync} from "node:child_process";
import {mkdtempSync, rmSync, existsSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.COURTSIDE_SITE || path.join(root, "build/web/site");
export const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
// A phone: 390x844 CSS pixels at twice the density, touch first.
export const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// Build settings for test runs: no outside host is ever asked (the lookups fail at once, before
// any traffic), in the browser and in the native reference run alike.
export const testSettings = path.join(mkdtempSync(path.join(tmpdir(), "courtside-settings-")), "settings.json");
writeFileSync(testSettings, JSON.stringify({geolocation_base_url: "", world_time_base_url: "", sheet_base_url: "", remote_config_url: ""}));

// The site on a free loopback port. `settings`: the build settings file the page reads ("@ORIGIN@"
// in it is the server's address); `answers`: a folder served under /answers/.
export function startServer({settings = testSettings, answers} = {}) {
  if (!existsSync(path.join(site, "index.html"))) throw new Error(`no site in ${site}: build the web preset`);
  const args = [path.join(root, "web/serve.py"), site, "0", "--settings", settings];
  if (answers) args.push("--answers", answers);
  const server = spawn("python3", args, {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    let text = "";
    server.on("exit", (code) => reject(new Error(`server ended (${code})`)));
    server.stdout.on("data", (d) => {
      text += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      // stop() resolves once the server is gone: nothing answers on its port any more.
      const stop = () => new Promise((done) => {
        if (server.exitCode !== null || server.signalCode !== null) return done();
        server.once("exit", () => done());
        server.kill();
      });
      if (m) resolve({url: m[0], stop});
    });
  });
}

export async function launch() {
  if (!existsSync(chromium)) throw new Error(`no Chromium at ${chromium}: run scripts/bootstrap`);
  const profile = mkdtempSync(path.join(tmpdir(), "courtside-chromium-"));
  const args = [
    "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
    "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps", "--mute-audio",
    "--autoplay-policy=user-gesture-required", `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, userDataDir: profile});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page on the site with every console error and page error collected in `errors`.
export async function openGame(browser, url, errors, viewport = phone) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("console", (m) => { if (m.type() === "error") errors.push(`console: ${m.text()}`); });
  page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
  page.on("requestfailed", (r) => errors.push(`request: ${r.url()} ${r.failure() && r.failure().errorText}`));
  await page.goto(url, {waitUntil: "load"});
  await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function waitFor(page, probe, seconds, what) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > until) throw new Error(`no ${what} after ${seconds} s`);
    await sleep(200);
  }
}

// Runs a driver script in the page; throws on its error line.
export async function run(page, script) {
  const r = await page.evaluate((s) => window.courtside.run(s), script);
  if (r.status !== 0) throw new Error(`driver: ${r.error}`);
  return r.lines;
}

export async function dump(page) {
  return JSON.parse((await run(page, "dump")).at(-1));
}

// The active object whose path has NAME's parts in order, the last being its own name.
export function object(state, name) {
  const parts = name.split("/");
  return (state.objects || []).find((o) => {
    const p = o.path.split("/");
    if (p.at(-1) !== parts.at(-1)) return false;
    let at = 0;
    for (const seg of p) if (seg === parts[at]) at++;
    return at === parts.length;
  });
}

// A finger on the widget, as a player's: touch start and end on the canvas.
export async function touch(page, name) {
  const at = await page.evaluate((n) => window.courtside.pointOf(n), name);
  if (!at) throw new Error(`nothing to touch: ${name}`);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(150);
}

// Closes the house ads and the rating prompt that stand in the way, by touch.
export async function dismiss(page, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await dump(page);
    if (object(state, "HouseAd/CloseButton")) await touch(page, "HouseAd/CloseButton");
    else if (object(state, "UIRating/CloseButton")) await touch(page, "UIRating/CloseButton");
    else if (!object(state, "HouseAd") && !object(state, "UIRating")) return state;
    if (Date.now() > until) throw new Error("an ad or prompt never closed");
    await sleep(300);
  }
}

// The native game drawing the same screens off-screen (the reference for the screenshots).
export function nativeGame() {
  for (const p of [process.env.COURTSIDE_NATIVE, path.join(root, "build/release/courtside"), path.join(root, "build/asan/courtside")])
    if (p && existsSync(p)) return p;
  return null;
}

// `args` go on the command line too (e.g. "--screen", "390x844" for a phone's shape).
export function runNative(script, dataDir, args = []) {
  const game = nativeGame();
  if (!game) throw new Error("no native build to compare with");
  try {
    return execFileSync(game, ["--headless", "--render", "--seed", "5", "--data-dir", dataDir, "--settings", testSettings, "--script", script, ...args], {
      env: {...process.env, ASAN_OPTIONS: "detect_leaks=0"}, encoding: "utf8", timeout: 240000, stdio: ["ignore", "pipe", "pipe"],
    });
  } catch (e) {
    const why = String(e.stderr || "").split("\n").filter((l) => l.startsWith("error:")).join("\n");
    throw new Error(`native reference run failed: ${why || e.message}`);
  }
}

// Size and colour of a PNG, measured by the browser's own decoder: mean colour, spread, and the
// share of missing-sprite magenta pixels.
export async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let n = 0, r = 0, gr = 0, b = 0, sq = 0, magenta = 0;
    for (let i = 0; i < d.length; i += 4) {
      const y = 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
      r += d[i]; gr += d[i + 1]; b += d[i + 2]; sq += y * y; n++;
      if (d[i] > 240 && d[i + 1] < 16 && d[i + 2] > 240) magenta++;
    }
    const mean = 0.299 * r / n + 0.587 * gr / n + 0.114 * b / n;
    return {width: c.width, height: c.height, mean: [r / n, gr / n, b / n],
            spread: Math.sqrt(Math.max(0, sq / n - mean * mean)), magenta: magenta / n};
  }, png.toString("base64"));
}

// The home screen, closing the launch's app-open ad wherever it shows (over the loading screen
// or the home screen); the state there.
export async function home(page) {
  await waitFor(page, async () => {
    const s = await dismiss(page);
    return s.scene === "GamePlay" && object(s, "MainMenu");
  }, 90, "home screen");
  return dismiss(page);
}

// The game inside a host page's frame, once its home screen is up (ads and prompts closed by the
// driver: a frame's touches go through the host page's own coordinates).
export async function framedHome(page, gameUrl) {
  const frame = await waitFor(page, async () => page.frames().find((f) => f.url().startsWith(gameUrl)), 30, "the game's frame");
  await waitFor(frame, () => frame.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
  await waitFor(frame, async () => {
    const s = await dump(frame);
    for (const close of ["HouseAd/CloseButton", "UIRating/CloseButton"]) if (object(s, close)) await run(frame, `tap ${close}`);
    return s.scene === "GamePlay" && object(s, "MainMenu") && !object(s, "HouseAd");
  }, 90, "home screen");
  return frame;
}

// From the home screen, a training game started by touch, as a player starts one.
export async function startTraining(page) {
  await touch(page, "PracticeButton");
  await sleep(800);
  await touch(page, "PlayButton");
  await waitFor(page, async () => (await dump(page)).game?.isPlayingGame, 30, "training game");
}

export const paused = (state) => Boolean(object(state, "PausedText"));

// Whether game time and the ball stand still over a short real wait.
export async function still(page) {
  const a = await dump(page);
  await sleep(400);
  const b = await dump(page);
  return a.time === b.time && JSON.stringify(a.game.ball) === JSON.stringify(b.game.ball);
}

// One training game by the bot, back to the home screen; the state there.
export async function botGame(page) {
  await page.bringToFront();  // a tab behind another gets no animation frames
  await run(page, "start training\nautoplay on\nseconds 4\nautoplay off");
  await waitFor(page, async () => {
    const s = await dismiss(page, 60);
    if (object(s, "UIOffer/CloseButton")) await run(page, "tap UIOffer/CloseButton");
    // A focus change between tabs lands late on a loaded machine and may pause the rally (the
    // page's blur): the player would go on, so the bot does.
    if (paused(s) && object(s, "UIPause/ResumeButton")) await run(page, "tap UIPause/ResumeButton");
    const homeButton = object(s, "UIEndGame/HomeButton");
    return homeButton && homeButton.interactable && !object(s, "UIOffer");
  }, 180, "end screen");
  await run(page, "tap UIEndGame/HomeButton");
  await waitFor(page, async () => object(await dump(page), "MainMenu"), 20, "home after the game");
  return dismiss(page);
}
