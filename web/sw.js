// Keeps the whole site for offline play: everything is cached when the worker installs, and
// served from the cache first. The build writes the version (a hash of the built files), so a
// new build installs a fresh copy and drops the old one.
"use strict";
const VERSION = "@COURTSIDE_VERSION@";
const CACHE = "courtside-" + VERSION;
const FILES = [
  "./", "index.html", "courtside.js", "courtside.wasm", "courtside.data", "courtside-data.js",
  "manifest.webmanifest", "settings.json", "icon-192.png", "icon-512.png",
];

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

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = await cache.match(request, {ignoreSearch: request.mode === "navigate"});
      if (hit) return hit;
      try {
        return await fetch(request);
      } catch (e) {
        if (request.mode === "navigate") {
          const page = await cache.match("index.html");
          if (page) return page;
        }
        throw e;
      }
    }));
});
