// Progress to a file and back on the page: the settings drop-down's Export downloads a file that
// another page takes back whole, a bad file is refused with a message and changes nothing, a good
// one is played on after a reload; and the page asks for lasting storage once, after the first game.
import {test} from "node:test";
import assert from "node:assert/strict";
import {mkdtempSync, readFileSync, existsSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {botGame, dump, home, launch, object, openGame, run, sleep, startServer, touch, waitFor} from "./harness.mjs";

const KEY = "courtside.prefs";

// Counts the page's storage.persist() calls (per document: a reload starts again at zero).
function stubPersist() {
  window.courtsidePersistCalls = 0;
  const storage = navigator.storage || {};
  Object.defineProperty(navigator, "storage", {configurable: true, value: storage});
  storage.persist = () => {
    window.courtsidePersistCalls++;
    return Promise.resolve(true);
  };
}
const persistCalls = (page) => page.evaluate(() => window.courtsidePersistCalls);

// The drop-down open and one of its progress buttons touched, as a player does.
async function pressInSettings(page, button) {
  if (!object(await dump(page), "ExportProgressButton")) await touch(page, "SettingToogle");
  await waitFor(page, async () => object(await dump(page), button), 5, `${button} in the drop-down`);
  await touch(page, button);
}

// Picks `file` in the file picker the Import button opens.
async function importFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 10000}), pressInSettings(page, "ImportProgressButton")]);
  await chooser.accept([file]);
}

const storedCopy = (page) => page.evaluate((k) => localStorage.getItem(k), KEY);

test("progress goes to a file and back; the page asks to keep its storage after the first game", {timeout: 600000}, async () => {
  const server = await startServer();
  const browser = await launch();
  const errors = [];
  const downloads = mkdtempSync(path.join(tmpdir(), "courtside-downloads-"));
  const folder = mkdtempSync(path.join(tmpdir(), "courtside-progress-"));
  try {
    const page = await openGame(browser, server.url, errors);
    await page.evaluateOnNewDocument(stubPersist);
    await page.reload({waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
    await home(page);
    assert.equal(await persistCalls(page), 0, "nothing asked before a game");

    let state = await botGame(page);
    await sleep(500);
    assert.equal(await persistCalls(page), 1, "asked after the first game");
    state = await botGame(page);
    await sleep(500);
    assert.equal(await persistCalls(page), 1, "and only then");
    const played = state.prefs.USER_PLAYED_COUNT;
    assert.ok(played >= 1);

    // Export: the download holds every stored key with its value.
    await pressInSettings(page, "ExportProgressButton");
    const file = path.join(downloads, "courtside-progress.json");
    await waitFor(page, async () => existsSync(file) && readFileSync(file, "utf8").length > 0, 20, "the download");
    const exported = JSON.parse(readFileSync(file, "utf8"));
    assert.equal(exported.format, "courtside-progress");
    assert.equal(exported.version, 1);
    assert.deepEqual(exported.prefs.USER_PLAYED_COUNT, {int: played});
    state = await dump(page);
    assert.deepEqual(Object.keys(exported.prefs).sort(), Object.keys(state.prefs).sort(), "every key the store holds");
    assert.equal(JSON.parse(exported.prefs.USER_DATA_PREF.string).GameSelected, state.profile.GameSelected);

    // A bad file: the message on the page, the store as it was, no reload.
    const before = await storedCopy(page);
    const bad = JSON.parse(JSON.stringify(exported));
    bad.prefs.USER_DATA_PREF = {string: "{not a profile"};
    bad.prefs.USER_PLAYED_COUNT = {int: 999};
    writeFileSync(path.join(folder, "bad.json"), JSON.stringify(bad));
    let navigated = false;
    page.once("framenavigated", () => { navigated = true; });
    await importFile(page, path.join(folder, "bad.json"));
    const notice = await waitFor(page, () => page.evaluate(() => document.getElementById("notice-text")?.textContent), 10, "the message");
    assert.match(notice, /progress file was not taken.*profile does not read.*as it was/);
    await sleep(500);
    assert.equal(navigated, false, "the page stays");
    assert.equal(await storedCopy(page), before, "the store is untouched");
    assert.equal((await dump(page)).prefs.USER_PLAYED_COUNT, played);
    await page.evaluate(() => document.getElementById("notice").remove());

    // A good file (the exported one, with more games): stored, and played on after the reload.
    const good = JSON.parse(JSON.stringify(exported));
    good.prefs.USER_PLAYED_COUNT = {int: played + 40};
    const profile = JSON.parse(good.prefs.USER_DATA_PREF.string);
    profile.UserRankingData.Win = 77;
    good.prefs.USER_DATA_PREF = {string: JSON.stringify(profile)};
    writeFileSync(path.join(folder, "good.json"), JSON.stringify(good));
    const reloaded = page.waitForNavigation({waitUntil: "load", timeout: 30000});
    await importFile(page, path.join(folder, "good.json"));
    await reloaded;
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame after the import");
    state = await home(page);
    assert.equal(state.prefs.USER_PLAYED_COUNT, played + 40, "the page plays on the imported progress");
    assert.equal(state.profile.UserRankingData.Win, 77, "the imported profile, not the old page's saved over it");
    assert.equal(JSON.parse(await storedCopy(page)).USER_PLAYED_COUNT.i, played + 40, "and it is stored");
    assert.equal(await persistCalls(page), 0, "no game in this run yet: not asked again");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
