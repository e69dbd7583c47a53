// The manifest's screenshots, as an install prompt reads them: portrait PNGs of the game's own
// screens, each the size the manifest says; and never part of a visit: the page does not fetch
// them and the offline copy does not keep them.
import {test} from "node:test";
import assert from "node:assert/strict";
import {home, launch, openGame, startServer, waitFor} from "./harness.mjs";

const MAX_BYTES = 100 * 1024;  // each: install prompts fetch them on slow links too

test("the manifest's narrow screenshots are the right size and stay out of a visit", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    await home(page);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await waitFor(page, () => page.evaluate(() => !!navigator.serviceWorker.controller), 60, "a controlling worker");

    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    assert.ok(Array.isArray(manifest.screenshots) && manifest.screenshots.length > 0, "no screenshots");
    const names = manifest.screenshots.map((s) => s.src);
    const fetchedByTheVisit = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname));
    const kept = await page.evaluate(async () => {
      const out = [];
      for (const key of await caches.keys()) for (const r of await (await caches.open(key)).keys()) out.push(new URL(r.url).pathname);
      return out;
    });
    for (const shot of manifest.screenshots) {
      assert.equal(shot.form_factor, "narrow", shot.src);
      assert.equal(shot.type, "image/png", shot.src);
      assert.ok(shot.label, `${shot.src} has a label`);
      assert.ok(!fetchedByTheVisit.some((p) => p.endsWith("/" + shot.src)), `the page fetched ${shot.src}`);
      assert.ok(!kept.some((p) => p.endsWith("/" + shot.src)), `the offline copy keeps ${shot.src}`);
      const got = await page.evaluate(async (src) => {
        const r = await fetch(src, {cache: "no-store"});
        const bytes = (await r.arrayBuffer()).byteLength;
        const img = new Image();
        img.src = src;
        await img.decode();
        return {status: r.status, type: r.headers.get("content-type"), bytes, width: img.naturalWidth, height: img.naturalHeight};
      }, shot.src);
      assert.equal(got.status, 200, `${shot.src} is served`);
      assert.match(got.type || "", /^image\/png/, shot.src);
      assert.equal(shot.sizes, `${got.width}x${got.height}`, `${shot.src}: the manifest's size is the picture's`);
      assert.ok(got.height > got.width && got.height / got.width <= 2.3, `${shot.src} is portrait within the prompts' 2.3:1`);
      assert.ok(got.width >= 320, `${shot.src} is at least 320 pixels across`);
      assert.ok(got.bytes <= MAX_BYTES, `${shot.src} is ${got.bytes} bytes`);
    }
    assert.equal(new Set(names).size, names.length, "each screenshot once");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
