// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The browser page's figures in headless chromium (nothing passes or fails):
//   node bench/web_figures.mjs PAGE [--quick]
// What a player's machine spends on the page: the page's size; navigation to the first frame;
// a key to the changed pixels; the CPU of every process of the browser (its renderer, the GPU
// process, the audio service, the browser itself) read from /proc over the same windows, idle
// before and after sounds and in the credits roll's steady part; the frames drawn just after a
// hidden spell; the renderer's private memory. Each figure is printed beside its aim.
import { readFileSync, readdirSync } from 'node:fs';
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
const seconds = quick ? 3 : 10;

const bytes = readFileSync(file);
console.log(`page size: ${(bytes.length / 1024).toFixed(1)} KiB raw, ` +
            `${(gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KiB gzip (aim <= 150 KB gzip)`);

// The browser's processes: everything below this node process, by chromium's --type.
function readText(name) {
  try { return readFileSync(name, 'utf8'); } catch { return ''; }
}
function processes() {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = readText(`/proc/${entry}/stat`);
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.length > 1) parents.set(Number(entry), Number(fields[1]));
  }
  const ours = new Set([process.pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) {
      if (!ours.has(pid) && ours.has(parent)) { ours.add(pid); grown = true; }
    }
  }
  ours.delete(process.pid);
  const kinds = new Map();
  for (const pid of ours) {
    // A child process rewrites its command line as one string, spaces between the arguments.
    const command = readText(`/proc/${pid}/cmdline`).split(/[\0 ]/);
    const type = (command.find((a) => a.startsWith('--type=')) || '').slice(7);
    const sub = (command.find((a) => a.startsWith('--utility-sub-type=')) || '').slice(19);
    let kind = 'other';
    if (!command[0].includes('chrom')) kind = 'other';
    else if (type === '') kind = 'browser';
    else if (type === 'renderer') kind = 'renderer';
    else if (type === 'gpu-process') kind = 'gpu';
    else if (sub.startsWith('audio.')) kind = 'audio';
    kinds.set(pid, kind === 'other' ? { kind, label: `other(${sub || type || command[0]})` } : { kind, label: kind });
  }
  return kinds;
}
// CPU time of each thread of our processes, in nanoseconds (the scheduler's own count).
function cpuTimes(kinds) {
  const times = new Map();
  for (const [pid, { kind, label }] of kinds) {
    let tasks = [];
    try { tasks = readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const tid of tasks) {
      const ns = Number(readText(`/proc/${pid}/task/${tid}/schedstat`).split(' ')[0]);
      const name = readText(`/proc/${pid}/task/${tid}/comm`).trim();
      if (Number.isFinite(ns)) times.set(`${pid}/${tid}`, { kind, name: `${label}:${name}`, ns });
    }
  }
  return times;
}
// Percent of a core over `windowSeconds` of `during` (a wait), per kind of process, and the
// busiest threads.
async function cpuOver(during) {
  const kinds = processes();
  const before = cpuTimes(kinds);
  const startedAt = process.hrtime.bigint();
  await during();
  const after = cpuTimes(kinds);
  const wall = Number(process.hrtime.bigint() - startedAt);
  const byKind = { renderer: 0, gpu: 0, audio: 0, browser: 0, other: 0 };
  const threads = [];
  for (const [key, now] of after) {
    const spent = now.ns - (before.get(key)?.ns ?? 0);
    byKind[now.kind] += spent;
    if (spent > 0) threads.push({ name: now.name, spent });
  }
  const percent = (ns) => (100 * ns) / wall;
  const total = Object.values(byKind).reduce((a, b) => a + b, 0);
  threads.sort((a, b) => b.spent - a.spent);
  return {
    total: percent(total),
    page: percent(byKind.renderer + byKind.gpu + byKind.audio),
    line: Object.entries(byKind).map(([k, v]) => `${k} ${percent(v).toFixed(3)}`).join(', '),
    top: threads.slice(0, 4).map((t) => `${t.name} ${percent(t.spent).toFixed(3)}`).join(', '),
  };
}
// The aim holds for what the page makes the browser spend: its renderer, the GPU process and the
// audio service. The browser's own process and its services run their housekeeping whatever the
// page does; they are given beside it.
function printCpu(label, figures, aim) {
  console.log(`${label}: ${figures.page.toFixed(3)} % of a core in the page's renderer, the GPU ` +
              `process and the audio service over ${seconds} s (aim <= ${aim} %); ` +
              `${figures.total.toFixed(3)} % with the browser's own process and services`);
  console.log(`    ${figures.line}; busiest threads: ${figures.top}`);
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
// Watches one text row of the canvas (1 to 25): the time of the first animation frame whose
// pixels there differ from now. Only the row is read back, so that the watching leaves little
// for the page's idle figures after it (a whole frame a check would be garbage collected then).
const watcher = () => {
  const copy = new OffscreenCanvas(640, 16).getContext('2d', { willReadFrequently: true });
  let row = 1;
  const read = () => {
    copy.drawImage(document.getElementById('screen'), 0, (row - 1) * 16, 640, 16, 0, 0, 640, 16);
    return copy.getImageData(0, 0, 640, 16).data;
  };
  window.__pixelsChange = (watched) => {
    row = watched;
    const before = read();
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      let frameAt = 0;
      // Checked in a task after each frame's rendering: what that frame put on the screen.
      channel.port1.onmessage = () => {
        const now = read();
        for (let i = 0; i < now.length; i += 4) {
          if (now[i] !== before[i] || now[i + 1] !== before[i + 1] || now[i + 2] !== before[i + 2]) {
            channel.port1.close();
            resolve(frameAt);
            return;
          }
        }
        requestAnimationFrame(frame);
      };
      const frame = () => { frameAt = performance.now(); channel.port2.postMessage(null); };
      requestAnimationFrame(frame);
    });
  };
  // The page as if hidden and shown again, as the visibility events tell it.
  window.__setHidden = (hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  };
};
const open = async () => {
  const page = await browser.newPage({ viewport: { width: 1400, height: 950 } });
  await page.addInitScript(watcher);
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
const loadedAt = Date.now();
await page.keyboard.press('n');
await keyWait(page);
const wait = (s) => () => page.waitForTimeout(s * 1000);
// Idle is what stays: the browser winds down what a change set going (a suspended audio
// stream, the last frames, and V8's collection of what was allocated, some 8 s after the last
// allocation) for 15 s first. And after a page loads, chromium keeps house
// for a minute or more: a bare page as much as this one, 5 to 15 s, 25 to 35 s and 55 to 70 s
// after its load (some hundreds of ms on the renderer's main thread and its thread pool, and the
// browser's memory dumps), and V8's memory reducer collects this page's heap at about 35 and 75 s.
// So no idle window starts before 90 s (40 s for a quick run, whose figures are rougher).
const settled = quick ? 40000 : 90000;
const idleOver = async (s) => {
  await page.waitForTimeout(Math.max(quick ? 3000 : 15000, loadedAt + settled - Date.now()));
  return cpuOver(wait(s));
};
printCpu('idle at the title menu, sounds never on', await idleOver(seconds), 0.1);

// "4" turns the sounds on and off: the menu's fourth row changes each time. From the keydown's
// time stamp to the first animation frame whose canvas shows the change.
const latencies = [];
for (let i = 0; i < (quick ? 6 : 20); i += 1) {
  await page.evaluate(() => {
    window.__changed = window.__pixelsChange(9);  // "4: Äänet: ..."
    window.addEventListener('keydown', (e) => { window.__keyAt = e.timeStamp; }, { once: true, capture: true });
  });
  await page.keyboard.press('4');
  latencies.push(await page.evaluate(async () => (await window.__changed) - window.__keyAt));
  await keyWait(page);
  await page.waitForTimeout(100);
}
console.log(`key to changed pixels: first "4" (sounds on) ${ms(latencies[0])}, then median ` +
            `${ms(median(latencies.slice(1)))}, max ${ms(Math.max(...latencies.slice(1)))} over ` +
            `${latencies.length - 1} keys (aim <= 16 ms)`);
// An even number of presses: the sounds are off again.
printCpu('idle at the title menu after sounds on and off', await idleOver(seconds), 0.1);

// The credits roll after its first pass (the title alone), at tempo 120.
await page.keyboard.press('3');
await page.waitForTimeout(5000);
printCpu('the credits roll, steady', await cpuOver(wait(seconds)), 2);
// The next window of the roll as the page put it on the canvas: when, and which rows.
const roll = await page.evaluate(async (windowSeconds) => {
  const frames = [];
  const showFrame = Module.page.showFrame;
  const started = performance.now();
  Module.page.showFrame = (heap, pointer, top, height) => {
    showFrame(heap, pointer, top, height);
    const rows = heap.subarray(pointer + top * 640 * 4, pointer + (top + height) * 640 * 4);
    let pixels = '';
    for (let i = 0; i < rows.length; i += 8192) pixels += String.fromCharCode(...rows.subarray(i, i + 8192));
    frames.push({ at: performance.now() - started, top, height, pixels: btoa(pixels) });
  };
  await new Promise((resolve) => setTimeout(resolve, windowSeconds * 1000));
  Module.page.showFrame = showFrame;
  const canvas = document.getElementById('screen');
  return { frames, length: performance.now() - started, width: canvas.style.width, height: canvas.style.height };
}, seconds);
const framesBefore = await page.evaluate(() => {
  window.__setHidden(true);
  return Module.page.frames;
});
printCpu('the credits roll, hidden', await cpuOver(wait(quick ? 1 : 3)), 0.1);
const { whileHidden, drawnAfter } = await page.evaluate(async (before) => {
  const frames = Module.page.frames;
  window.__setHidden(false);
  await new Promise((resolve) => setTimeout(resolve, 100));
  return { whileHidden: frames - before, drawnAfter: Module.page.frames - frames };
}, framesBefore);
console.log(`the credits roll shown again: ${drawnAfter} canvas updates in its first 100 ms, ` +
            `${whileHidden} while hidden (aim: none hidden, at most 4 in 100 ms)`);
await page.keyboard.press('x');
await keyWait(page);

// Sounds on, the chapter opening and its tune, then the office's menu after it.
await page.keyboard.press('4');
await keyWait(page);
printCpu('idle at the title menu, sounds on', await idleOver(seconds), 0.1);
await page.keyboard.press('1');
await page.waitForTimeout(16000);
await keyWait(page);
printCpu('idle in the office after the title tune', await idleOver(seconds), 0.1);

const session = await page.context().newCDPSession(page);
// The roll's frames recorded for the comparison below are the harness's, not the page's: they
// are collected first.
await session.send('HeapProfiler.collectGarbage');
const renderers = [...processes()].filter(([, { kind }]) => kind === 'renderer').map(([pid]) => pid);
const privateKiB = (pid) => readText(`/proc/${pid}/smaps_rollup`).split('\n')
  .filter((l) => /^Private_(Clean|Dirty):/.test(l))
  .reduce((sum, l) => sum + Number(l.split(/\s+/)[1]), 0);
const renderer = Math.max(...renderers.map(privateKiB));
await session.send('Performance.enable');
const { metrics } = await session.send('Performance.getMetrics');
const heap = metrics.find((m) => m.name === 'JSHeapTotalSize').value;
const wasm = await page.evaluate(() => HEAPU8.buffer.byteLength);
console.log(`memory: the page's renderer ${(renderer / 1024).toFixed(1)} MiB private (the largest ` +
            `of ${renderers.length} renderer${renderers.length === 1 ? '' : 's'}; no aim set); of it the ` +
            `page's own JS heap ${(heap / 2 ** 20).toFixed(1)} MiB + wasm memory ` +
            `${(wasm / 2 ** 20).toFixed(1)} MiB = ${((heap + wasm) / 2 ** 20).toFixed(1)} MiB (aim <= 32 MB)`);
// What this browser spends on the roll's own frames alone: each row the roll put on the canvas
// in a window of its steady part, put again at the same instants (at animation frames, as the
// page does) on a bare page with a canvas of the same size and scale. Beside the roll, this is the
// browser's own cost of showing what the roll shows.
{
  const bare = await browser.newPage({ viewport: { width: 1400, height: 950 } });
  await bare.setContent(`<body style="margin:0;background:#000"><canvas width="640" height="400"
    style="width:${roll.width};height:${roll.height};image-rendering:pixelated"></canvas></body>`);
  await bare.evaluate(({ frames, length }) => {
    const context = document.querySelector('canvas').getContext('2d', { alpha: false });
    const rows = frames.map(({ at, top, height, pixels }) => ({
      at, top, image: new ImageData(Uint8ClampedArray.from(atob(pixels), (c) => c.charCodeAt(0)), 640, height),
    }));
    const started = performance.now();
    let next = 0;
    const putNext = () => {
      const lap = Math.floor(next / rows.length);
      const { at, top, image } = rows[next % rows.length];
      setTimeout(() => requestAnimationFrame(() => { context.putImageData(image, 0, top); putNext(); }),
                 Math.max(0, started + lap * length + at - performance.now()));
      next += 1;
    };
    putNext();
  }, roll);
  await bare.waitForTimeout(1000);
  printCpu(`the roll's ${roll.frames.length} canvas updates of ${seconds} s put on a bare canvas at the same instants, ` +
           'the browser\'s own cost of them', await cpuOver(wait(seconds)), 2);
  await bare.close();
}

await browser.close();
