// Less motion in the browser: the system's prefers-reduced-motion stills the home screen's
// decorations until the player sets the Motion switch, whose choice then lasts.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dump, home, launch, object, phone, sleep, startServer, touch, waitFor} from "./harness.mjs";

const wish = (page, value) => page.emulateMediaFeatures([{name: "prefers-reduced-motion", value}]);

// Whether the canvas shows the same picture twice, 0.6 s apart (the juggling cat moves all the
// time while motion is on).
async function stillPicture(page) {
  const canvas = await page.$("#canvas");
  const a = await canvas.screenshot();
  await sleep(600);
  const b = await canvas.screenshot();
  return Buffer.compare(a, b) === 0;
}

async function motionSwitch(page) {
  await touch(page, "SettingToogle");
  const toggle = await waitFor(page, async () => object(await dump(page), "MotionToggle"), 5, "the settings drop-down");
  return toggle.isOn;
}

async function closeSettings(page) {
  await touch(page, "SettingToogle");
  await waitFor(page, async () => !object(await dump(page), "SettingPanel"), 5, "the drop-down folded");
  await sleep(300);
}

test("prefers-reduced-motion stills the home screen until the player sets Motion, whose choice lasts", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    // A phone that wishes less motion from the page's first line.
    const game = await browser.newPage();
    await game.setViewport(phone);
    await wish(game, "reduce");
    game.on("console", (m) => { if (m.type() === "error") errors.push(`console: ${m.text()}`); });
    game.on("pageerror", (e) => errors.push(`page: ${e.message}`));
    await game.goto(server.url, {waitUntil: "load"});
    await waitFor(game, () => game.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
    await home(game);
    await sleep(500);
    assert.ok(await stillPicture(game), "the home screen moves though less motion is wished");
    assert.equal(await motionSwitch(game), false, "the switch shows the wish");
    assert.ok(!("EnableMotion" in (await dump(game)).prefs), "the wish is stored as nobody's choice");
    await closeSettings(game);

    // The system setting changes while the game runs: the game follows it.
    await wish(game, "no-preference");
    await sleep(300);
    assert.ok(!(await stillPicture(game)), "the cat does not juggle with the wish gone");
    await wish(game, "reduce");
    await sleep(300);
    assert.ok(await stillPicture(game), "the wish came back, yet the cat goes on juggling");

    // The player turns motion on: stored, and the wish no longer counts, after a reload too.
    assert.equal(await motionSwitch(game), false);
    await touch(game, "MotionToggle");
    await waitFor(game, async () => (await dump(game)).prefs.EnableMotion === 1, 5, "the choice stored");
    assert.ok(!(await stillPicture(game)), "motion on by the player's choice");
    await game.reload({waitUntil: "load"});
    await waitFor(game, () => game.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame again");
    await home(game);
    await sleep(500);
    assert.ok(!(await stillPicture(game)), "the choice outlived the reload");
    assert.equal(await motionSwitch(game), true);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
