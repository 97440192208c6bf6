// The page's server (tools/serve-page.mjs) serves the files of its folder
// and nothing else, to this machine alone.
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import {servePage} from '../../tools/serve-page.mjs';

// A request sent as written, with no tidying of its path.
function fetchRaw(port, method, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({host: '127.0.0.1', port, method, path: target, headers}, (response) => {
      const body = [];
      response.on('data', (chunk) => body.push(chunk));
      response.on('end', () => resolve({
        status: response.statusCode,
        type: response.headers['content-type'],
        headers: response.headers,
        bytes: Buffer.concat(body),
        body: Buffer.concat(body).toString(),
      }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('the server gives the folder\'s files and nothing outside it', async () => {
  const scratch = mkdtempSync(path.join(tmpdir(), 'bomo-serve-'));
  const folder = path.join(scratch, 'page');
  mkdirSync(path.join(folder, 'sub'), {recursive: true});
  writeFileSync(path.join(folder, 'bomo.html'), '<p>page</p>');
  writeFileSync(path.join(folder, 'bomo.wasm'), Buffer.from([0, 97, 115, 109]));
  writeFileSync(path.join(folder, 'sub', 'inner.txt'), 'inner');
  writeFileSync(path.join(scratch, 'secret.txt'), 'secret');
  symlinkSync(path.join(scratch, 'secret.txt'), path.join(folder, 'link.txt'));
  symlinkSync(path.join(folder, 'bomo.html'), path.join(folder, 'inside.html'));
  const {server, port, url} = await servePage(folder);
  try {
    assert.equal(server.address().address, '127.0.0.1');
    assert.equal(url, `http://127.0.0.1:${port}/`);
    let answer = await fetchRaw(port, 'GET', '/bomo.html');
    assert.deepEqual([answer.status, answer.type, answer.body],
        [200, 'text/html; charset=utf-8', '<p>page</p>']);
    answer = await fetchRaw(port, 'GET', '/bomo.wasm');
    assert.deepEqual([answer.status, answer.type], [200, 'application/wasm']);
    assert.equal((await fetchRaw(port, 'GET', '/sub/inner.txt')).body, 'inner');
    assert.equal((await fetchRaw(port, 'GET', '/inside.html')).body, '<p>page</p>');
    assert.equal((await fetchRaw(port, 'HEAD', '/bomo.html')).status, 200);
    for (const target of ['/../secret.txt', '/sub/../../secret.txt', '/%2e%2e/secret.txt',
      '/sub/%2E%2E/%2e%2e/secret.txt', '/..%2fsecret.txt', '/link.txt', '/missing.html',
      '/sub', '/sub/', '/', '/bomo.html%00.txt', '/%E0%A4%A']) {
      answer = await fetchRaw(port, 'GET', target);
      assert.equal(answer.status, 404, target);
      assert.ok(!answer.body.includes('secret'), target);
    }
    for (const method of ['POST', 'PUT', 'DELETE']) {
      assert.equal((await fetchRaw(port, method, '/bomo.html')).status, 405, method);
    }
  } finally {
    server.close();
    rmSync(scratch, {recursive: true, force: true});
  }
});

test('text and the module go compressed as the browser accepts, the rest as it is', async () => {
  const scratch = mkdtempSync(path.join(tmpdir(), 'bomo-serve-'));
  const folder = path.join(scratch, 'page');
  mkdirSync(folder);
  const page = '<p>page</p>'.repeat(500);
  const module = Buffer.alloc(20000, 7);
  const icon = Buffer.from([0, 0, 1, 0, 9, 9, 9]);
  writeFileSync(path.join(folder, 'bomo.html'), page);
  writeFileSync(path.join(folder, 'bomo.wasm'), module);
  writeFileSync(path.join(folder, 'favicon.ico'), icon);
  const {server, port} = await servePage(folder);
  const decode = {br: brotliDecompressSync, gzip: gunzipSync, none: (bytes) => bytes};
  try {
    const cases = [
      {accept: 'gzip, deflate, br', encoding: 'br'},
      {accept: 'gzip', encoding: 'gzip'},
      {accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip'},
      {accept: 'deflate', encoding: 'none'},
      {accept: 'gzip;q=0', encoding: 'none'},
      {accept: undefined, encoding: 'none'},
    ];
    for (const c of cases) {
      const headers = c.accept === undefined ? {} : {'Accept-Encoding': c.accept};
      for (const [name, original] of [['bomo.html', Buffer.from(page)], ['bomo.wasm', module]]) {
        const answer = await fetchRaw(port, 'GET', `/${name}`, headers);
        const what = `${name} with ${c.accept}`;
        assert.equal(answer.status, 200, what);
        assert.equal(answer.headers['content-encoding'] || 'none', c.encoding, what);
        assert.equal(answer.headers.vary, 'Accept-Encoding', what);
        assert.equal(Number(answer.headers['content-length']), answer.bytes.length, what);
        assert.ok(decode[c.encoding](answer.bytes).equals(original), what);
        if (c.encoding !== 'none') {
          assert.ok(answer.bytes.length < original.length / 4, what);
        }
      }
      const answer = await fetchRaw(port, 'GET', '/favicon.ico', headers);
      assert.equal(answer.headers['content-encoding'], undefined, `the icon with ${c.accept}`);
      assert.ok(answer.bytes.equals(icon));
    }
    const head = await fetchRaw(port, 'HEAD', '/bomo.html', {'Accept-Encoding': 'gzip'});
    assert.equal(head.headers['content-encoding'], 'gzip');
    assert.equal(head.bytes.length, 0);
  } finally {
    server.close();
    rmSync(scratch, {recursive: true, force: true});
  }
});
