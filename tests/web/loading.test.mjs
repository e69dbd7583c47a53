// The loading screen: the page paints the game's loading art before any script runs, the game's
// first frame takes over the same picture, and one bar runs from the first byte to the home
// screen without ever going back.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dismiss, launch, object, phone, pictureStats, startServer, waitFor} from "./harness.mjs";
import {goesBack, sampleBar} from "./loading-bar.mjs";

test("the loading screen: the art at once, taken over by the game, one bar that never goes back", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  try {
    // No script at all: the page alone paints the loading art.
    const bare = await browser.newPage();
    await bare.setViewport(phone);
    await bare.setJavaScriptEnabled(false);
    await bare.goto(server.url, {waitUntil: "load"});
    const box = await bare.evaluate(() => { const r = document.getElementById("art").getBoundingClientRect(); return {x: r.x, y: r.y, width: r.width, height: r.height}; });
    const painted = await bare.screenshot({clip: box});
    await bare.close();

    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(sampleBar);
    // A fast link, but slow enough that the download takes frames to show.
    await page.emulateNetworkConditions({download: 2.5e6, upload: 1e6, latency: 20});
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(server.url, {waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
    await waitFor(page, async () => { const s = await dismiss(page); return s.scene === "GamePlay" && object(s, "MainMenu"); }, 120, "home screen");
    const samples = await page.evaluate(() => window.barSamples);
    const first = Buffer.from((await page.evaluate(() => window.firstGameFrame)).split(",")[1], "base64");

    const pageArt = await pictureStats(page, painted), gameArt = await pictureStats(page, first);
    const far = pageArt.mean.map((v, i) => Math.abs(v - gameArt.mean[i]));
    assert.ok(Math.max(...far) < 12 && Math.abs(pageArt.spread - gameArt.spread) < 12,
              `the page's picture is the game's loading screen (page ${pageArt.mean.map(Math.round)}, game ${gameArt.mean.map(Math.round)})`);

    const fromPage = samples.filter((s) => s.from === "page"), fromGame = samples.filter((s) => s.from === "game");
    assert.ok(fromPage.length > 0 && fromGame.length > 0, `the page's bar and the game's (${fromPage.length}, ${fromGame.length} frames)`);
    const back = goesBack(samples);
    assert.equal(back, -1, `the bar went back at frame ${back}: ${JSON.stringify(samples.slice(Math.max(0, back - 3), back + 2))}`);
    assert.ok(samples[0].value < 0.2, `the bar starts near empty (${samples[0].value})`);
    assert.ok(samples.at(-1).value > 0.9, `the bar ends near full (${samples.at(-1).value})`);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
