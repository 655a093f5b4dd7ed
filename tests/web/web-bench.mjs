// Measures the browser version in headless Chromium: the time from asking for the page to the main
// menu, and the frame pacing (intervals between requestAnimationFrame timestamps) on the main menu and
// in the demo. Prints one line per figure.
//
// usage: node web-bench.mjs <web folder> [seconds per pacing sample]
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 8);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((req, res) => {
  const file = join(site, normalize(new URL(req.url, 'http://x').pathname).replace(/^(\.\.[/\\])+/, ''));
  try {
    if (!statSync(file).isFile()) throw new Error();
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const profile = mkdtempSync(join(tmpdir(), 'quelbrin-web-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
         '--window-size=800,660'],
});

function stats(intervals) {
  const s = [...intervals].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  const mean = s.reduce((a, b) => a + b, 0) / s.length;
  return `median ${at(0.5).toFixed(2)} ms, 99th percentile ${at(0.99).toFixed(2)} ms, ` +
         `${(1000 / mean).toFixed(1)} frames a second over ${s.length} frames`;
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 660 });
  // Every animation frame's timestamp, from the page's start.
  await page.evaluateOnNewDocument(() => {
    window.frameTimes = [];
    const tick = (t) => { window.frameTimes.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const asked = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/quelbrin.html`);
  await page.waitForFunction(() => window.quelbrinScreen === 7 || window.quelbrinProblem, { timeout: 120000 });
  const menuMs = Date.now() - asked;
  const menuAt = await page.evaluate(() => performance.now());
  console.log(`time to the main menu: ${menuMs} ms from asking for the page (${menuAt.toFixed(0)} ms of page time)`);

  async function pacing(what) {
    await page.evaluate(() => { window.frameTimes = []; });
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const t = await page.evaluate(() => window.frameTimes);
    const intervals = t.slice(1).map((v, i) => v - t[i]);
    console.log(`frame pacing, ${what}: ${stats(intervals)}`);
  }
  await pacing('main menu');
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.click(box.x + 319.5 * box.width / 640, box.y + 188.5 * box.height / 480);  // Demo
  await page.waitForFunction(() => window.quelbrinScreen === 1, { timeout: 20000 });
  await pacing('demo');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
