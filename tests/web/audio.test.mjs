// Every clip the page's package holds decodes in the browser's mixer (WAV, or Ogg Vorbis where
// the build packed it so): a game with music and hits warns of no clip.
import {test} from "node:test";
import assert from "node:assert/strict";
import {mkdtempSync, readFileSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {dismiss, launch, object, openGame, run, startServer, testSettings, waitFor} from "./harness.mjs";

test("the music and the effects decode in the browser", {timeout: 300000}, async () => {
  const settings = path.join(mkdtempSync(path.join(tmpdir(), "courtside-audio-")), "settings.json");
  writeFileSync(settings, JSON.stringify({...JSON.parse(readFileSync(testSettings, "utf8")), is_debug: true}));
  const server = await startServer({settings});
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    const warnings = [];
    page.on("console", (m) => { if (/\[Audio\]/.test(m.text())) warnings.push(m.text()); });
    await page.mouse.click(20, 20);  // a gesture: the browser lets sound start
    await waitFor(page, async () => object(await dismiss(page), "MainMenu"), 90, "home screen");
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "running");
    await run(page, "start training\nautoplay on\nseconds 8\nautoplay off");
    assert.deepEqual(warnings, []);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
