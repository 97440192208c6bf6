// The page's server (tools/serve-page.mjs) serves the files of its folder
// and nothing else, to this machine alone.
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {servePage} from '../../tools/serve-page.mjs';

// A request sent as written, with no tidying of its path.
function fetchRaw(port, method, target) {
  return new Promise((resolve, reject) => {
    const req = request({host: '127.0.0.1', port, method, path: target}, (response) => {
      const body = [];
      response.on('data', (chunk) => body.push(chunk));
      response.on('end', () => resolve({
        status: response.statusCode,
        type: response.headers['content-type'],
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
