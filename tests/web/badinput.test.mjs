// Bad input reaches the browser build by the same paths as the desktop's and is handled the same
// way: what the browser keeps (the whole store, the profile, the remote-settings cache), the
// host's settings.json and a remote-settings answer that is a web page. Each case starts a fresh
// browser profile, must reach the home screen with nothing thrown in the page, and where the
// desktop reads the same input, the native game is run on it and both must say the same.
import {test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync, spawnSync} from "node:child_process";
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {dismiss, launch, nativeGame, object, openGame, run, startServer, waitFor} from "./harness.mjs";

const STORE = "courtside.prefs";
const noHosts = {geolocation_base_url: "", world_time_base_url: "", sheet_base_url: "", remote_config_url: ""};

// A page in a browser profile of its own (no service worker or storage from another case), with
// `storage` put into localStorage before the game loads.
async function freshGame(browser, url, errors, storage = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url + "manifest.webmanifest");
  await page.evaluate((items) => { for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v); }, storage);
  await openGame({newPage: async () => page}, url, errors);
  return {page, close: () => context.close()};
}

async function home(page) {
  return waitFor(page, async () => {
    const s = await dismiss(page);
    return s.scene === "GamePlay" && object(s, "MainMenu") && s;
  }, 60, "home screen (the loading froze)");
}

async function logTexts(page) {
  return JSON.parse((await run(page, "logs")).at(-1)).map((l) => l.text);
}

// What both builds log about reading these inputs.
const aboutInput = (texts) => texts.filter((t) => /^\[(Profile|RemoteConfig)\]|^ParseConfig/.test(t));

// The desktop game, headless, on a data folder whose store holds `prefs` and on `settings`:
// its exit status, error text, log and last dump.
function desktop(settings, {prefs = {}, script = ["ads fill off", "wait-scene GamePlay 60", "logs", "dump"]} = {}) {
  const game = nativeGame();
  if (!game) throw new Error("no native build to compare with");
  const dir = mkdtempSync(path.join(tmpdir(), "courtside-desktop-"));
  try {
    mkdirSync(path.join(dir, "data"));
    const settingsFile = path.join(dir, "settings.json");
    writeFileSync(settingsFile, settings);
    execFileSync("python3", ["-c", `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
for k, v in json.loads(sys.argv[2]).items():
    db.execute("INSERT INTO prefs VALUES (?, ?)", (k, v))
db.commit()`, path.join(dir, "data", "prefs.db"), JSON.stringify(prefs)]);
    writeFileSync(path.join(dir, "script.txt"), script.join("\n") + "\n");
    const r = spawnSync(game, ["--headless", "--seed", "5", "--data-dir", path.join(dir, "data"), "--settings", settingsFile,
                               "--script", path.join(dir, "script.txt")],
                        {env: {...process.env, ASAN_OPTIONS: "detect_leaks=0"}, encoding: "utf8", timeout: 240000});
    const out = r.stdout.split("\n").filter((l) => l.startsWith("[") || l.startsWith("{"));
    const error = (r.stderr.split("\n").find((l) => l.startsWith("error: ")) || "").slice(7).replaceAll(settingsFile, "settings.json");
    return {status: r.status, error, logs: out.length ? JSON.parse(out[0]).map((l) => l.text) : [],
            state: out.length > 1 ? JSON.parse(out.at(-1)) : null};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The whole stored copy unreadable: the game starts on a new store and the old text is kept,
// character for character, under a key of its own.
async function unreadableStore(cases) {
  const server = await startServer();
  const browser = await launch();
  try {
    for (const [what, text] of cases) {
      const errors = [];
      const {page, close} = await freshGame(browser, server.url, errors, {[STORE]: text});
      try {
        const state = await home(page);
        assert.ok(state.profile && state.profile.GameSelected, `${what}: a profile to play with`);
        await run(page, "app pause\nframes 2\napp resume");  // a save, which must not overwrite the old copy
        const kept = await page.evaluate((t) => Object.keys(localStorage).filter((k) => localStorage.getItem(k) === t), text);
        assert.ok(kept.length > 0, `${what}: the unreadable text is kept as it was`);
        assert.deepEqual(errors, [], `${what}: nothing thrown in the page`);
      } finally {
        await close();
      }
    }
  } finally {
    await browser.close();
    await server.stop();
  }
}

test("an unreadable store in the browser is kept aside and the game starts", {timeout: 600000}, () => unreadableStore([
  ["not JSON", '{"USER_PLAYED_COUNT": {"i": 3}'],
  ["empty", ""],
  ["an escaped lone surrogate", '{"USER_DATA_PREF": {"s": "\\uD800 and more"}}'],
]));
// A lone UTF-16 surrogate has no UTF-8 form: the copy set aside must still be the stored text.
test("a store holding a lone surrogate is kept aside character for character", {timeout: 300000}, () => unreadableStore([
  ["a lone surrogate", '{"USER_DATA_PREF": {"s": "\uD800"}}'],
]));

// A readable store whose profile or remote-settings cache is not JSON: the loading finishes, the
// profile's text is kept aside, and the desktop on the same stored values logs the same.
test("a stored profile or settings cache that is not JSON: the loading finishes, as on the desktop", {timeout: 600000}, async () => {
  const cases = [
    ["profile", {USER_DATA_PREF: "not json {"}],
    ["settings cache", {CONFIG_FIREBASE_LOCAL: "<html><body>Sign in</body></html>"}],
    ["both, truncated", {USER_DATA_PREF: '{"GameSelected": "mochi", "BallsUnlocked": [', CONFIG_FIREBASE_LOCAL: '{"inter_ad_capping_time": '}],
  ];
  const dir = mkdtempSync(path.join(tmpdir(), "courtside-badinput-"));
  const settings = path.join(dir, "settings.json");
  writeFileSync(settings, JSON.stringify({...noHosts, is_debug: true}));
  const server = await startServer({settings});
  const browser = await launch();
  try {
    for (const [what, prefs] of cases) {
      const store = Object.fromEntries(Object.entries(prefs).map(([k, v]) => [k, {s: v}]));
      const errors = [];
      const {page, close} = await freshGame(browser, server.url, errors, {[STORE]: JSON.stringify(store)});
      try {
        const state = await home(page);
        const web = aboutInput(await logTexts(page));
        const native = desktop(JSON.stringify(noHosts), {prefs});
        assert.equal(native.status, 0, `${what}: the desktop reaches the home screen`);
        assert.ok(web.length > 0, `${what}: the page says what it could not read`);
        assert.deepEqual(web, aboutInput(native.logs), `${what}: the same messages as the desktop`);
        if (prefs.USER_DATA_PREF) {
          assert.equal(state.prefs.USER_DATA_PREF_UNREADABLE, prefs.USER_DATA_PREF, `${what}: the profile's text kept aside`);
          assert.equal(native.state.prefs.USER_DATA_PREF_UNREADABLE, prefs.USER_DATA_PREF);
        }
        assert.equal(state.prefs.CONFIG_FIREBASE_LOCAL, native.state.prefs.CONFIG_FIREBASE_LOCAL, `${what}: the cache as the desktop leaves it`);
        assert.deepEqual(errors, [], `${what}: nothing thrown in the page`);
      } finally {
        await close();
      }
    }
  } finally {
    await browser.close();
    await server.stop();
    rmSync(dir, {recursive: true, force: true});
  }
});

// The host's settings.json refused: the page shows why, in words the player can read, and the
// game starts on the shipped settings (is_debug in each file would turn the log on if any of it
// were taken). The reason is the desktop's own for the same file given to --settings.
test("a settings.json the game refuses is named on the page and the shipped settings play", {timeout: 900000}, async () => {
  const cases = [
    ["not JSON", '{"is_debug": true,'],
    ["a web page", "<!doctype html><html><body><h1>Not found</h1></body></html>\n"],
    ["an array", '[{"is_debug": true}]'],
    ["an unknown setting", '{"is_debug": true, "no_such_setting": 1}'],
    ["a wrong type", '{"is_debug": true, "ads_latency": "slow"}'],
    ["deep nesting", `{"is_debug": true, "ads_fill": ${"[".repeat(600)}${"]".repeat(600)}}`],
    ["a NUL", '{"is_debug": true}\u0000'],
  ];
  const dir = mkdtempSync(path.join(tmpdir(), "courtside-badsettings-"));
  const settings = path.join(dir, "settings.json");
  writeFileSync(settings, "{}");
  const server = await startServer({settings});
  const browser = await launch();
  try {
    for (const [what, text] of cases) {
      const native = desktop(text, {script: ["quit"]});
      assert.equal(native.status, 2, `${what}: the desktop refuses the file`);
      assert.ok(native.error, `${what}: the desktop says why`);

      writeFileSync(settings, text);
      const errors = [];
      const {page, close} = await freshGame(browser, server.url, errors);
      try {
        // The notice is up from the first frame, over the loading screen.
        const notice = await page.evaluate(() => {
          const box = document.getElementById("notice");
          if (!box) return null;
          const r = box.getBoundingClientRect(), s = getComputedStyle(box);
          const onScreen = r.width > 100 && r.height > 20 && r.top >= 0 && r.bottom <= innerHeight &&
                           s.visibility === "visible" && Number(s.opacity) === 1;
          return {text: box.textContent, onScreen, fontSize: parseFloat(s.fontSize)};
        });
        assert.ok(notice, `${what}: a notice on the page`);
        assert.ok(notice.onScreen && notice.fontSize >= 14, `${what}: the notice is on screen and readable`);
        assert.ok(notice.text.includes(native.error), `${what}: the notice gives the desktop's reason (${native.error}); it says: ${notice.text}`);
        // The player closes it, and the game plays on the shipped settings.
        await page.tap("#notice button");
        assert.equal(await page.evaluate(() => !!document.getElementById("notice")), false, `${what}: the notice closes`);
        await home(page);
        assert.deepEqual(await logTexts(page), [], `${what}: nothing of the refused file is in force (the log stays off)`);
        assert.deepEqual(errors, [], `${what}: nothing thrown in the page`);
      } finally {
        await close();
      }
    }
  } finally {
    await browser.close();
    await server.stop();
    rmSync(dir, {recursive: true, force: true});
  }
});

// A captive portal or an error page answers the remote-settings fetch with 200 and HTML: the
// answer is refused, the kept settings stay, and the desktop says the same of the same answer.
test("a remote-settings answer that is an HTML page is refused and the page plays on", {timeout: 300000}, async () => {
  const dir = mkdtempSync(path.join(tmpdir(), "courtside-portal-"));
  const settings = path.join(dir, "settings.json");
  const answers = path.join(dir, "answers");
  mkdirSync(answers);
  writeFileSync(path.join(answers, "portal.html"), "<!doctype html><html><head><title>Sign in</title></head><body><form>Sign in to the network</form></body></html>\n");
  writeFileSync(settings, JSON.stringify({...noHosts, remote_config_url: "@ORIGIN@/answers/portal.html", is_debug: true}));
  const kept = '{"inter_ad_capping_time":77}';
  const server = await startServer({settings, answers});
  const browser = await launch();
  const errors = [];
  try {
    const {page, close} = await freshGame(browser, server.url, errors, {[STORE]: JSON.stringify({CONFIG_FIREBASE_LOCAL: {s: kept}})});
    try {
      const state = await home(page);
      assert.equal(state.prefs.CONFIG_FIREBASE_LOCAL, kept, "the kept settings stay");
      const web = aboutInput(await logTexts(page));
      const native = desktop(JSON.stringify({...noHosts, remote_config_url: `${server.url}answers/portal.html`}),
                             {prefs: {CONFIG_FIREBASE_LOCAL: kept}});
      assert.equal(native.status, 0, "the desktop reaches the home screen");
      assert.ok(web.some((t) => t.startsWith("[RemoteConfig] Fetch encountered an error")), `the answer is refused: ${web.join(" | ")}`);
      assert.deepEqual(web, aboutInput(native.logs), "the same messages as the desktop");
      assert.equal(native.state.prefs.CONFIG_FIREBASE_LOCAL, kept);
      assert.deepEqual(errors, [], "nothing thrown in the page");
    } finally {
      await close();
    }
  } finally {
    await browser.close();
    await server.stop();
    rmSync(dir, {recursive: true, force: true});
  }
});
