// The canvas's backing store at high density: at most twice its CSS size, whatever the screen.
import {test} from "node:test";
import assert from "node:assert/strict";
import {launch, openGame, phone, startServer} from "./harness.mjs";

test("the game draws at the canvas's CSS size times the pixel ratio, at most 2", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  try {
    for (const ratio of [1, 1.5, 2, 3]) {
      const errors = [];
      const game = await openGame(browser, server.url, errors, {...phone, deviceScaleFactor: ratio});
      const size = await game.evaluate(() => {
        const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
        return {width: c.width, height: c.height, css: r.width, cssHeight: r.height};
      });
      const want = Math.min(ratio, 2);
      assert.ok(Math.abs(size.width - size.css * want) <= 2 && Math.abs(size.height - size.cssHeight * want) <= 2,
                `at ratio ${ratio}: ${size.width}x${size.height} for ${size.css}x${size.cssHeight} CSS pixels`);
      assert.deepEqual(errors, []);
      await game.close();
    }
  } finally {
    await browser.close();
    await server.stop();
  }
});
