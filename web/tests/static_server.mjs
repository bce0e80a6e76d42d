// A web server for one folder, on 127.0.0.1 only, at a free port.
//
// caching chooses the headers, as a stock static host sends them:
//   'none'        no caching headers at all;
//   'validators'  Last-Modified from the file's time and an ETag of its
//                 time and size (nginx's defaults), answering a matching
//                 If-None-Match or If-Modified-Since with 304: the browser
//                 may then keep a file for a tenth of its age unasked;
//   'max-age'     the same with Cache-Control: max-age=600 (nginx's
//                 "expires 10m").
// The headers a folder's _headers file gives every file ("/*") are sent
// with each, as Netlify and Cloudflare Pages send them.
// The folder it serves can be changed, and the server taken down (every
// request then fails as if offline), while the address stays the same.
import { readFile, stat } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

function cachingHeaders(caching, info, request) {
  if (caching === 'none') return { headers: {}, notModified: false };
  const seconds = Math.floor(info.mtimeMs / 1000);
  const etag = `"${seconds.toString(16)}-${info.size.toString(16)}"`;
  const headers = { 'Last-Modified': new Date(seconds * 1000).toUTCString(), ETag: etag };
  if (caching === 'max-age') {
    headers['Cache-Control'] = 'max-age=600';
    headers.Expires = new Date(Date.now() + 600 * 1000).toUTCString();
  }
  const match = request.headers['if-none-match'];
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  const notModified = match !== undefined ? match.split(/\s*,\s*/).includes(etag) : since >= seconds * 1000;
  return { headers, notModified };
}

// The "/*" headers of a folder's _headers file, as an object.
async function hostHeaders(root) {
  const text = await readFile(path.join(root, '_headers'), 'utf8').catch(() => '');
  const [, block = ''] = /^\/\*\n((?: +.*\n)*)/m.exec(text) ?? [];
  return Object.fromEntries(block.split('\n').filter((l) => l.trim()).map((l) => l.trim().split(/: (.*)/).slice(0, 2)));
}

export async function serveFolder(folder, { caching = 'none' } = {}) {
  let root = path.resolve(folder);
  let down = false;
  const sockets = new Set();
  const server = http.createServer(async (request, response) => {
    if (down) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      const { headers, notModified } = cachingHeaders(caching, info, request);
      if (notModified) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream', ...headers,
        ...await hostHeaders(root) })
        .end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    serve(other) { root = path.resolve(other); },
    setDown(value) {
      down = value;
      if (down) for (const s of sockets) s.destroy();
    },
    close: () => new Promise((resolve) => {
      server.close(resolve);
      for (const s of sockets) s.destroy();
    }),
  };
}
