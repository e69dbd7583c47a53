// What a visit downloads, counted at the server: the first visit fetches each file once (the
// offline copy is made from what the page already fetched), and a return visit fetches no game
// file at all.
import {test} from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import {home, launch, openGame, startServer, waitFor} from "./harness.mjs";

const GAME_FILES = ["courtside.js", "courtside.wasm", "courtside.data", "courtside-data.js", "courtside-home.data", "courtside-home.js", "courtside-later.data", "courtside-later.js"];

// A loopback proxy in front of the site that counts the requests for each path (with its query).
function countingProxy(target) {
  const counts = new Map();
  const to = new URL(target);
  const server = http.createServer((req, res) => {
    counts.set(req.url, (counts.get(req.url) || 0) + 1);
    const up = http.request({host: to.hostname, port: to.port, path: req.url, method: req.method, headers: req.headers}, (r) => {
      res.writeHead(r.statusCode, r.headers);
      r.pipe(res);
    });
    up.on("error", () => res.destroy());
    req.pipe(up);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`, counts,
    stop: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
  })));
}

// Whether the worker's cache holds every game file, under the names the page asks for.
const offlineCopyComplete = (page) => page.evaluate(async (files) => {
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    const keys = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1));
    if (files.every((f) => keys.includes(f))) return true;
  }
  return false;
}, GAME_FILES);

test("a first visit fetches each file from the server once; a return visit no game file", {timeout: 300000}, async () => {
  const server = await startServer();
  const proxy = await countingProxy(server.url);
  const browser = await launch();
  const errors = [];
  try {
    const page = await openGame(browser, proxy.url, errors);
    await home(page);  // the second package, and then the offline copy, come after the home screen
    await waitFor(page, () => page.evaluate(() => !!navigator.serviceWorker.controller), 60, "a controlling worker");
    await waitFor(page, () => offlineCopyComplete(page), 60, "the offline copy");
    const first = new Map(proxy.counts);
    const twice = [...first].filter(([, n]) => n > 1).map(([p, n]) => `${p} ×${n}`);
    assert.deepEqual(twice, [], "fetched more than once on the first visit");
    for (const f of GAME_FILES)
      assert.ok([...first.keys()].some((p) => p.split("?")[0] === "/" + f), `${f} fetched on the first visit`);

    proxy.counts.clear();
    await page.reload({waitUntil: "load"});
    await waitFor(page, () => page.evaluate(() => window.courtsideTimes && window.courtsideTimes.firstFrame), 60, "the first frame again");
    const again = [...proxy.counts.keys()].filter((p) => GAME_FILES.includes(p.split("?")[0].slice(1)));
    assert.deepEqual(again, [], "game files fetched again on a return visit");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await proxy.stop();
    await server.stop();
  }
});
