// The page's driver takes only points on the screen, as the native one does: a point off it or
// too large for a float is refused with its line and the page's game goes on.
import {test} from "node:test";
import assert from "node:assert/strict";
import {launch, openGame, startServer} from "./harness.mjs";

test("the page's driver refuses points off the screen and goes on", {timeout: 180000}, async () => {
  const server = await startServer();
  const browser = await launch();
  try {
    const errors = [];
    const page = await openGame(browser, server.url, errors);
    const cases = [
      ["frames 1\ntouch 1e308 5", 2, "touch: 1e308 5 is off the screen"],
      ["pointer 540 -1", 1, "pointer: 540 -1 is off the screen"],
      ["touch nan 5", 1, 'not a number: "nan"'],
    ];
    for (const [script, line, message] of cases) {
      const r = await page.evaluate((s) => window.courtside.run(s), script);
      assert.equal(r.status, 2, script);
      assert.ok(r.error.includes(`line ${line}: ${message}`), `${script}: ${r.error}`);
    }
    const r = await page.evaluate(() => window.courtside.run("touch 540 960\nrelease\ndump"));
    assert.equal(r.status, 0, r.error);
    assert.ok(JSON.parse(r.lines.at(-1)).frame > 0);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
