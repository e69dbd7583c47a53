// The page draws a frame only when the picture changed: a frame whose draw calls are those of the
// frame shown is left undrawn (the canvas keeps showing it, and with software GL the browser has
// nothing to read back from it). A still screen costs no drawing; a screenshot of it is still
// the whole picture.
import {test} from "node:test";
import assert from "node:assert/strict";
import {home, launch, paused, pictureStats, run, sleep, startServer, startTraining, waitFor, dump} from "./harness.mjs";

// Counts WebGL draw calls and the animation frames that had any.
function countDraws() {
  window.glDraws = 0;
  window.drawnFrames = 0;
  window.animationFrames = 0;
  for (const C of [WebGLRenderingContext, WebGL2RenderingContext])
    for (const f of ["drawArrays", "drawElements"]) {
      const draw = C.prototype[f];
      C.prototype[f] = function (...args) { window.glDraws++; return draw.apply(this, args); };
    }
  let seen = 0;
  const raf = window.requestAnimationFrame.bind(window);
  const tick = () => {
    window.animationFrames++;
    if (window.glDraws !== seen) window.drawnFrames++;
    seen = window.glDraws;
    raf(tick);
  };
  raf(tick);
}

test("a still picture is drawn once, a moving one every frame", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    page.on("pageerror", (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(countDraws);
    await page.goto(server.url, {waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
    await home(page);
    await waitFor(page, () => page.evaluate(() => !!window.courtsideTimes.later), 60, "every package");
    await startTraining(page);
    const frames = async (ms) => {
      const a = await page.evaluate(() => [window.animationFrames, window.drawnFrames]);
      await sleep(ms);
      const b = await page.evaluate(() => [window.animationFrames, window.drawnFrames]);
      return {frames: b[0] - a[0], drawn: b[1] - a[1]};
    };
    await run(page, "autoplay on");
    const rally = await frames(1500);
    assert.ok(rally.frames > 20 && rally.drawn > rally.frames * 0.8, `a rally is drawn every frame (${JSON.stringify(rally)})`);

    await page.keyboard.press("Escape");
    await sleep(1000);  // the card's own entrance settles
    assert.ok(paused(await dump(page)), "the pause card is up");
    const still = await frames(1500);
    assert.ok(still.frames > 20 && still.drawn <= 2, `the pause card, still, is not drawn again (${JSON.stringify(still)})`);

    // The driver's screenshot of a frame left undrawn is the picture, not a cleared canvas.
    const shot = await page.evaluate(async () => {
      const r = await window.courtside.run("screenshot /shot.png");
      if (r.status !== 0) return null;
      const bytes = FS.readFile("/shot.png");
      let text = "";
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
      return btoa(text);
    });
    assert.ok(shot, "a screenshot is taken");
    const stats = await pictureStats(page, Buffer.from(shot, "base64"));
    assert.ok(stats.spread > 10 && stats.mean.some((v) => v > 20), `the screenshot holds the picture (${JSON.stringify(stats)})`);
    await page.keyboard.press("Escape");
    await run(page, "autoplay off");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
