// Measures the browser build's budgets in headless Chromium and prints them:
//   first frame of the loading screen after navigation (<= 1.5 s) and the home screen,
//   frame times (median, p99) over 30 s of a bot rally, memory (JS heap + wasm) after 10 games.
// Exit status 1 when a budget is missed. Run by `scripts/web --budgets`.
import {dismiss, dump, launch, object, openGame, run, sleep, startServer, waitFor} from "./harness.mjs";

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const ms = (v) => `${v.toFixed(1)} ms`;
// The close button of whatever popup or ad is up, if any.
const popup = (s) => s.objects.find((o) => /^(HouseAd|Canvas\/(UIOffer|UIRating|UIGameModeUnlocked))\//.test(o.path) &&
                                            /^CloseButtons?\d*$/.test(o.name) && o.interactable !== false);

const server = await startServer();
const browser = await launch();
const errors = [];
const missed = [];
try {
  const page = await openGame(browser, server.url, errors);
  const firstFrame = await page.evaluate(() => window.courtsideTimes.firstFrame);
  await waitFor(page, async () => { const s = await dismiss(page); return s.scene === "GamePlay" && object(s, "MainMenu"); }, 90, "home screen");
  const homeAt = await page.evaluate(() => performance.now());
  console.log(`first loading frame: ${ms(firstFrame)} after navigation (budget 1500 ms)`);
  console.log(`home screen: ${(homeAt / 1000).toFixed(2)} s after navigation`);
  if (firstFrame > 1500) missed.push("first frame");
  await dismiss(page);

  // 30 s of rally with the bot, paced by the browser's own frames.
  await run(page, "start training\nautoplay on");
  await sleep(1000);
  await page.evaluate(() => window.courtside.stepTimes());  // drop the start
  const intervals = await page.evaluate(() => new Promise((resolve) => {
    const out = [];
    let last = performance.now();
    const end = last + 30000;
    const tick = (now) => {
      out.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else resolve(out);
    };
    requestAnimationFrame(tick);
  }));
  const steps = await page.evaluate(() => window.courtside.stepTimes());
  const state = await dump(page);
  console.log(`rally frames: ${intervals.length} in 30 s; interval median ${ms(quantile(intervals, 0.5))}, p99 ${ms(quantile(intervals, 0.99))}`);
  console.log(`engine step (update + draw): median ${ms(quantile(steps, 0.5))}, p99 ${ms(quantile(steps, 0.99))}; still rallying: ${!!(state.game && state.game.isPlayingGame)}`);
  if (quantile(intervals, 0.5) > 17.5) missed.push("60 fps median");

  // Ten games, frames back to back through the driver, then the memory in use.
  await run(page, "autoplay off\nseconds 10");
  for (let g = 0; g < 10; g++) {
    let s = await dump(page);
    for (let k = 0; k < 60 && !(object(s, "MainMenu") && !popup(s)); k++) {
      const close = popup(s);
      const home = object(s, "UIEndGame/HomeButton");
      if (close) await run(page, `tap ${close.path}`).catch(() => {});
      else if (home && home.interactable) await run(page, "tap UIEndGame/HomeButton").catch(() => {});
      s = JSON.parse((await run(page, "seconds 0.5\ndump")).at(-1));
    }
    await run(page, "start training\nautoplay on\nseconds 4\nautoplay off\nseconds 12");
  }
  await sleep(1000);
  const metrics = await page.metrics();
  const wasm = await page.evaluate(() => Module.HEAP8.length);
  const total = (metrics.JSHeapUsedSize + wasm) / 1048576;
  console.log(`memory after 10 games: JS heap ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MiB + wasm ${(wasm / 1048576).toFixed(1)} MiB = ${total.toFixed(1)} MiB (budget 128 MiB)`);
  if (total > 128) missed.push("memory");
  if (errors.length) console.log(`console errors: ${errors.join("; ")}`);
} finally {
  await browser.close();
  server.stop();
}
if (missed.length) {
  console.log(`budgets missed: ${missed.join(", ")}`);
  process.exit(1);
}
console.log("budgets: all met");
