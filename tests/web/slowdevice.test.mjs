// A device too slow for twice the CSS size draws at 1.5x, then 1.25x, and the game goes on there.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dump, home, launch, openGame, phone, sleep, startServer, waitFor} from "./harness.mjs";

// Frames made late by the page itself: each animation frame busy for 40 ms, COUNT of them.
const lateFrames = (page, count) => page.evaluate((n) => new Promise((done) => {
  const tick = () => {
    const until = performance.now() + 40;
    while (performance.now() < until);
    if (--n > 0) requestAnimationFrame(tick);
    else done();
  };
  requestAnimationFrame(tick);
}), count);
const backing = (page) => page.evaluate(() => {
  const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
  return {ratio: c.width / r.width, slow: window.courtsideTimes.slowDevice || []};
});

test("late frames step the backing store down to 1.5x and 1.25x, never lower", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  try {
    const errors = [];
    const page = await openGame(browser, server.url, errors, {...phone, deviceScaleFactor: 3});
    await home(page);
    // Watched from two seconds after the last package.
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes.later), 60, "every package");
    await sleep(3000);
    // A slow test machine may already have stepped down on its own: the steps go on from there.
    const start = await backing(page);
    const steps = [2, 1.5, 1.25];
    const at = start.slow.length ? start.slow[start.slow.length - 1].ratio : 2;
    assert.ok(Math.abs(start.ratio - at) < 0.02, `the page draws at ${at}x: ${JSON.stringify(start)}`);
    // Six late frames in a row step down once: four are enough, and the count then starts again.
    for (const want of [...steps.filter((r) => r < at), 1.25, 1.25]) {
      await lateFrames(page, 6);
      await sleep(1000);
      const b = await backing(page);
      assert.ok(Math.abs(b.ratio - want) < 0.02 || (want > 1.25 && Math.abs(b.ratio - 1.25) < 0.02),
                `after late frames: ${JSON.stringify(b)}, want ${want}`);
      assert.ok(b.slow.every((e, i) => steps.includes(e.ratio) && (i === 0 || e.ratio < b.slow[i - 1].ratio)),
                `each step lower than the one before, never under 1.25x: ${JSON.stringify(b.slow)}`);
    }
    const s = await dump(page);
    assert.equal(s.scene, "GamePlay");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
