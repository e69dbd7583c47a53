// Menus by keys and a game controller in the browser: the page's arrow keys move the focus ring,
// and a pad given to the page by script (navigator.getGamepads, in the standard layout) moves it,
// presses, goes back, steers and pauses; unplugged, it lets go.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dismiss, dump, launch, object, openGame, run, sleep, startServer, waitFor} from "./harness.mjs";

// The scripted pad: 17 buttons and 4 axes, as a browser reports a standard pad.
const fakePad = () => {
  const pad = {id: "Scripted pad (STANDARD GAMEPAD)", index: 0, connected: false, mapping: "standard",
               buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})), axes: [0, 0, 0, 0]};
  window.scriptedPad = pad;
  navigator.getGamepads = () => [pad.connected ? pad : null];
};

const setButton = (page, i, down) => page.evaluate((b, d) => { window.scriptedPad.buttons[b].pressed = d; }, i, down);
async function press(page, i) {
  await setButton(page, i, true);
  await sleep(150);
  await setButton(page, i, false);
  await sleep(250);
}
const focus = async (page) => (await dump(page)).input;

test("keys and a scripted game controller walk the menus, steer and pause", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(fakePad);
    await page.close();
    const game = await openGame(browser, server.url, errors);
    await game.evaluate(fakePad);  // the page was opened before: script it there too
    await waitFor(game, async () => {
      const s = await dismiss(game);
      return s.scene === "GamePlay" && object(s, "MainMenu");
    }, 90, "home screen");
    await sleep(500);

    // The page's own arrow keys: the first shows the ring on PLAY, the next moves it.
    await game.keyboard.press("ArrowDown");
    await sleep(200);
    let input = await focus(game);
    assert.ok(input.ring && input.focus.endsWith("TrainingBoard/PlayButton"), JSON.stringify(input));
    await game.keyboard.press("ArrowDown");
    await sleep(200);
    assert.ok((await focus(game)).focus.endsWith("MainMenu/BacketButton"));
    // Tab steps on in reading order (and the canvas keeps the page's focus), Shift+Tab back.
    await game.keyboard.press("Tab");
    await sleep(200);
    assert.ok((await focus(game)).focus.endsWith("MainMenu/LeaderboardButton"), "Tab");
    assert.equal(await game.evaluate(() => document.activeElement && document.activeElement.id), "canvas");
    await game.keyboard.down("Shift");
    await game.keyboard.press("Tab");
    await game.keyboard.up("Shift");
    await sleep(200);
    assert.ok((await focus(game)).focus.endsWith("MainMenu/BacketButton"), "Shift+Tab");
    const scroll = await game.evaluate(() => [window.scrollX, window.scrollY]);
    assert.deepEqual(scroll, [0, 0], "the arrows never scroll the page");

    // The pad, plugged in while the game runs.
    await game.evaluate(() => { window.scriptedPad.connected = true; });
    await sleep(300);
    assert.equal((await focus(game)).pad, true, "the page's pad is seen");
    await press(game, 14);  // D-pad left
    assert.ok((await focus(game)).focus.endsWith("MainMenu/BallButton"));
    await press(game, 0);   // A
    await sleep(700);
    input = await focus(game);
    assert.ok(object(await dump(game), "UIShop"), "A on BALLS opened the shop");
    assert.ok(input.focus.endsWith("UIShop/Root/CloseButton"), JSON.stringify(input));
    await press(game, 1);   // B
    await sleep(700);
    assert.ok(!object(await dump(game), "UIShop"), "B closed the shop");
    assert.ok((await focus(game)).focus.endsWith("MainMenu/BallButton"), "back on the button that opened the shop");
    await press(game, 12);  // D-pad up
    assert.ok((await focus(game)).focus.endsWith("TrainingBoard/PlayButton"));

    await press(game, 0);   // A on PLAY
    await waitFor(game, async () => (await dump(game)).game?.isPlayingGame, 30, "a game started by A");
    await game.evaluate(() => { window.scriptedPad.axes[0] = -1; });
    await sleep(200);
    assert.equal((await focus(game)).directional.x, -1, "the stick is the held direction");
    await press(game, 9);   // Start
    assert.ok(object(await dump(game), "UIPause"), "Start paused the rally");

    await game.evaluate(() => { window.scriptedPad.connected = false; });
    await sleep(300);
    input = await focus(game);
    assert.equal(input.pad, false, "unplugged");
    assert.equal(input.directional.x, 0, "nothing steers once it is gone");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
