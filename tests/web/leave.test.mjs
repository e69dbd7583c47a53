// Pausing and leaving a rally in the browser: the page's blur (SDL turns it into the window's
// focus loss) puts a rally under way on the pause card and focus coming back leaves it there
// until the player's key; the HUD's pause button opens the same card by touch, and its Home ends
// the game on the end screen; the held arrow keys glide the racket.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dump, home, launch, object, openGame, paused, run, sleep, startServer, startTraining, still, touch, waitFor} from "./harness.mjs";

test("blur pauses the rally, the pause button's Home leaves it, arrows glide the racket", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    await home(page);
    await startTraining(page);
    await sleep(2500);  // the court fades in

    // The arrows: held, the racket glides; let go, it stays.
    const before = (await dump(page)).game.racket.x;
    await page.keyboard.down("ArrowRight");
    await sleep(150);
    await page.keyboard.up("ArrowRight");
    await sleep(100);
    const glided = (await dump(page)).game.racket.x;
    assert.ok(glided > before + 0.5, `the right arrow glides the racket (${before} → ${glided})`);
    await sleep(300);
    assert.equal((await dump(page)).game.racket.x, glided, "let go, the racket stays");

    // Under way (the bot keeps the rally going), then the page loses focus.
    await run(page, "autoplay on\nseconds 2\nautoplay off");
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    await sleep(300);
    let state = await dump(page);
    assert.ok(paused(state), "the page's blur shows the pause card");
    assert.ok(await still(page), "game time holds after the blur");
    await page.evaluate(() => window.dispatchEvent(new Event("focus")));
    await sleep(300);
    assert.ok(paused(await dump(page)), "focus coming back is not the player going on");
    assert.ok(await still(page), "game time still holds");
    await page.keyboard.press("Space");
    await sleep(300);
    assert.ok(!paused(await dump(page)), "the player's key goes on");

    // The HUD's button by touch, then Home: the end screen of a lost game.
    await run(page, "autoplay on\nseconds 1\nautoplay off");
    await touch(page, "PauseButton");
    await sleep(300);
    state = await dump(page);
    assert.ok(paused(state), "the pause button shows the pause card");
    assert.ok(object(state, "UIPause/ResumeButton") && object(state, "UIPause/HomeButton"), "Resume and Home");
    await touch(page, "UIPause/HomeButton");
    await waitFor(page, async () => object(await dump(page), "UIEndGame"), 10, "end screen");
    state = await dump(page);
    assert.ok(!state.game.isPlayingGame, "the game is over");
    assert.ok(!paused(state), "the card is gone");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
