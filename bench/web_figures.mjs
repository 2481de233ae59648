// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The browser page's figures in headless chromium (nothing passes or fails):
//   node bench/web_figures.mjs PAGE [--quick]
// size raw and gzip; navigation to the first frame; a key to the changed canvas; the page's CPU
// idle at the title menu and during the credits roll; its memory.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const require = createRequire(path.resolve('web/tests/package.json'));
const { chromium } = require('playwright-core');

const file = path.resolve(process.argv[2]);
const quick = process.argv.includes('--quick');
const url = pathToFileURL(file).href;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

const bytes = readFileSync(file);
console.log(`page size: ${(bytes.length / 1024).toFixed(1)} KiB raw, ` +
            `${(gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KiB gzip (aim <= 150 KB gzip)`);

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const open = async () => {
  const page = await browser.newPage({ viewport: { width: 1400, height: 950 } });
  await page.goto(url);
  await page.waitForSelector('html[data-drawn=yes]');
  return page;
};
const keyWait = (page) => page.waitForFunction(() => Module.page.awaitingKey(), null, { polling: 10 });

const firsts = [];
for (let i = 0; i < (quick ? 3 : 10); i += 1) {
  const page = await open();
  firsts.push(await page.evaluate(() => Module.page.firstFrame));
  await page.close();
}
console.log(`navigation start to first frame: median ${ms(median(firsts))}, ` +
            `max ${ms(Math.max(...firsts))} over ${firsts.length} loads (aim <= 100 ms)`);

const page = await open();
const session = await page.context().newCDPSession(page);
await session.send('Performance.enable');
const busy = async () => {
  const { metrics } = await session.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
};
const cpuOver = async (seconds) => {
  const [busyBefore, wallBefore] = [await busy(), Date.now()];
  await page.waitForTimeout(seconds * 1000);
  return (100 * (await busy() - busyBefore)) / ((Date.now() - wallBefore) / 1000);
};

await page.keyboard.press('n');
await keyWait(page);
// "4" turns the sounds on and off: the menu's fourth row changes each time.
const latencies = [];
for (let i = 0; i < (quick ? 6 : 20); i += 1) {
  await page.evaluate(() => {
    window.__keyAt = 0;
    window.addEventListener('keydown', (e) => { window.__keyAt = e.timeStamp; }, { once: true, capture: true });
  });
  const frames = await page.evaluate(() => Module.page.frames);
  await page.keyboard.press('4');
  await page.waitForFunction((n) => Module.page.frames > n && Module.page.awaitingKey(), frames, { polling: 10 });
  latencies.push(await page.evaluate(() => Module.page.lastFrame - window.__keyAt));
}
console.log(`key to changed canvas pixels: median ${ms(median(latencies))}, ` +
            `max ${ms(Math.max(...latencies))} over ${latencies.length} keys (aim <= 16 ms)`);

const seconds = quick ? 3 : 10;
console.log(`CPU idle at the title menu: ${(await cpuOver(seconds)).toFixed(3)} % of a core ` +
            `over ${seconds} s (aim <= 0.1 %)`);
await page.keyboard.press('3');
await page.waitForTimeout(500);
console.log(`CPU during the credits roll: ${(await cpuOver(seconds)).toFixed(2)} % of a core ` +
            `over ${seconds} s (aim <= 2 %)`);

const { metrics } = await session.send('Performance.getMetrics');
const heap = metrics.find((m) => m.name === 'JSHeapTotalSize').value;
const wasm = await page.evaluate(() => HEAPU8.buffer.byteLength);
console.log(`memory: JS heap ${(heap / 2 ** 20).toFixed(1)} MiB + wasm memory ` +
            `${(wasm / 2 ** 20).toFixed(1)} MiB = ${((heap + wasm) / 2 ** 20).toFixed(1)} MiB (aim <= 32 MB)`);
await browser.close();
