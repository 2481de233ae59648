// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page opened from disk: the screens pixel for pixel, the keys and the browser's shortcuts,
// a resize, the buttons' life and focus, the log, the error line, the validator and the
// accessibility audit in both views.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { HtmlValidate } from 'html-validate';
import {
  anyKeyButtonLive, buttonFor, expectScreen, keyWait, launch, liveButton, openPage, pagePath,
  pageUrl, shortestGame, typeKey, typeKeys,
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

// The canvas's box in device pixels, and the stage's.
function boxes(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage');
    const r = devicePixelRatio;
    return { width: Math.round(canvas.width * r), height: Math.round(canvas.height * r),
             stageWidth: Math.floor(stage.clientWidth * r), stageHeight: Math.floor(stage.clientHeight * r) };
  });
}

test('a resize keeps the largest whole-number scale that fits, and the frame and the game going',
  async () => {
    const { page, problems } = await openPage(browser, pageUrl(), { width: 1400, height: 950 });
    await typeKey(page, 'n');
    await expectScreen(page, 'menu');
    assert.deepEqual(await boxes(page), { ...(await boxes(page)), width: 1280, height: 800 });
    for (const viewport of [{ width: 900, height: 700 }, { width: 2000, height: 1400 }]) {
      await page.setViewportSize(viewport);
      await page.waitForFunction(() => !document.body.classList.contains('reading'));
      await page.waitForTimeout(100);
      const box = await boxes(page);
      const scale = Math.min(Math.floor(box.stageWidth / 640), Math.floor(box.stageHeight / 400));
      assert.ok(scale >= 1, JSON.stringify(box));
      assert.deepEqual([box.width, box.height], [640 * scale, 400 * scale], JSON.stringify(box));
    }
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
  // Pressed once the browser says so (fullscreenchange).
  await page.waitForSelector('#fullscreen[aria-pressed=true]');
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

test('an error anywhere in the page: one Finnish sentence on what to do, in English beside it, the details in the console',
  async () => {
    const { page, problems } = await openPage(browser, pageUrl());
    await keyWait(page);
    await page.evaluate(() => setTimeout(() => { throw new Error('broken on purpose'); }));
    await page.waitForSelector('#error:not([hidden])');
    const lines = await page.$$eval('#error p', (ps) => ps.map((p) => ({ text: p.textContent, lang: p.lang })));
    assert.equal(lines.length, 2);
    assert.match(lines[0].text, /^[^.:]*virhee[^.]*lataa sivu uudelleen[^.]*\.$/);
    assert.equal(lines[0].lang, '');
    assert.match(lines[1].text, /reload the page/);
    assert.equal(lines[1].lang, 'en');
    assert.doesNotMatch(await page.textContent('#error'), /broken on purpose/);
    assert.ok(problems.some((p) => p.includes('broken on purpose')), problems.join('\n'));
    assert.ok(await page.$$eval('#controls button', (bs) => bs.every((b) => b.disabled)));
    await page.getByRole('button', { name: 'Lataa sivu uudelleen' }).click();
    await page.waitForSelector('#error[hidden]', { state: 'attached' });
    await expectScreen(page, 'intro');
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
  assert.match(await page.textContent('header'), /Lopeta: Esc ja sitten 5/);
  assert.match(await page.textContent('header [lang=en]'), /Esc, then 5/);
  assert.match(await page.getAttribute('meta[name=description]', 'content'), /tekstiseikkailu/);
  assert.equal(await page.getByRole('button', { name: 'Esc – päävalikkoon' }).count(), 1);
  assert.equal(await page.locator('nav').count(), 0);
  assert.equal(await page.getByRole('group').count(), 2);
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

test('the accessibility audit finds nothing in any main state of either view', async () => {
  const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  for (const reading of [false, true]) {
    const { page, problems } = await openPage(browser, pageUrl());
    if (reading) {
      await page.click('#view');
      assert.equal(await page.getAttribute('#view', 'aria-pressed'), 'true');
    }
    assert.equal(await page.evaluate(() => document.body.classList.contains('reading')), reading);
    await page.addScriptTag({ content: axe });
    // The question, the title menu, the chapter card, a scene, a response, the credits roll,
    // the farewell.
    for (const key of [null, 'n', '1', 'x', '2', 'x', 'Escape', '3', 'x', '5']) {
      // The credits roll never waits for a key alone: any key ends it.
      if (key === 'x' && await page.evaluate(() => !Module.page.awaitingKey())) {
        await page.keyboard.press('x');
      } else if (key !== null) {
        await typeKey(page, key);
      }
      if (key === '3') await page.waitForTimeout(1500);
      else if (key === '5') await page.waitForSelector('html[data-ended=yes]');
      else await keyWait(page);
      const violations = await page.evaluate(async () => (await window.axe.run()).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, [], `after ${key} in the ${reading ? 'reading' : 'screen'} view`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  }
});

// The browser's own combinations, which the page must leave alone, and the game's keys, which
// it keeps from the browser; all at the title menu, which ignores every one of these.
const browsers = ['Control+f', 'Control+p', 'Control+s', 'Control+d', 'Control+u', 'Control+h',
  'Control+j', 'Control+k', 'Control+o', 'Control+a', 'Control+1', 'Control+Shift+C',
  'Control+ArrowLeft', 'Meta+1', 'Meta+c', 'Alt+d', 'Alt+f', 'Alt+e', 'Alt+1', 'F1', 'F3', 'F6',
  'F7', 'F10', 'Tab', 'Shift+Tab', 'Shift+Enter'];
const games = ['a', 'Shift+A', 'ä', '9', ' ', 'Enter', 'Escape', 'Backspace', 'ArrowUp',
  'ArrowDown', 'Delete', 'Home', 'F2', 'Control+c'];

test('the page takes the keys of the game and leaves every browser shortcut to the browser', async () => {
  const { page, problems } = await openPage(browser, pageUrl());
  await typeKey(page, 'n');
  await expectScreen(page, 'menu');
  const prevented = {};
  for (const key of [...browsers, ...games]) {
    await page.evaluate(() => { window.__keydowns = []; document.activeElement.blur(); });
    await typeKey(page, key);
    const seen = await page.evaluate(() => window.__keydowns);
    prevented[key] = seen.length === 0 ? 'not seen' : seen[seen.length - 1].prevented;
  }
  assert.deepEqual(prevented, Object.fromEntries([...browsers.map((k) => [k, false]),
                                                  ...games.map((k) => [k, true])]));
  await expectScreen(page, 'menu');
  assert.deepEqual(problems, []);
});

test('no stale button: none live through the banner and a wipe, and a double tap gives one key',
  async () => {
    const { page, problems } = await openPage(browser, pageUrl(), { width: 800, height: 700 });
    await (await liveButton(page, await buttonFor(page, 'n'))).click();
    // Every key a button gives, from here on (the module's export is settled after its first
    // call).
    await page.evaluate(() => {
      window.__presses = [];
      const press = Module._korvPress;
      Module._korvPress = (ch) => { window.__presses.push(ch); return press(ch); };
    });
    // Watches until the game waits for a key again: whether a key button was ever live.
    const liveUntilWait = () => page.evaluate(() => new Promise((resolve) => {
      let live = false;
      // The buttons are offered in the same task as the wait begins.
      const look = () => {
        if (Module.page.awaitingKey()) { resolve(live); return; }
        live = live || [...document.querySelectorAll('#choices button, #escape')]
          .some((b) => !b.hidden && b.getAttribute('aria-disabled') !== 'true');
        setTimeout(look, 10);
      };
      setTimeout(look, 0);
    }));
    await (await liveButton(page, await buttonFor(page, '1'))).click();
    assert.equal(await liveUntilWait(), false, 'a button was live during the banner');
    assert.equal(await anyKeyButtonLive(page), true);
    // Jatka on the chapter card, twice as fast as a finger: the second press falls on the
    // office's wipe.
    await (await liveButton(page, null)).dblclick();
    assert.equal(await liveUntilWait(), false, 'a button was live during the wipe');
    await expectScreen(page, 'office');
    assert.deepEqual(await page.evaluate(() => window.__presses), [49, 13]);
    assert.deepEqual(problems, []);
  });

test('focus stays on the controls of the page through a whole game by keyboard', async () => {
  const { page, problems } = await openPage(browser, pageUrl(), { width: 800, height: 700 });
  await keyWait(page);
  await page.keyboard.press('Tab');
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return e.closest('#controls') ? e.textContent : e.tagName;
  });
  assert.equal(await focused(), 'Y');
  for (const key of shortestGame) {
    // Where any key goes on, the first control is "Jatka", and Enter on it goes on.
    if (key === 'x') assert.equal(await focused(), 'Jatka');
    await typeKey(page, key === 'x' ? 'Enter' : key);
    await page.waitForFunction(() => Module.page.awaitingKey() ||
                               document.documentElement.dataset.ended === 'yes');
    const now = await focused();
    assert.ok(!['BODY', 'HTML'].includes(now), `focus on ${now} after ${key}`);
  }
  await expectScreen(page, 'farewell');
  assert.equal(await focused(), 'Pelaa uudelleen');
  assert.deepEqual(problems, []);
});

test('the log keeps the last screens, and every screen still young enough to be unread', async () => {
  const { page, problems } = await openPage(browser, pageUrl());
  await keyWait(page);
  const count = () => page.$$eval('#log .screen', (groups) => groups.length);
  const add = (from, to) => page.evaluate(([a, b]) => {
    for (let i = a; i < b; i += 1) Module.page.logStory(`\n7\t\tscreen ${i}\n`);
  }, [from, to]);
  await add(0, 200);  // faster than any screen reader reads
  assert.equal(await count(), 201);
  // Three minutes on: only the newest screens are kept.
  await page.evaluate(() => {
    const now = performance.now.bind(performance);
    performance.now = () => now() + 180000;
  });
  await add(200, 201);
  assert.equal(await count(), 40);
  assert.equal(await page.textContent('#log .screen:last-child'), 'screen 200');
  assert.deepEqual(problems, []);
});
