// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// What the page's tests share: Debian's chromium through playwright-core, the page from disk or
// from a server on 127.0.0.1, the painter's frames to compare with, and a page's console.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createServer } from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const pagePath = path.resolve(process.env.KORVALANTIS_PAGE);
export const framesTool = process.env.KORVALANTIS_PAGE_FRAMES;

export function pageUrl() {
  return pathToFileURL(pagePath).href;
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.KORVALANTIS_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
}

// A browser with a profile of its own, in a fresh folder: what an installed app needs (an
// incognito context cannot install one). Its contexts' newPage opens a page as a browser's does.
export async function launchWithProfile() {
  const folder = mkdtempSync(path.join(tmpdir(), 'korvalantis-profile-'));
  const context = await chromium.launchPersistentContext(folder, {
    executablePath: process.env.KORVALANTIS_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
    viewport: { width: 1400, height: 950 },
    locale: 'fi-FI',  // the Finnish game, whatever the machine's language
  });
  return {
    newPage: () => context.newPage(),
    close: async () => {
      await context.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// The page's folder on 127.0.0.1, on a port of its own: the page and the app's files beside it
// (korvalantis*), nothing else. close() stops it.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
export async function serve() {
  const folder = path.dirname(pagePath);
  const sockets = new Set();
  const server = createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, name);
    if (!name.startsWith('korvalantis') || !types[path.extname(name)] || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(name)], 'cache-control': 'no-cache' });
    response.end(readFileSync(file));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/${path.basename(pagePath)}`,
    // Stops at once, open connections and all, as a network that goes away.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      for (const socket of sockets) socket.destroy();
    }),
  };
}

// A new page that records every console message, page error and keydown it sees.
// `options` are a browser context's: a viewport, or a phone's metrics and touch, and the
// browser's language (Finnish unless they say otherwise, whatever the machine's language);
// `initScript` runs before the page's own.
export async function openPage(browser, url, viewport = { width: 1400, height: 950 }, options = {}, initScript = null) {
  const page = await browser.newPage({ viewport, locale: 'fi-FI', ...options });
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      problems.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.addInitScript(() => {
    window.__keydowns = [];
    // After the page's own listener: whether the page kept the key from the browser.
    window.addEventListener('load', () => {
      window.addEventListener('keydown', (e) => {
        window.__keydowns.push({ key: e.key, prevented: e.defaultPrevented });
      });
    });
    window.__frameDifference = (expected) => {
      // Read through a copy, so the page's own canvas stays one that is not read back.
      window.__copy = window.__copy || new OffscreenCanvas(640, 400)
        .getContext('2d', { willReadFrequently: true });
      window.__copy.drawImage(document.getElementById('screen'), 0, 0);
      const pixels = window.__copy.getImageData(0, 0, 640, 400).data;
      let best = Infinity;
      for (const frame of expected) {
        let differing = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          if (pixels[i] !== frame[i] || pixels[i + 1] !== frame[i + 1] ||
              pixels[i + 2] !== frame[i + 2] || pixels[i + 3] !== frame[i + 3]) {
            differing += 1;
          }
        }
        best = Math.min(best, differing);
      }
      return best;
    };
  });
  if (initScript) await page.addInitScript(initScript);
  await page.goto(url);
  await page.waitForSelector('html[data-drawn=yes]');
  return { page, problems };
}

const frameCache = new Map();
function expectedFrames(screen) {
  if (!frameCache.has(screen)) {
    const bytes = execFileSync(framesTool, [screen], { maxBuffer: 8 << 20 });
    const half = bytes.length / 2;
    frameCache.set(screen, [bytes.subarray(0, half).toString('base64'),
                            bytes.subarray(half).toString('base64')]);
  }
  return frameCache.get(screen);
}

// Waits until the canvas shows the painter's frame of `screen` (either blink phase) pixel for
// pixel; fails with the number of pixels that differ.
export async function expectScreen(page, screen) {
  const [shown, hidden] = expectedFrames(screen);
  await page.evaluate(([name, a, b]) => {
    const decode = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    window.__expected = window.__expected || {};
    window.__expected[name] = [decode(a), decode(b)];
  }, [screen, shown, hidden]);
  try {
    await page.waitForFunction((name) => window.__frameDifference(window.__expected[name]) === 0,
                               screen, { polling: 100, timeout: 20000 });
  } catch (error) {
    const differing = await page.evaluate(
      (name) => window.__frameDifference(window.__expected[name]), screen);
    throw new Error(`the canvas is not the ${screen} screen: ${differing} pixels differ`);
  }
}

// Waits until the game waits for a key and for nothing else.
export function keyWait(page) {
  return page.waitForFunction(() => Module.page.awaitingKey(), null, { polling: 20, timeout: 20000 });
}

// Types one key once the game waits for it ("Control+c", "Escape", "x" ...); ä and ö through the
// DevTools protocol, since the drivers' keyboards know no such key.
export async function typeKey(page, key) {
  await keyWait(page);
  if (key === 'ä' || key === 'ö') {
    const session = await page.context().newCDPSession(page);
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
    await session.detach();
    return;
  }
  await page.keyboard.press(key);
}

export async function typeKeys(page, keys) {
  for (const key of keys) await typeKey(page, key);
}

// The label of the button that plays each key of the shortest game: the offered option whose
// digit it is, "N" at the question; null where the game waits for any key ("Jatka").
export async function buttonFor(page, key) {
  await keyWait(page);
  const labels = await page.$$eval('#offered button', (buttons) => buttons.map((b) => b.textContent));
  if (key === 'x') {
    if (labels.length !== 0) throw new Error(`a screen that waits for any key offers ${labels}`);
    return null;
  }
  const label = labels.find((l) => l === key.toUpperCase() || l.startsWith(`${key}: `));
  if (!label) throw new Error(`no button for ${key} among ${labels.join(' | ')}`);
  return label;
}

// The button of `label` (null: "Jatka"), once it is live.
export async function liveButton(page, label) {
  const button = label === null ? page.locator('#continue')
    : page.getByRole('button', { name: label, exact: true });
  await page.waitForFunction((b) => b.getAttribute('aria-disabled') === 'false',
                             await button.elementHandle());
  return button;
}

// Taps (or clicks) a key button and waits until the page has given its key: a tap's click
// comes after the touch that the driver waits for. Taps come no faster than a finger's: two
// close together in time and place are a double tap, one key.
const lastTaps = new WeakMap();
export async function pressButton(page, button, how = 'tap') {
  const before = await page.evaluate(() => Module.page.presses);
  if (how === 'tap') {
    const since = Date.now() - (lastTaps.get(page) || 0);
    if (since < 700) await page.waitForTimeout(700 - since);
    lastTaps.set(page, Date.now());
  }
  await button[how]();
  await page.waitForFunction((n) => Module.page.presses > n, before, { polling: 10 });
}

// Whether any button that gives the game a key is live.
export function anyKeyButtonLive(page) {
  return page.evaluate(() => [...document.querySelectorAll('#choices button, #escape')]
    .some((b) => !b.hidden && !b.disabled && b.getAttribute('aria-disabled') !== 'true'));
}

// The shortest complete game, from the intro question (tests/support/ShortestGame.h).
export const shortestGame = ['n', ...'1x312x434x2x451x331x551xx'];
