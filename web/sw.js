// Keeps the whole site for offline play. The page registers the worker once the game runs with
// both packages of assets, and the worker copies what the page already fetched (from the
// browser's HTTP cache, or from an older copy of the site: a versioned name never changes its
// content), so a first visit fetches each file once; only what is in neither comes from the
// network. The game files are asked for by versioned names (?v= a hash of them, written by the
// build) and served from the cache first. The page and settings.json change without a new build
// (a host edits its settings, a new build brings a new page), so they come from the network
// first, with the cached copy when there is no answer. A new build also brings a new worker
// (VERSION, a hash of every built file), which caches afresh and drops the old copy.
"use strict";
const VERSION = "@COURTSIDE_VERSION@";
const FILES_VERSION = "@COURTSIDE_FILES_VERSION@";
const CACHE = "courtside-" + VERSION;
const GAME_FILES = ["courtside.js", "courtside.wasm", "courtside.data", "courtside-data.js", "courtside-home.data", "courtside-home.js", "courtside-later.data", "courtside-later.js"];
// Kept beside the page (cached as "index.html"). Not the manifest's screenshots: only install
// prompts fetch them, never the game.
const FILES = [
  "manifest.webmanifest", "settings.json", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
  ...GAME_FILES.map((f) => f + "?v=" + FILES_VERSION),
];
// How long the network may take before the cached page or settings stand in (a connection that
// hangs is no better than none).
const NETWORK_WAIT_MS = 4000;

// What the page already has: the HTTP cache's copy of URL whatever its age (the page loaded it
// moments ago), or null.
async function alreadyFetched(url) {
  try {
    const r = await fetch(new Request(url, {cache: "only-if-cached", mode: "same-origin"}));
    return r.ok ? r : null;
  } catch (e) {
    return null;
  }
}

// The copy of FILE to keep: an older copy of a versioned file, the page's own fetch, else the
// network's.
async function copyOf(file, old) {
  if (file.includes("?v=")) {
    const kept = await old.match(file);
    if (kept) return kept;
  }
  const fetched = await alreadyFetched(file);
  if (fetched) return fetched;
  const fresh = await fetch(new Request(file, {cache: "no-cache"}));
  if (!fresh.ok) throw new TypeError("cannot fetch " + file + " (HTTP " + fresh.status + ")");
  return fresh;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Versioned copies from older caches of this site.
    const old = {match: async (file) => {
      for (const key of await caches.keys())
        if (key.startsWith("courtside-") && key !== CACHE) {
          const hit = await (await caches.open(key)).match(file);
          if (hit) return hit;
        }
      return null;
    }};
    // The page under the address it was loaded from (its query included), else its plain name.
    const pages = (await self.clients.matchAll({type: "window", includeUncontrolled: true}))
      .map((c) => c.url).filter((u) => new URL(u).origin === self.location.origin);
    let page = null;
    for (const url of pages) if (!page) page = await alreadyFetched(url);
    await cache.put("index.html", page || await copyOf("./", old));
    await Promise.all(FILES.map(async (f) => cache.put(f, await copyOf(f, old))));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("courtside-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The network's answer, or null when it fails or takes too long.
async function fromNetwork(request) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), NETWORK_WAIT_MS);
  try {
    return await fetch(request, {signal: abort.signal, cache: "no-cache"});
  } catch (e) {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

async function networkFirst(request, cache, cachedName) {
  const fresh = await fromNetwork(request);
  if (fresh) {
    // The page stays as installed (it matches the cached game files); settings are kept fresh.
    if (fresh.ok && cachedName === "settings.json") await cache.put(cachedName, fresh.clone());
    return fresh;
  }
  const cached = await cache.match(cachedName);
  if (cached) return cached;
  throw new TypeError("offline, and no cached copy of " + cachedName);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const name = url.pathname.slice(new URL("./", self.location).pathname.length);
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      if (request.mode === "navigate") return networkFirst(request, cache, "index.html");
      if (name === "settings.json") return networkFirst(request, cache, "settings.json");
      const hit = await cache.match(request);
      return hit || fetch(request);
    }));
});
