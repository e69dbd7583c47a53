// The page on a phone: the screen kept awake through a rally only, the "turn upright" card when
// held sideways, Back closing what is on top before it leaves, and the manifest a launcher reads.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dump, home, launch, object, phone, pictureStats, run, sleep, startServer, startTraining, touch, waitFor} from "./harness.mjs";

// The game opened with a recording stand-in for the screen wake lock, there before the page runs.
async function openWithWakeLock(browser, url, errors) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  page.on("console", (m) => { if (m.type() === "error") errors.push(`console: ${m.text()}`); });
  page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
  await page.evaluateOnNewDocument(() => {
    window.wakeLog = [];
    const wakeLock = {
      async request(type) {
        const sentinel = new EventTarget();
        sentinel.released = false;
        sentinel.release = async () => {
          if (sentinel.released) return;
          sentinel.released = true;
          window.wakeLog.push("release");
          sentinel.dispatchEvent(new Event("release"));
        };
        window.wakeLog.push("request " + type);
        return sentinel;
      },
    };
    Object.defineProperty(navigator, "wakeLock", {configurable: true, get: () => wakeLock});
  });
  await page.goto(url, {waitUntil: "load"});
  await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
  return page;
}

const wakeLog = (page) => page.evaluate(() => window.wakeLog.slice());
const held = (log) => log.filter((l) => l.startsWith("request")).length > log.filter((l) => l === "release").length;
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (h ? "hidden" : "visible")});
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);

test("the screen stays awake through a rally, and Back closes what is on top before it leaves", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await openWithWakeLock(browser, server.url, errors);
    await home(page);
    assert.ok(!held(await wakeLog(page)), "no wake lock on the menus");

    // Back with the settings drop-down open folds it away and the page stays.
    await touch(page, "SettingToogle");
    await waitFor(page, async () => object(await dump(page), "SettingPanel"), 5, "the settings drop-down");
    await page.goBack({timeout: 5000}).catch(() => {});
    await waitFor(page, async () => !object(await dump(page), "SettingPanel"), 5, "the drop-down folded by Back");
    assert.equal(new URL(page.url()).origin, new URL(server.url).origin, "Back with a popup open stays in the game");

    await startTraining(page);
    await run(page, "autoplay on\nseconds 1");
    await waitFor(page, async () => held(await wakeLog(page)), 5, "a wake lock in the rally");
    assert.equal((await wakeLog(page))[0], "request screen");

    // The pause card lets the screen sleep; going on takes the lock again.
    await page.keyboard.press("Escape");
    await waitFor(page, async () => !held(await wakeLog(page)), 5, "the lock released on the pause card");
    await page.keyboard.press("Escape");
    await waitFor(page, async () => held(await wakeLog(page)), 5, "the lock taken again after the pause");

    // A hidden tab lets go of it; back in front, once the rally runs again, it is taken again.
    await setHidden(page, true);
    await waitFor(page, async () => !held(await wakeLog(page)), 5, "the lock released in a hidden tab");
    await sleep(500);
    assert.ok(!held(await wakeLog(page)), "no lock taken while hidden");
    await setHidden(page, false);
    await sleep(500);
    if (object(await dump(page), "PausedText")) await page.keyboard.press("Escape");
    await waitFor(page, async () => held(await wakeLog(page)), 5, "the lock taken again in front");

    // Back on the menus the screen may sleep again; Back with nothing open leaves the game.
    await run(page, "autoplay off");
    await page.keyboard.press("Escape");
    await sleep(200);
    await touch(page, "UIPause/HomeButton");
    await waitFor(page, async () => !held(await wakeLog(page)), 10, "the lock released on leaving the rally");

    // A fresh game with nothing open (the player has pressed a key): Back leaves it.
    const fresh = await openWithWakeLock(browser, server.url, errors);
    await home(fresh);
    await fresh.keyboard.press("Tab");
    await sleep(200);
    await fresh.goBack({timeout: 10000}).catch(() => {});
    await waitFor(fresh, async () => fresh.url() === "about:blank", 10, "Back leaving the game");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});

test("sideways on a phone the page asks for it upright; the manifest is a launcher's", {timeout: 180000}, async () => {
  const server = await startServer();
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(server.url, {waitUntil: "load"});
    const card = () => page.evaluate(() => {
      const r = document.getElementById("upright").getBoundingClientRect();
      return r.width > 0 && r.height > 0 ? document.getElementById("upright").innerText : null;
    });
    assert.equal(await card(), null, "no card upright");
    await page.setViewport({...phone, width: phone.height, height: phone.width, isLandscape: true});
    assert.match(await card() || "", /upright/i, "the card sideways");
    for (const [size, what] of [[{width: 1280, height: 800}, "a desktop's wide window"], [{width: 1280, height: 480}, "a short desktop window"],
                                [{width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true}, "a tablet sideways"]]) {
      await page.setViewport(size);
      assert.equal(await card(), null, `no card on ${what}`);
    }

    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    assert.equal(manifest.name, "Courtside");
    assert.ok(manifest.id, "an id");
    assert.ok(manifest.categories.includes("games"));
    const any = manifest.icons.filter((i) => i.purpose === "any");
    const maskable = manifest.icons.filter((i) => i.purpose === "maskable");
    assert.ok(any.length > 0 && maskable.length > 0, "separate any and maskable icons");
    for (const icon of manifest.icons) {
      const r = await page.evaluate(async (src) => (await fetch(src)).status, icon.src);
      assert.equal(r, 200, `${icon.src} is served`);
    }
    // The maskable icon's outer tenth is the tile's colour alone (the launcher may cut it away);
    // the drawing sits in the inner part.
    const edges = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const band = Math.floor(c.width * 0.09);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      for (let y = 0; y < c.height; y++)
        for (let x = 0; x < c.width; x++)
          if (x < band || y < band || x >= c.width - band || y >= c.height - band) {
            const i = (y * c.width + x) * 4;
            colours.add([d[i], d[i + 1], d[i + 2], d[i + 3]].join(","));
          }
      return {colours: [...colours], size: c.width};
    }, maskable[0].src);
    assert.deepEqual(edges.colours, ["46,134,171,255"], "the safe zone's margin is the tile colour alone");
    const stats = await pictureStats(page, Buffer.from(await page.evaluate(async (src) => {
      const b = new Uint8Array(await (await fetch(src)).arrayBuffer());
      let s = "";
      for (const x of b) s += String.fromCharCode(x);
      return btoa(s);
    }, maskable[0].src), "base64"));
    assert.ok(stats.spread > 20, "the drawing is there inside the margin");
  } finally {
    await browser.close();
    await server.stop();
  }
});
