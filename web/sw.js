// The service worker: keeps this build's files on the first visit, so later visits start with no
// network, and makes way for a new build (a new list of names) when one is served.
"use strict";
// This build and its files (scripts/web-site writes this line).
var ncBuild = {"build": "dev", "files": []};
var CACHE = "nitro-circuit-" + ncBuild.build;

self.addEventListener("install", function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(ncBuild.files); })
    .then(function () { return self.skipWaiting(); }));
});

// The new build's files are all kept: the old builds' go.
self.addEventListener("activate", function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf("nitro-circuit-") === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (e) {
  var request = e.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    // The page from the network when it answers (it names a new build's files), else the kept one.
    e.respondWith(fetch(request).catch(function () {
      return caches.open(CACHE).then(function (c) {
        return c.match("index.html").then(function (r) { return r || c.match("./"); });
      });
    }));
    return;
  }
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(request).then(function (r) { return r || fetch(request); });
  }));
});
