// The browser build played as a player would on a phone: boot to the home screen, close the
// launch ad, start a training game by touching the buttons, let the bot rally and then miss,
// read the end screen, reload and find the best score and the played count kept, then start again
// with the server gone (the service worker's copy) and play offline. Screenshots of
// the home screen and of the rally are checked against the native off-screen renderer's, and
// Chromium's console must stay free of errors throughout.
import {test} from "node:test";
import assert from "node:assert/strict";
import {mkdirSync, mkdtempSync, readFileSync, writeFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {dismiss, home, dump, launch, object, openGame, phone, pictureStats, root, run, runNative, sleep, startServer, touch, waitFor} from "./harness.mjs";

const out = path.join(root, "build/web/test");
mkdirSync(out, {recursive: true});

const profileOf = (state) => JSON.parse(JSON.stringify(state.profile || {}));
const bestScore = (state) => {
  const boards = profileOf(state).UserLeaderboardDatas;
  return Array.isArray(boards) && boards.length ? boards[0].Score : null;
};
const playedCount = (state) => state.prefs && state.prefs.USER_PLAYED_COUNT;


async function canvasShot(page, file) {
  const canvas = await page.$("#canvas");
  const png = await canvas.screenshot({type: "png"});
  writeFileSync(path.join(out, file), png);
  return png;
}

function assertLooksLike(web, native, what) {
  assert.ok(Math.abs(web.width / web.height - native.width / native.height) < 0.02,
            `${what}: the phone's shape (${web.width}x${web.height}, native ${native.width}x${native.height})`);
  assert.ok(web.spread > 12, `${what}: the canvas is not blank (spread ${web.spread.toFixed(1)})`);
  assert.ok(web.magenta < 0.0005, `${what}: no missing-sprite magenta (${(web.magenta * 100).toFixed(3)} %)`);
  const far = web.mean.map((v, i) => Math.abs(v - native.mean[i]));
  assert.ok(Math.max(...far) < 40, `${what}: colours as in the native render (web ${web.mean.map(Math.round)}, native ${native.mean.map(Math.round)})`);
}

test("a training game played by touch keeps its record across a reload", {timeout: 600000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    let state = await home(page);
    const homePng = await canvasShot(page, "web-home.png");

    // Training: the practice board, then its play button, both by touch.
    await touch(page, "PracticeButton");
    await sleep(800);
    await touch(page, "PlayButton");
    state = await waitFor(page, async () => { const s = await dump(page); return s.game && s.game.isPlayingGame && s; }, 30, "training game");
    assert.equal(state.game.CurGameMode, 0, "a training game");

    await run(page, "autoplay on");
    await sleep(6000);
    const rallyPng = await canvasShot(page, "web-rally.png");

    // Escape pauses the rally as on the desktop; any key goes on.
    await page.keyboard.press("Escape");
    await sleep(300);
    const pausedAt = (await dump(page)).time;
    assert.ok(object(await dump(page), "PausedText"), "Escape shows the pause card");
    await sleep(500);
    assert.equal((await dump(page)).time, pausedAt, "game time holds while paused");
    await page.keyboard.press("Space");
    await sleep(300);
    assert.ok(!object(await dump(page), "PausedText"), "a key goes on");
    await run(page, "autoplay off");

    // The bot lets go: the end screen, once its reveal hands back the buttons.
    state = await waitFor(page, async () => {
      const s = await dismiss(page, 60);
      if (object(s, "UIOffer/CloseButton")) await touch(page, "UIOffer/CloseButton");
      const homeButton = object(s, "UIEndGame/HomeButton");
      return homeButton && homeButton.interactable && !object(s, "UIOffer") && s;
    }, 180, "end screen");
    const score = Number(object(state, "UIEndGame/ScoreText").text);
    assert.ok(score > 0, "the bot returned balls");
    assert.equal(object(state, "UIEndGame/BestScoreText").text, `Best Score: ${score}`);
    assert.equal(bestScore(state), score);
    const played = playedCount(state);
    assert.ok(played >= 1, `played count stored (${played})`);

    await touch(page, "UIEndGame/HomeButton");
    await waitFor(page, async () => object(await dump(page), "MainMenu"), 20, "home after the game");

    // The tab goes to the background: game time stands still while frames go on, the profile
    // is in the browser's storage at once; back in front, time runs again.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (h ? "hidden" : "visible")});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const heldAt = (await dump(page)).time;
    await sleep(1000);
    assert.equal((await dump(page)).time, heldAt, "game time holds while hidden");
    const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("courtside.prefs")) || "{}");
    assert.deepEqual(stored.USER_PLAYED_COUNT, {i: played}, "the played count is stored");
    assert.equal(JSON.parse(stored.USER_DATA_PREF.s).UserLeaderboardDatas[0].Score, score, "the profile is stored");
    await setHidden(false);
    await sleep(1000);
    assert.ok((await dump(page)).time > heldAt, "game time runs again in front");

    // Reload: what was saved comes back from the browser's storage.
    await page.reload({waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes.firstFrame), 60, "the first frame after reload");
    state = await home(page);
    assert.equal(bestScore(state), score, "best score kept");
    assert.equal(playedCount(state), played, "played count kept");

    // Offline after the first visit: with the server gone, the service worker's copy of the site
    // starts the game, the record is there and a game plays.
    assert.ok(await page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)), "the service worker is active");
    await server.stop();
    await page.reload({waitUntil: "load"});
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "the page comes from the service worker");
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes.firstFrame), 60, "the first frame offline");
    state = await home(page);
    assert.equal(bestScore(state), score, "offline: best score kept");
    await run(page, "start training\nautoplay on\nseconds 3");
    assert.ok((await dump(page)).game.isPlayingGame, "offline: a game plays");
    await run(page, "autoplay off");

    // The same screens drawn by the native off-screen renderer.
    const dir = mkdtempSync(path.join(tmpdir(), "courtside-native-"));
    try {
      const script = path.join(dir, "shots.txt");
      writeFileSync(script, [
        "wait-active HouseAd/CloseButton 60", "tap HouseAd/CloseButton",
        "wait-scene GamePlay 60", "wait-active MainMenu 30", "seconds 2",
        `screenshot ${path.join(out, "native-home.png")}`,
        "start training", "autoplay on", "seconds 6", `screenshot ${path.join(out, "native-rally.png")}`, "quit", "",
      ].join("\n"));
      runNative(script, path.join(dir, "data"), ["--screen", `${phone.width}x${phone.height}`]);
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
    assertLooksLike(await pictureStats(page, homePng), await pictureStats(page, readFileSync(path.join(out, "native-home.png"))), "home screen");
    assertLooksLike(await pictureStats(page, rallyPng), await pictureStats(page, readFileSync(path.join(out, "native-rally.png"))), "rally");

    assert.deepEqual(errors, [], "no errors in Chromium's console");
  } finally {
    await browser.close();
    await server.stop();
  }
});

// Remote settings fetched through the browser's fetch from the loopback server: the answer is in
// force for the boot and kept in the store; an answer over the size cap is refused and the kept
// one stays.
test("remote settings come through the browser's fetch, within the size cap", {timeout: 300000}, async () => {
  const dir = mkdtempSync(path.join(tmpdir(), "courtside-answers-"));
  const settings = path.join(dir, "settings.json");
  const answers = path.join(dir, "answers");
  mkdirSync(answers);
  writeFileSync(settings, JSON.stringify({geolocation_base_url: "", world_time_base_url: "", sheet_base_url: "",
                                          remote_config_url: "@ORIGIN@/answers/remote.json", is_debug: true}));
  writeFileSync(path.join(answers, "remote.json"), JSON.stringify({open_ad_on_off: false, inter_ad_capping_time: 77}));
  const server = await startServer({settings, answers});
  const browser = await launch();
  const errors = [];
  const stored = (s) => String((s.prefs || {}).CONFIG_FIREBASE_LOCAL || "");
  try {
    const page = await openGame(browser, server.url, errors);
    let adSeen = false;
    let state = await waitFor(page, async () => {
      const s = await dump(page);
      adSeen ||= !!object(s, "HouseAd");
      return s.scene === "GamePlay" && object(s, "MainMenu") && s;
    }, 90, "home screen");
    assert.ok(stored(state).includes('"inter_ad_capping_time":77'), `the answer is stored (${stored(state).slice(0, 120)})`);
    assert.equal(adSeen, false, "open_ad_on_off false: no launch ad");

    // Over the 1 MiB cap: refused before it is kept, so the last good answer stays.
    writeFileSync(path.join(answers, "remote.json"), JSON.stringify({inter_ad_capping_time: 5, pad: "x".repeat(1100000)}));
    await page.reload({waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes.firstFrame), 60, "the first frame after reload");
    state = await waitFor(page, async () => {
      const s = await dismiss(page);
      return s.scene === "GamePlay" && object(s, "MainMenu") && s;
    }, 90, "home screen after reload");
    assert.ok(stored(state).includes('"inter_ad_capping_time":77'), "the refused answer left the stored one alone");
    const log = JSON.parse((await run(page, "logs")).at(-1)).map((l) => l.text).join("\n");
    assert.match(log, /answer of \d+ bytes is over the 1048576 byte limit/, "the big answer came and was refused");
    assert.deepEqual(errors, [], "no errors in Chromium's console");
  } finally {
    await browser.close();
    await server.stop();
    rmSync(dir, {recursive: true, force: true});
  }
});
