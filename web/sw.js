// Keeps the whole site for offline play: everything is cached when the worker installs. The
// game files are asked for by versioned names (?v= a hash of them, written by the build) and
// served from the cache first: a name never changes its content. The page and settings.json
// change without a new build (a host edits its settings, a new build brings a new page), so they
// come from the network first, with the cached copy when there is no answer. A new build also
// brings a new worker (VERSION, a hash of every built file), which caches afresh and drops the
// old copy.
"use strict";
const VERSION = "@COURTSIDE_VERSION@";
const FILES_VERSION = "@COURTSIDE_FILES_VERSION@";
const CACHE = "courtside-" + VERSION;
const GAME_FILES = ["courtside.js", "courtside.wasm", "courtside.data", "courtside-data.js"];
const FILES = [
  "./", "index.html", "manifest.webmanifest", "settings.json", "icon-192.png", "icon-512.png",
  ...GAME_FILES.map((f) => f + "?v=" + FILES_VERSION),
];
// How long the network may take before the cached page or settings stand in (a connection that
// hangs is no better than none).
const NETWORK_WAIT_MS = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"}))))
      .then(() => self.skipWaiting()));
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
