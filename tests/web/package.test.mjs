// The assets in packages: the first frame's come with the game, the home screen's as soon as it
// runs, and the rest (courts, shop art, music, effects) once the home screen is up. A game
// started before the last lands draws its art as nothing (never the missing-sprite magenta) and
// goes on; the art shows once the package is here. Offline after the first full visit, all of
// them come from the offline copy.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dismiss, dump, home, launch, openGame, pictureStats, run, sleep, startServer, waitFor} from "./harness.mjs";

const LATER = "/courtside-later.data";

test("the last package: after the home screen, drawn as nothing until it lands, kept for offline", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    page.on("console", (m) => { if (m.type() === "error") errors.push(`console: ${m.text()}`); });
    page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
    // The last package is held back until the test lets it through.
    await page.setRequestInterception(true);
    const held = [];
    page.on("request", (r) => {
      if (new URL(r.url()).pathname !== LATER) return r.continue();
      held.push(r);
    });
    await page.goto(server.url, {waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => !!(window.courtsideTimes && window.courtsideTimes.firstFrame)), 60, "the first frame");
    // The launch's ad holds the loading screen: the home screen comes once it is closed.
    const states = [];
    await waitFor(page, async () => {
      if (held.length === 0) states.push((await dismiss(page)).scene);
      return held.length > 0;
    }, 90, "the last package asked for");
    const atHome = states.filter((s) => s === "GamePlay").length;
    assert.ok(atHome <= 2, `asked for as the home screen comes up, not later (${states})`);
    assert.equal((await dump(page)).scene, "GamePlay", "asked for once the home screen is up, not before");
    assert.equal(held.length, 1);

    // A game while it is on its way: the court and players are not here yet.
    await home(page);
    await run(page, "start training\nautoplay on\nseconds 2");
    const canvas = await page.$("#canvas");
    const before = await pictureStats(page, await canvas.screenshot());
    assert.equal(before.magenta, 0, "art still on its way is drawn as nothing, not as the missing-sprite placeholder");
    const t0 = (await dump(page)).time;
    await sleep(500);
    assert.ok((await dump(page)).time > t0, "the game goes on while the package is on its way");

    held[0].continue();
    await waitFor(page, () => page.evaluate(() => !!window.courtsideTimes.later), 60, "the last package landed");
    await run(page, "seconds 0.5");
    const after = await pictureStats(page, await canvas.screenshot());
    assert.equal(after.magenta, 0, "no sprite is missing once both packages are here");
    const moved = after.mean.map((v, i) => Math.abs(v - before.mean[i]));
    assert.ok(Math.max(...moved) > 8 || Math.abs(after.spread - before.spread) > 8,
              `the court shows once its package is here (before ${before.mean.map(Math.round)}, after ${after.mean.map(Math.round)})`);
    await run(page, "autoplay off");

    // The offline copy holds every package: the next visit without a connection plays with all its art.
    await page.setRequestInterception(false);
    await waitFor(page, () => page.evaluate(async () => {
      for (const key of await caches.keys()) {
        const kept = (await (await caches.open(key)).keys()).map((r) => new URL(r.url).pathname);
        if (["home", "later"].every((p) => kept.includes(`/courtside-${p}.data`) && kept.includes(`/courtside-${p}.js`))) return true;
      }
      return false;
    }), 60, "every package in the offline copy");
    await page.close();
    const offline = await openGame(browser, server.url, errors);
    await offline.setOfflineMode(true);
    await offline.reload({waitUntil: "load"});
    await waitFor(offline, () => offline.evaluate(() => !!(window.courtsideTimes && window.courtsideTimes.later)), 90, "every package offline");
    await home(offline);
    await run(offline, "start training\nseconds 1");
    const shot = await pictureStats(offline, await (await offline.$("#canvas")).screenshot());
    assert.equal(shot.magenta, 0);
    assert.deepEqual(errors.filter((e) => !/net::ERR_INTERNET_DISCONNECTED/.test(e)), []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
