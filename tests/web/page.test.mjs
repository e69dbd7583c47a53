// The page as hosts and players meet it: the loopback server under bad and idle connections,
// real time across a hidden tab, the service worker's settings and page, the canvas in a
// cross-origin frame, and driver runs that wait for a fetch in flight as natively.
import {describe, test} from "node:test";
import assert from "node:assert/strict";
import {execFile, spawn} from "node:child_process";
import {cpSync, mkdtempSync, readFileSync, writeFileSync} from "node:fs";
import http from "node:http";
import net from "node:net";
import {tmpdir} from "node:os";
import path from "node:path";
import {promisify} from "node:util";
import {dismiss, framedHome, home, dump, launch, nativeGame, object, openGame, root, run, site, sleep, startServer, testSettings, waitFor} from "./harness.mjs";

// The test build settings with some members changed, in a file of their own.
function settingsWith(members) {
  const file = path.join(mkdtempSync(path.join(tmpdir(), "courtside-page-")), "settings.json");
  writeFileSync(file, JSON.stringify({...JSON.parse(readFileSync(testSettings, "utf8")), ...members}));
  return file;
}

// A folder for serve.py's --answers with FILES (name -> text).
function answers(files) {
  const dir = mkdtempSync(path.join(tmpdir(), "courtside-answers-"));
  for (const [name, text] of Object.entries(files)) writeFileSync(path.join(dir, name), text);
  return dir;
}

// Runs PAGE in a browser with the game open on SERVER, then closes both; no console errors.
async function withGame(server, body, {query = ""} = {}) {
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, server.url + query, errors);
    await body(page, browser);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
}


const logged = (lines, text) => lines.some((l) => l.startsWith("[") && JSON.parse(l).some((e) => String(e.text).includes(text)));

// serve.py for DIR (the built site) on PORT (0: a free one) with extra arguments; resolves to
// {port, url, stop}, stop resolving once the server is gone.
function serveFrom(dir, port, ...extra) {
  const server = spawn("python3", [path.join(root, "web/serve.py"), dir, String(port), ...extra], {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    let text = "";
    server.on("exit", (code) => reject(new Error(`server ended (${code})`)));
    server.stdout.on("data", (d) => {
      text += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(text);
      const stop = () => new Promise((done) => {
        if (server.exitCode !== null || server.signalCode !== null) return done();
        server.once("exit", () => done());
        server.kill();
      });
      if (m) resolve({port: Number(m[1]), url: `http://127.0.0.1:${m[1]}/`, stop});
    });
  });
}
const serve = (...extra) => serveFrom(site, 0, ...extra);

// Sends RAW on a fresh connection; resolves to all the server wrote before it closed.
function exchange(port, raw) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1", () => socket.end(raw));
    let got = "";
    socket.setEncoding("latin1");
    socket.on("data", (d) => { got += d; });
    socket.on("error", reject);
    socket.on("close", () => resolve(got));
  });
}

describe("serve.py", () => {
  test("a request path it cannot serve is answered, not dropped", async () => {
    const server = await serve();
    try {
      for (const [what, target, status] of [
        ["raw NUL", "/index.html\0x", 400],
        ["escaped NUL", "/index%00.html", 400],
        ["control character", "/a%0Ab", 400],
        ["missing file", "/nothing-here.js", 404],
        ["escaped name", "/%69ndex.html", 200],
      ]) {
        const answer = await exchange(server.port, `GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n`);
        assert.match(answer, new RegExp(`^HTTP/1\\.[01] ${status} `), `${what}: ${JSON.stringify(answer.slice(0, 60))}`);
      }
    } finally {
      server.stop();
    }
  });

  test("idle connections are closed and the server goes on answering", {timeout: 30000}, async () => {
    const server = await serve("--timeout", "1");
    try {
      const started = Date.now();
      // Half send nothing, half stop after the request line.
      const idle = await Promise.all(Array.from({length: 200}, (_, i) => new Promise((resolve) => {
        const socket = net.connect(server.port, "127.0.0.1");
        socket.on("error", () => {});  // a reset is a close too
        socket.on("close", () => resolve(Date.now() - started));
        if (i % 2) socket.write("GET / HTTP/1.1\r\n");
      })));
      assert.ok(Math.max(...idle) < 8000, `every idle connection closed (last after ${Math.max(...idle)} ms)`);
      const answer = await exchange(server.port, "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      assert.match(answer, /^HTTP\/1\.[01] 200 /);
    } finally {
      server.stop();
    }
  });
});

describe("real time in the page", () => {
  test("time in a hidden tab counts towards the app-open ad's spacing, as on the desktop", {timeout: 300000}, async () => {
    const settings = settingsWith({remote_config_url: "@ORIGIN@/answers/remote.json"});
    const server = await startServer({settings, answers: answers({"remote.json": JSON.stringify({open_ad_capping_time: 12})})});
    await withGame(server, async (page, browser) => {
      await home(page);
      const other = await browser.newPage();
      const away = async (seconds) => {
        await other.bringToFront();
        assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
        await sleep(seconds * 1000);
        await page.bringToFront();
        await sleep(1500);
        return (await dump(page)).ads.showing;
      };
      // Short trips away until a return shows the ad (none may have shown since launch).
      for (let i = 0; ; i++) {
        assert.ok(i < 5, "an app-open ad on return");
        await sleep(3000);  // the next app-open ad loads
        if (await away(1)) break;
      }
      await dismiss(page);
      await sleep(3000);
      assert.equal(await away(3), null, "within the spacing: no ad");
      assert.equal(await away(15), "app_open", "15 s away against a 12 s spacing: the ad");
    });
  });
});

describe("the page's driver", () => {
  // A remote-settings answer that takes 2 s (within the boot's 5 s wait), from another origin.
  function slowRemote(body) {
    const server = http.createServer((req, res) => {
      setTimeout(() => {
        res.writeHead(200, {"Content-Type": "application/json", "Access-Control-Allow-Origin": "*"});
        res.end(body);
      }, 2000);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
      url: `http://127.0.0.1:${server.address().port}/remote.json`,
      stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    })));
  }
  const script = "seconds 8\nlogs\n";  // the boot waits at most 5 s for the answer

  test("a fetch in flight gets wall time before each frame, as natively", {timeout: 300000}, async (t) => {
    const remote = await slowRemote(JSON.stringify({IsReviewing: true}));
    try {
      const settings = settingsWith({remote_config_url: remote.url, is_debug: true});
      const game = nativeGame();
      if (!game) t.diagnostic("no native build: the page alone is checked");
      else {
        const dir = mkdtempSync(path.join(tmpdir(), "courtside-native-"));
        writeFileSync(path.join(dir, "script.txt"), script);
        // Not execFileSync: the answer comes from this process.
        const {stdout} = await promisify(execFile)(game, ["--headless", "--data-dir", dir, "--settings", settings, "--script", path.join(dir, "script.txt")],
          {env: {...process.env, ASAN_OPTIONS: "detect_leaks=0"}, encoding: "utf8", timeout: 120000});
        assert.ok(logged(stdout.split("\n").filter(Boolean), "IsReviewing:: True"), "natively the answer is in");
      }
      await withGame(await startServer({settings}), async (page) => {
        const lines = await run(page, script);
        assert.ok(logged(lines, "IsReviewing:: True"), "in the page the answer is in");
      });
    } finally {
      await remote.stop();
    }
  });

  test("?seed=N repeats a run; another seed plays another", {timeout: 300000}, async () => {
    const rally = "start training\nautoplay on\nseconds 6\ndump\nseconds 6\ndump\n";
    const play = async (seed) => {
      let balls;
      await withGame(await startServer(), async (page) => {
        await home(page);
        balls = (await run(page, rally)).map((l) => JSON.parse(l).game.ball);
      }, {query: `?seed=${seed}`});
      return JSON.stringify(balls);
    };
    const first = await play(7);
    assert.equal(await play(7), first);
    assert.notEqual(await play(8), first);
  });
});

describe("the service worker", () => {
  test("settings and the page come from the network first, the cached copies when offline", {timeout: 300000}, async () => {
    // A copy of the site, so that its page can change as a host's would.
    const dir = mkdtempSync(path.join(tmpdir(), "courtside-site-"));
    cpSync(site, dir, {recursive: true});
    const settings = settingsWith({is_debug: false});
    let server = await serveFrom(dir, 0, "--settings", settings);
    const port = server.port;
    const browser = await launch();
    const errors = [];
    try {
      const page = await openGame(browser, server.url, errors);
      await home(page);  // the offline copy is made once the second package has come after it
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await waitFor(page, () => page.evaluate(() => !!navigator.serviceWorker.controller), 30, "a controlling worker");
      const debugLogs = async () => (await run(page, "frames 30\nlogs")).some((l) => JSON.parse(l).length > 0);
      assert.equal(await debugLogs(), false, "is_debug off: no log");

      // The host turns the log on and changes its page; a returning visitor gets both.
      writeFileSync(settings, JSON.stringify({...JSON.parse(readFileSync(settings, "utf8")), is_debug: true}));
      const marker = "<!-- the host's own page -->";
      writeFileSync(path.join(dir, "index.html"), readFileSync(path.join(dir, "index.html"), "utf8") + marker);
      await page.reload({waitUntil: "load"});
      await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame");
      assert.ok((await page.content()).includes(marker), "the new page");
      assert.equal(await debugLogs(), true, "the new settings");

      // Offline: the cached page, with the settings last fetched.
      await server.stop();
      server = null;
      await page.reload({waitUntil: "load"});
      await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame offline");
      assert.equal(await debugLogs(), true, "offline: the settings last fetched");
      assert.deepEqual(errors.filter((e) => !e.startsWith("request: ")), []);
    } finally {
      await browser.close();
      if (server) await server.stop();
    }
    assert.ok(port > 0);
  });
});

describe("the page in a host's frame", () => {
  // A tall host page on another origin (another port) with the game in an iframe.
  function hostPage(gameUrl) {
    const html = `<!doctype html><html><body style="margin:0">
      <div id="top" style="height:40px">host</div>
      <iframe id="game" src="${gameUrl}" style="width:360px;height:640px;border:0"></iframe>
      <div style="height:5000px"></div></body></html>`;
    const server = http.createServer((req, res) => {
      res.writeHead(200, {"Content-Type": "text/html; charset=utf-8"});
      res.end(html);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    })));
  }

  test("a press or touch on the canvas focuses it, and the game's keys never scroll the host", {timeout: 300000}, async () => {
    const server = await startServer();
    const host = await hostPage(server.url);
    const browser = await launch();
    const errors = [];
    try {
      const page = await browser.newPage();
      await page.setViewport({width: 800, height: 900, hasTouch: true});
      page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
      await page.goto(host.url, {waitUntil: "load"});
      const frame = await framedHome(page, server.url);

      const box = await (await page.$("#game")).boundingBox();
      const centre = {x: box.x + box.width / 2, y: box.y + box.height / 2};
      const focused = () => frame.evaluate(() => document.hasFocus() && document.activeElement === document.getElementById("canvas"));
      for (const [how, press] of [
        ["mouse", () => page.mouse.click(centre.x, centre.y)],
        ["touch", () => page.touchscreen.tap(centre.x, centre.y)],
      ]) {
        await page.mouse.click(400, 10);  // on the host: the frame loses focus
        assert.equal(await focused(), false, `${how}: the host has the focus first`);
        await press();
        await sleep(200);
        assert.equal(await focused(), true, `${how}: the canvas has the focus`);
      }
      // (Space on the home screen would press the focused PLAY: it is tried in the rally below.)
      for (const key of ["ArrowDown", "PageDown", "End"]) {
        await page.keyboard.press(key);
        await sleep(100);
        assert.equal(await page.evaluate(() => scrollY), 0, `${key} does not scroll the host`);
      }

      // While a text field takes the keys, Space still types and still never scrolls the host.
      for (let i = 0; i < 5; i++) await run(frame, "tap CheatButton");  // the debug panel's hidden target
      const field = await frame.evaluate(() => window.courtside.pointOf("PasswordInput"));
      assert.ok(field, "the debug panel's code field");
      await page.mouse.click(box.x + field.x, box.y + field.y);
      await sleep(200);
      await page.keyboard.type("a b");
      await sleep(300);
      assert.equal(await page.evaluate(() => scrollY), 0, "Space in a text field does not scroll the host");
      assert.equal(object(await dump(frame), "UICheat/PasswordInput").text, "a b", "the field has what was typed");
      await run(frame, "tap UICheat/CloseButton");

      // Escape pauses a rally from the keyboard, as in the window.
      await run(frame, "start training\nautoplay on\nseconds 3");
      await page.keyboard.press("Space");
      await sleep(100);
      assert.equal(await page.evaluate(() => scrollY), 0, "Space does not scroll the host");
      await page.keyboard.press("Escape");
      await sleep(500);
      assert.ok(object(await dump(frame), "UIPause"), "the pause card is up");
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      await host.stop();
      await server.stop();
    }
  });
});
