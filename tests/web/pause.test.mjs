// The rally's pause card in the browser, with the page's own keys and touches: Escape and P put
// it up and take it away again like any other key; a tab hidden mid-rally comes back under the
// app-open ad, whose keys never unpause the rally and whose close leaves the rally on the card.
import {test} from "node:test";
import assert from "node:assert/strict";
import {dump, home, launch, openGame, paused, run, sleep, startServer, startTraining, still, touch} from "./harness.mjs";

test("the pause card goes on with any key, and waits after an ad over the rally", {timeout: 300000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url, errors);
    await home(page);
    await startTraining(page);
    // The bot keeps the rally going between the cases.
    await run(page, "autoplay on\nseconds 2");

    for (const [pause, goOn] of [["Escape", "Escape"], ["KeyP", "KeyP"], ["KeyP", "Escape"], ["Escape", "Space"]]) {
      await page.keyboard.press(pause);
      await sleep(200);
      assert.ok(paused(await dump(page)), `${pause} shows the pause card`);
      assert.ok(await still(page), `game time holds after ${pause}`);
      await page.keyboard.press(goOn);
      await sleep(200);
      assert.ok(!paused(await dump(page)), `${goOn} on the card goes on (paused by ${pause})`);
    }

    // Paused, then away long enough for the app-open ad's spacing: it is up on coming back.
    await page.keyboard.press("KeyP");
    await sleep(200);
    assert.ok(paused(await dump(page)), "P shows the pause card");
    await run(page, "autoplay off");  // the bot's finger would take the touches below
    await run(page, "app pause\nseconds 35\napp resume\nwait-active HouseAd/CloseButton 5");
    await page.keyboard.press("KeyP");
    await page.keyboard.press("KeyQ");  // (Space or Enter would press the ad's close button)
    await sleep(200);
    let state = await dump(page);
    assert.equal(state.ads.showing, "app_open");
    assert.ok(paused(state), "keys under the ad do not go on");
    await touch(page, "HouseAd/CloseButton");
    await sleep(300);
    state = await dump(page);
    assert.equal(state.ads.showing, null, "the ad closed");
    assert.ok(paused(state), "the rally waits on the pause card after the ad");
    assert.ok(await still(page), "game time holds after the ad");
    assert.ok(state.game.isPlayingGame, "the rally is still on");
    await page.keyboard.press("Escape");
    await sleep(200);
    assert.ok(!paused(await dump(page)), "the player's own key goes on");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
