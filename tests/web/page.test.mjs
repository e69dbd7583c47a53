// The page as hosts and players meet it: the loopback server under bad and idle connections,
// real time across a hidden tab, the service worker's settings and page, the canvas in a
// cross-origin frame, and driver runs that wait for a fetch in flight as natively.
import {describe, test} from "node:test";
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import net from "node:net";
import path from "node:path";
import {root, site} from "./harness.mjs";

// serve.py on a free port with extra arguments; resolves to {port, stop}.
function serve(...extra) {
  const server = spawn("python3", [path.join(root, "web/serve.py"), site, "0", ...extra], {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    let text = "";
    server.on("exit", (code) => reject(new Error(`server ended (${code})`)));
    server.stdout.on("data", (d) => {
      text += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({port: Number(m[1]), stop: () => server.kill()});
    });
  });
}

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
