// Serves one folder (the web page) on 127.0.0.1, to this machine alone:
//   node tools/serve-page.mjs FOLDER [PORT]   (a free port when none is given)
// Only GET and HEAD of the regular files inside the folder; no listing, no
// path that leads out of it; the folder's own address is its index.html.
// Text and the module go compressed, as a web host sends them: brotli where
// the browser takes it, else gzip, else as they are. Used by tools/play-web
// and by the page's tests.
import {createServer} from 'node:http';
import {readFile, realpath, stat} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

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

// The kinds of file worth compressing: text and the module (the icons are
// compressed already).
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.webmanifest', '.txt']);

// The encodings, best first, and how each is made.
const ENCODINGS = [
  ['br', (bytes) => brotliCompressSync(bytes, {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  })],
  ['gzip', (bytes) => gzipSync(bytes, {level: 9})],
];

// The encoding to send a file in: the best that the request accepts (with
// a weight above 0), or null.
function encodingFor(request, file) {
  if (!COMPRESSED.has(path.extname(file))) {
    return null;
  }
  const accepted = new Map();
  for (const part of (request.headers['accept-encoding'] || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const weight = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    accepted.set(name, weight ? Number(weight.slice(2)) : 1);
  }
  const found = ENCODINGS.find(([name]) => accepted.get(name) > 0);
  return found || null;
}

// A file's bytes in an encoding, made once for each version of the file.
const made = new Map();

async function encoded(file, mtimeMs, [name, make]) {
  const key = `${file}\0${name}`;
  const known = made.get(key);
  if (known && known.mtimeMs === mtimeMs) {
    return known.bytes;
  }
  const bytes = make(await readFile(file));
  made.set(key, {mtimeMs, bytes});
  return bytes;
}

// A page's own Content Security Policy (its <meta> element's), sent as a
// header too; null when it has none.
function policyOf(html) {
  const found = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html);
  return found ? found[1] : null;
}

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
    return info.isFile() ? {file: real, size: info.size, mtimeMs: info.mtimeMs} : null;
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
    const encoding = encodingFor(request, found.file);
    let body;
    try {
      body = encoding ? await encoded(found.file, found.mtimeMs, encoding) :
        await readFile(found.file);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(found.file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    if (COMPRESSED.has(path.extname(found.file))) {
      headers['Vary'] = 'Accept-Encoding';
    }
    if (encoding) {
      headers['Content-Encoding'] = encoding[0];
    }
    if (path.extname(found.file) === '.html') {
      const policy = policyOf((await readFile(found.file)).toString());
      if (policy) {
        headers['Content-Security-Policy'] = policy;
      }
    }
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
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
