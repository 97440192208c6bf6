// Serves one folder (the web page) on 127.0.0.1, to this machine alone:
//   node tools/serve-page.mjs FOLDER [PORT]   (a free port when none is given)
// Only GET and HEAD of the regular files inside the folder; no listing, no
// path that leads out of it; the folder's own address is its index.html.
// Used by tools/play-web and by the page's tests.
import {createServer} from 'node:http';
import {createReadStream} from 'node:fs';
import {realpath, stat} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.ico': 'image/x-icon',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// The file a request names inside `root` (a real path), or null.
async function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0') || name.split('/').includes('..')) {
    return null;
  }
  if (name.endsWith('/')) {
    name += 'index.html';
  }
  const wanted = path.join(root, name);
  try {
    // Links are followed only to what stays inside the folder.
    const real = await realpath(wanted);
    if (real !== root && !real.startsWith(root + path.sep)) {
      return null;
    }
    const info = await stat(real);
    return info.isFile() ? {file: real, size: info.size} : null;
  } catch {
    return null;
  }
}

// Starts serving `folder`; resolves to {server, port, url} once listening.
export async function servePage(folder, port = 0) {
  const root = await realpath(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    const found = await fileFor(root, request.url);
    if (!found) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(found.file)] || 'application/octet-stream',
      'Content-Length': found.size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(found.file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const actual = server.address().port;
  return {server, port: actual, url: `http://127.0.0.1:${actual}/`};
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/serve-page.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const {url} = await servePage(folder, port ? Number(port) : 0);
  console.log(`BOMO is served at ${url} (Ctrl+C stops it)`);
}
