// The page's icons are the game's one drawing (the window's and the menu entry's too): every
// plain icon the manifest and the page name is that drawing rasterised at its size.
import {test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {root, startServer} from "./harness.mjs";

const drawing = path.join(root, "assets/art/ui/app_icon.svg");

function rasterised(size) {
  const out = path.join(mkdtempSync(path.join(tmpdir(), "courtside-icon-")), `${size}.png`);
  execFileSync("rsvg-convert", ["-w", String(size), "-h", String(size), "-o", out, drawing]);
  return readFileSync(out);
}

async function fetched(url) {
  const r = await fetch(url);
  assert.equal(r.status, 200, url);
  return Buffer.from(await r.arrayBuffer());
}

test("the manifest's and the page's icons are the game's one drawing", async () => {
  const server = await startServer();
  try {
    const manifest = JSON.parse((await fetched(server.url + "manifest.webmanifest")).toString());
    // A maskable icon is padded to its safe zone: only the plain ones are the drawing as it is.
    const plain = manifest.icons.filter((i) => (i.purpose || "any").split(" ").includes("any"));
    assert.ok(plain.length > 0, "the manifest names no plain icon");
    const page = (await fetched(server.url)).toString();
    const linked = [...page.matchAll(/<link rel="(?:icon|apple-touch-icon)" href="([^"]+)"/g)].map((m) => m[1]);
    assert.ok(linked.length > 0, "the page names no icon");
    const sizeOf = {};
    for (const i of plain) sizeOf[i.src] = Number(i.sizes.split("x")[0]);
    // The tab icon is the drawing itself, inline (one request less on a first visit).
    const inline = (src) => src.startsWith("data:image/svg+xml,") &&
      decodeURIComponent(src.slice("data:image/svg+xml,".length)).trim() ===
        readFileSync(drawing, "utf8").replace(/[\r\n]+ */g, " ").replace(/"/g, "'").trim();
    for (const src of linked) assert.ok(src in sizeOf || inline(src), `the page's ${src.slice(0, 80)} is neither one of the manifest's icons nor the drawing`);
    for (const [src, size] of Object.entries(sizeOf))
      assert.ok((await fetched(server.url + src)).equals(rasterised(size)), `${src} is not the drawing at ${size} px`);
  } finally {
    await server.stop();
  }
});
