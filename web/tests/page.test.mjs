// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page opened from disk: the screens pixel for pixel, the keys, a resize, the error line,
// the validator and the accessibility audit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { HtmlValidate } from 'html-validate';
import {
  expectScreen, keyWait, launch, openPage, pagePath, pageUrl, shortestGame, typeKey, typeKeys,
} from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('the intro question, the title menu and Esc back to the menu, as the painter paints them',
  async () => {
    const { page, problems } = await openPage(browser, pageUrl());
    await expectScreen(page, 'intro');
    await typeKey(page, 'n');
    await expectScreen(page, 'menu');
    await typeKeys(page, ['1', 'x']);
    await expectScreen(page, 'office');
    await typeKey(page, 'Escape');
    await expectScreen(page, 'menu');
    assert.deepEqual(problems, []);
  });

test('ä and Ctrl+C are keys of the game, kept from the browser; its own shortcuts are not',
  async () => {
    const { page, problems } = await openPage(browser, pageUrl());
    // The shortest game with ä passing the chapter card and Ctrl+C answering the first
    // acknowledgement: it still ends at the farewell.
    const keys = [...shortestGame];
    keys[2] = 'ä';
    keys[6] = 'Control+c';
    await typeKeys(page, keys.slice(0, 3));
    await expectScreen(page, 'office');
    await typeKeys(page, keys.slice(3));
    await expectScreen(page, 'farewell');
    await page.waitForSelector('html[data-ended=yes]');
    await page.keyboard.press('Control+l');
    const seen = await page.evaluate(() => window.__keydowns);
    assert.deepEqual(seen.find((k) => k.key === 'ä'), { key: 'ä', prevented: true });
    assert.deepEqual(seen.find((k) => k.key === 'c'), { key: 'c', prevented: true });
    assert.deepEqual(seen.find((k) => k.key === 'l'), { key: 'l', prevented: false });
    assert.deepEqual(problems, []);
  });

test('a resize keeps a whole-number scale of device pixels, the frame and the game going',
  async () => {
    const { page, problems } = await openPage(browser, pageUrl(), { width: 1400, height: 950 });
    await typeKey(page, 'n');
    await expectScreen(page, 'menu');
    const size = () => page.evaluate(() => {
      const canvas = document.getElementById('screen').getBoundingClientRect();
      return { width: canvas.width * devicePixelRatio, height: canvas.height * devicePixelRatio };
    });
    assert.deepEqual(await size(), { width: 1280, height: 800 });
    await page.setViewportSize({ width: 700, height: 500 });
    await page.waitForFunction(() => document.getElementById('screen').style.width === '640px');
    assert.deepEqual(await size(), { width: 640, height: 400 });
    await page.setViewportSize({ width: 2000, height: 1400 });
    await page.waitForFunction(() => document.getElementById('screen').style.width === '1920px');
    await expectScreen(page, 'menu');
    await typeKeys(page, ['1', 'x']);
    await expectScreen(page, 'office');
    assert.deepEqual(problems, []);
  });

test('the fullscreen button fills the screen and Esc still reaches the game', async () => {
  const { page, problems } = await openPage(browser, pageUrl());
  await typeKeys(page, ['n', '1', 'x']);
  await expectScreen(page, 'office');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await expectScreen(page, 'office');
  await typeKey(page, 'Escape');
  await expectScreen(page, 'menu');
  assert.deepEqual(problems, []);
});

test('a hidden page draws nothing and sets no timer; shown again, the game goes on', async () => {
  const { page, problems } = await openPage(browser, pageUrl());
  await typeKeys(page, ['n', '3']);  // the credits roll: a frame every few ticks
  const frames = () => page.evaluate(() => Module.page.frames);
  const before = await frames();
  await page.waitForFunction((n) => Module.page.frames > n + 5, before);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await frames();
  await page.waitForTimeout(1000);  // no timer is set at all, so nothing may happen here
  assert.equal(await frames(), hiddenAt);
  await setHidden(false);
  await page.waitForFunction((n) => Module.page.frames > n + 5, hiddenAt);
  await page.keyboard.press('x');  // any key ends the roll: the menu offers the credits again
  await page.waitForFunction(() => document.getElementById('offered').textContent.includes('3: Tekijät uudestaan'));
  assert.deepEqual(problems, []);
});

test('an error anywhere in the page ends with a visible message', async () => {
  const { page } = await openPage(browser, pageUrl());
  await keyWait(page);
  await page.evaluate(() => setTimeout(() => { throw new Error('broken on purpose'); }));
  await page.waitForSelector('#error:not([hidden])');
  assert.match(await page.textContent('#error'), /broken on purpose/);
});

test('a title, the painted icon, and one line in Finnish and English on how to quit', async () => {
  const { page, problems } = await openPage(browser, pageUrl());
  assert.match(await page.title(), /^Korvalantis/);
  const icon = await page.evaluate(async () => {
    const image = new Image();
    image.src = document.querySelector('link[rel=icon]').href;
    await image.decode();
    return { width: image.naturalWidth, height: image.naturalHeight };
  });
  assert.deepEqual(icon, { width: 32, height: 32 });
  assert.match(await page.textContent('header [lang=fi]'), /Esc, sitten 5/);
  assert.match(await page.textContent('header [lang=en]'), /Esc, then 5/);
  // Nothing comes from outside the file.
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.reload();
  await page.waitForSelector('html[data-drawn=yes]');
  assert.deepEqual(requests.filter((url) => !url.startsWith('file:') && !url.startsWith('data:')), []);
  assert.deepEqual(problems, []);
});

test('the page is valid HTML', async () => {
  const validator = new HtmlValidate({ extends: ['html-validate:standard'] });
  const report = await validator.validateString(readFileSync(pagePath, 'utf8'));
  const messages = report.results.flatMap((r) => r.messages.map((m) => `${m.line}: ${m.message}`));
  assert.deepEqual(messages, []);
});

test('the accessibility audit finds nothing, at the question and at the title menu', async () => {
  const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  const { page, problems } = await openPage(browser, pageUrl());
  await page.addScriptTag({ content: axe });
  for (const key of [null, 'n']) {
    if (key !== null) await typeKey(page, key);
    await keyWait(page);
    const violations = await page.evaluate(async () => (await window.axe.run()).violations
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(violations, []);
  }
  assert.deepEqual(problems, []);
});
