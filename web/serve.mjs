// A static server for the site on 127.0.0.1, for make web-serve and the
// browser tests: node serve.mjs FOLDER [PORT]. Port 0 takes a free one;
// the first line printed is the address.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
};

// extra: pages of the caller's own, by path, served beside the folder's.
export function serve(folder, port = 0, extra = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      response.writeHead(400).end();  // a malformed escape
      return;
    }
    if (extra[path]) {
      response.writeHead(200, { "Content-Type": TYPES[extname(path)] }).end(extra[path]);
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serve(process.argv[2] || ".", Number(process.argv[3] || 8000));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
