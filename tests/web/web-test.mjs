// The browser version in headless Chromium, as a player meets it: the page loads without a script
// error and reaches the main menu; Play opens the players screen; a new player typed there is kept
// over a reload of the page; a level starts and shows its paddles. Screenshots go to the output folder.
//
// usage: node web-test.mjs <web folder> <output folder>
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, output] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// The game's screens by number.
const Playing = 1, MainMenu = 7, Players = 9, NewPlayer = 10, LevelSelect = 11, GetReady = 18;
const playerName = 'Webby';

// The folder served as a static host would serve it.
function serve(folder) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path);
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0, passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++; else failures++;
  return ok;
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/quelbrin.html`;
const profile = mkdtempSync(join(tmpdir(), 'quelbrin-web-test-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  protocolTimeout: 30000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
         '--window-size=800,660'],
});
const errors = [];
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 660 });
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));

  const screen = () => page.evaluate(() => window.quelbrinScreen);
  async function waitScreen(n, what, timeout = 20000) {
    try {
      await page.waitForFunction((s) => window.quelbrinScreen === s || window.quelbrinProblem, { timeout, polling: 100 }, n);
    } catch { /* told below */ }
    const problem = await page.evaluate(() => window.quelbrinProblem);
    return check(!problem && (await screen()) === n, `${what} (screen ${await screen()}${problem ? ', ' + problem : ''})`);
  }
  // A click at a point of the 640x480 scene, wherever the page has scaled it to.
  async function clickScene(x, y) {
    const box = await (await page.$('#canvas')).boundingBox();
    await page.mouse.click(box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480);
  }
  async function shot(name) {
    const file = join(output, `web-${name}.png`);
    await (await page.$('#canvas')).screenshot({ path: file });
    return file;
  }

  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  if (!(await waitScreen(MainMenu, 'the page loads and reaches the main menu', 60000))) throw new Error('no menu');
  console.log(`     main menu ${Date.now() - started} ms after the page was asked for`);
  await shot('menu');

  await clickScene(319, 120);  // Play
  if (!(await waitScreen(Players, 'a click on Play opens the players screen'))) throw new Error('no players');
  await clickScene(251, 293);  // new player
  if (!(await waitScreen(NewPlayer, 'New player opens its screen'))) throw new Error('no new player');
  await page.keyboard.type(playerName, { delay: 40 });
  await clickScene(332, 255);  // OK
  await waitScreen(Players, 'the new player is taken');
  await shot('players');
  console.log('     storage: ' + JSON.stringify(await page.evaluate(() => Module.quelbrinStorage)));
  // The save reaches the browser's storage before the page goes.
  await page.waitForFunction(() => Module.quelbrinStorage && !Module.quelbrinStorage.busy, { timeout: 10000, polling: 100 });
  await new Promise((r) => setTimeout(r, 300));

  await page.reload({ waitUntil: 'load' });
  if (!(await waitScreen(MainMenu, 'the reloaded page reaches the main menu', 60000))) throw new Error('no menu');
  const kept = await page.evaluate(() => {
    const bytes = FS.readFile('/home/web_user/.local/share/quelbrin/Quelbrin.Dat');
    return String.fromCharCode.apply(null, Array.from(bytes));
  });
  check(kept.includes(playerName), `the settings read back after the reload hold "${playerName}"`);
  await clickScene(319, 120);  // Play
  await waitScreen(Players, 'Play opens the players screen again');
  await shot('players-after-reload');
  await clickScene(300, 88 + 67);  // the second row: the new player
  await clickScene(189 + 203, 88 + 205);  // OK
  if (!(await waitScreen(LevelSelect, `"${playerName}" is listed and chosen: the level choice opens`))) {
    throw new Error('no level choice');
  }
  await clickScene(189 + 201, 88 + 195);  // Start
  await waitScreen(GetReady, 'Start shows the get-ready screen');
  await clickScene(317, 300);
  await waitScreen(Playing, 'a click starts the level');
  await new Promise((r) => setTimeout(r, 500));
  const play = await shot('play');
  // The paddles: the band at the foot of the playfield is not all one colour.
  const spread = Number(execFileSync('convert', [play, '-resize', '640x480!', '-crop', '560x60+40+400',
                                                '-colorspace', 'gray', '-format', '%[fx:standard_deviation]', 'info:'])
                          .toString());
  check(spread > 0.02, `the level shows its paddles (spread of the paddle band ${spread.toFixed(3)})`);
} catch (e) {
  check(false, `the walk through the page: ${e.message}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
check(errors.length === 0, `no script errors${errors.length ? ':\n     ' + errors.join('\n     ') : ''}`);
writeFileSync(join(output, 'web-test.log'), `${failures} failures\n`);
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
