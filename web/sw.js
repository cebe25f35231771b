// Keeps the site for use without a network: every file is fetched from the
// network while there is one (so a new version arrives at once) and from
// the kept copy when there is none. The list is the whole site.
"use strict";

const KEPT = "ktentti-site";
const SITE = ["./", "index.html", "page.js", "page.css", "xterm.js", "xterm.css", "ktentti.js", "ktentti.wasm",
              "RAMAAR", "RALIIK", "RABEST", "RATRAF", "RAOPAS", "RAGUIDE", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(KEPT).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(KEPT);
    try {
      const response = await fetch(request);
      if (response.ok) cache.put(request, response.clone()).catch(() => {});  // kept beside the answer
      return response;
    } catch (error) {
      // The address's query (?lang=sv) chooses only what the page does.
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
