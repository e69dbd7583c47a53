// Full screen from the settings drop-down: the stage goes full screen, the browser (Escape) and the
// same button leave it, and inside a host's frame without allowfullscreen the button is not offered at all.
import {test} from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import {dump, framedHome, home, launch, object, openGame, run, sleep, startServer, touch, waitFor} from "./harness.mjs";

const fullscreenId = (page) => page.evaluate(() => (document.fullscreenElement ? document.fullscreenElement.id : null));

async function openSettings(page) {
  if (!object(await dump(page), "SettingPanel")) await touch(page, "SettingToogle");
  return waitFor(page, async () => {
    const s = await dump(page);
    return object(s, "SettingPanel") && s;
  }, 5, "the settings drop-down");
}

// A host page on another origin framing the game, with or without allowfullscreen.
function hostPage(gameUrl) {
  const server = http.createServer((req, res) => {
    const allow = req.url.includes("allow") ? " allowfullscreen" : "";
    res.writeHead(200, {"Content-Type": "text/html; charset=utf-8"});
    res.end(`<!doctype html><link rel="icon" href="data:,"><iframe id="game" src="${gameUrl}"${allow} style="width:390px;height:700px;border:0"></iframe>`);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

test("the drop-down's Full screen button puts the stage full screen; the browser and the button leave it", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors, {width: 1000, height: 800, hasTouch: true});
    await home(page);
    await openSettings(page);
    await touch(page, "FullscreenButton");
    assert.equal(await waitFor(page, () => fullscreenId(page), 5, "full screen"), "stage");
    await sleep(300);

    // Escape is the browser's own (no page can keep it from leaving full screen), and a headless
    // browser's synthetic keys never reach it: the browser leaving on its own stands in, and the
    // page must follow it (the button then enters again rather than leaving).
    await page.evaluate(() => document.exitFullscreen());
    await waitFor(page, async () => (await fullscreenId(page)) === null, 5, "the browser leaving full screen");

    await openSettings(page);
    await touch(page, "FullscreenButton");
    await waitFor(page, () => fullscreenId(page), 5, "full screen again");
    await openSettings(page);
    await touch(page, "FullscreenButton");
    await waitFor(page, async () => (await fullscreenId(page)) === null, 5, "the button leaving full screen");
    assert.ok(object(await dump(page), "MainMenu"), "the game goes on");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});

test("inside a frame without allowfullscreen the button is not offered; with it, it is", {timeout: 300000}, async () => {
  const server = await startServer();
  const host = await hostPage(server.url);
  const browser = await launch();
  try {
    for (const [path, offered] of [["", false], ["allow", true]]) {
      const page = await browser.newPage();
      await page.setViewport({width: 800, height: 800});
      await page.goto(host.url + path, {waitUntil: "load"});
      const frame = await framedHome(page, server.url);
      await run(frame, "tap SettingToogle\nframes 2");
      const s = await dump(frame);
      assert.ok(object(s, "SettingPanel"), "the drop-down is open");
      assert.equal(Boolean(object(s, "FullscreenButton")), offered, path || "no allowfullscreen");
      await page.close();
    }
  } finally {
    await browser.close();
    await host.stop();
    await server.stop();
  }
});
