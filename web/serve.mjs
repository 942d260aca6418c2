// Serves the assembled web page on this machine only (127.0.0.1), as any static host would:
//   node web/serve.mjs SITE_DIR [PORT]     (port 0: any free one)
// It prints the address. Files go out with their types, gzipped when the browser accepts it,
// and with "no-cache" and an ETag, so that a browser always asks whether a file changed and
// downloads it only if it did (the service worker keeps them for offline play). Also used by
// the browser test, which stops it.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
const kCompressed = new Set([".html", ".js", ".mjs", ".wasm", ".data", ".webmanifest", ".json", ".txt"]);

export function startServer(siteDir, port = 0) {
  const root = path.resolve(siteDir);
  const gzipped = new Map();  // path -> compressed bytes, made once a file
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== "GET" && req.method !== "HEAD") {
        res.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
      }
      let name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
      if (name.endsWith("/")) name += "index.html";
      const file = path.resolve(root, "." + name);
      // Nothing outside the site, whatever the address says.
      if (file !== root && !file.startsWith(root + path.sep)) {
        res.writeHead(404).end();
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      const ext = path.extname(file);
      const etag = `W/"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      const headers = {
        "Content-Type": kTypes[ext] || "application/octet-stream",
        "Cache-Control": "no-cache",
        "ETag": etag,
        "X-Content-Type-Options": "nosniff",
      };
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      let body = await readFile(file);
      if (kCompressed.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        const key = file + ":" + info.mtimeMs;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        headers["Content-Encoding"] = "gzip";
        headers["Vary"] = "Accept-Encoding";
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(500).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [siteDir, port = "8080"] = process.argv.slice(2);
  if (!siteDir) {
    console.error("usage: node web/serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  const server = await startServer(siteDir, Number(port));
  console.log(`Scopa is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
