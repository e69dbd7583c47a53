// A tall phone and a tablet: the game covers the whole page (no black bars), and a touch on a
// button the game draws there presses it.
import {test} from "node:test";
import assert from "node:assert/strict";
import {mkdirSync, writeFileSync} from "node:fs";
import path from "node:path";
import {dump, home, launch, object, openGame, phone, root, startServer, touch, waitFor} from "./harness.mjs";

const out = path.join(root, "build/web/test");
mkdirSync(out, {recursive: true});

const tablet = {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

test("the canvas covers the viewport of a tall phone and of a tablet", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  try {
    for (const [viewport, what, file] of [[phone, "a phone 390x844", "web-fill-phone.png"], [tablet, "a tablet 820x1180", "web-fill-tablet.png"]]) {
      const errors = [];
      const page = await openGame(browser, server.url, errors, viewport);
      await home(page);
      const box = await page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        return {x: r.x, y: r.y, width: r.width, height: r.height, vw: innerWidth, vh: innerHeight};
      });
      assert.ok(Math.abs(box.x) <= 1 && Math.abs(box.y) <= 1 && Math.abs(box.width - box.vw) <= 1 && Math.abs(box.height - box.vh) <= 1,
                `${what}: the canvas covers the page (${JSON.stringify(box)})`);

      // What the player sees at the page's edges is the game's art, not black bars.
      const shot = await page.screenshot({type: "png", encoding: "base64"});
      writeFileSync(path.join(out, file), Buffer.from(shot, "base64"));
      const corners = await page.evaluate(async (b64) => {
        const img = new Image();
        img.src = "data:image/png;base64," + b64;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.naturalWidth;
        c.height = img.naturalHeight;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
        const w = c.width - 3, h = c.height - 3;
        return [at(2, 2), at(w, 2), at(2, h), at(w, h), at(Math.floor(c.width / 2), 2), at(2, Math.floor(c.height / 2))];
      }, shot);
      for (const rgb of corners)
        assert.ok(rgb.some((v) => v > 24), `${what}: art at the edge, not a bar (${corners.map((c) => c.join(",")).join(" ")})`);

      // The buttons at the top and bottom edges take the touch where they are drawn.
      await touch(page, "SettingToogle");
      await waitFor(page, async () => object(await dump(page), "SettingPanel"), 10, `${what}: the settings drop-down`);
      await touch(page, "SettingToogle");
      await touch(page, "LeaderboardButton");
      await waitFor(page, async () => object(await dump(page), "UILeaderboard"), 10, `${what}: the leaderboard`);
      assert.deepEqual(errors, [], `${what}: no errors`);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.stop();
  }
});
