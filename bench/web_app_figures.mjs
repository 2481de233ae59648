// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page as an app and on a phone, in headless chromium (nothing passes or fails):
//   node bench/web_app_figures.mjs FOLDER [--quick]
// the size of every file the page's folder serves (the page and the app's files), raw and
// gzip; and on an upright phone (390x844 at ratio 3, touch) the time from navigation to the
// first frame and to the first story text of the reading view.
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const require = createRequire(path.resolve('web/tests/package.json'));
const { chromium } = require('playwright-core');

const folder = path.resolve(process.argv[2]);
const quick = process.argv.includes('--quick');
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const ms = (value) => `${value.toFixed(1)} ms`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let raw = 0;
let packed = 0;
for (const name of readdirSync(folder).filter((n) => n.startsWith('korvalantis')).sort()) {
  const bytes = readFileSync(path.join(folder, name));
  const gzip = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gzip;
  console.log(`${name}: ${kib(bytes.length)} raw, ${kib(gzip)} gzip`);
}
console.log(`the page and its app files: ${kib(raw)} raw, ${kib(packed)} gzip ` +
            `(${(packed / 1000).toFixed(1)} KB; aim <= 150 KB gzip)`);

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const frames = [];
const texts = [];
for (let i = 0; i < (quick ? 3 : 10); i += 1) {
  const page = await browser.newPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                       isMobile: true, hasTouch: true });
  await page.goto(pathToFileURL(path.join(folder, 'korvalantis.html')).href);
  const { frame, text, reading } = await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const line = document.querySelector('#log .screen:last-child h2');
      if (Module.page.firstFrame && line) {
        resolve({ frame: Module.page.firstFrame, text: performance.now(),
                  reading: document.body.classList.contains('reading') });
      } else {
        requestAnimationFrame(look);
      }
    };
    look();
  }));
  if (!reading) throw new Error('the upright phone did not open in the reading view');
  frames.push(frame);
  texts.push(text);
  await page.close();
}
console.log(`upright phone, reading view: navigation start to first frame median ` +
            `${ms(median(frames))}, max ${ms(Math.max(...frames))}; to the story's first line ` +
            `on screen (seen at the next animation frame) median ${ms(median(texts))} over ` +
            `${frames.length} loads (aim <= 100 ms)`);
await browser.close();
