// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page on phones and in small windows, with their metrics and touch: the whole frame inside
// the window, the reading view where the screen would be too small to read, and the shortest
// game played to the farewell by taps alone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  buttonFor, expectScreen, launch, liveButton, openPage, pageUrl, pressButton, shortestGame,
} from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const devices = [
  { name: 'a phone upright', width: 390, height: 844, ratio: 3, reading: true },
  { name: 'a phone on its side', width: 844, height: 390, ratio: 3, reading: false },
  { name: 'a phone at ratio 1.5', width: 360, height: 640, ratio: 1.5, reading: true },
  { name: 'a small phone', width: 320, height: 568, ratio: 2, reading: true },
  { name: 'a phone-sized window', width: 360, height: 640, ratio: 1, reading: true },
  { name: 'a small window', width: 600, height: 450, ratio: 1, reading: true },
];

// The canvas's box, the window's, and whether anything scrolls.
function layout(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return {
      reading: document.body.classList.contains('reading'),
      box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom },
      width: innerWidth,
      height: innerHeight,
      scrolls: document.documentElement.scrollHeight > innerHeight ||
               document.documentElement.scrollWidth > innerWidth,
    };
  });
}

function assertInside({ box, width, height, scrolls }, name) {
  const where = `${name}: ${JSON.stringify(box)} in ${width}x${height}`;
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, where);
  // The frame's proportions, and a size that shows something.
  assert.ok(Math.abs((box.right - box.left) / (box.bottom - box.top) - 1.6) < 0.02, where);
  assert.ok(box.right - box.left >= 100, where);
  assert.equal(scrolls, false, `${name}: the page scrolls`);
}

// Every button a finger's size at least (44x44 CSS px), with room between any two.
async function assertTargets(page, name) {
  const boxes = await page.$$eval('#controls button:not([hidden])', (buttons) => buttons.map((b) => {
    const box = b.getBoundingClientRect();
    return { label: b.textContent, left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  }));
  const room = 4;
  for (const [i, a] of boxes.entries()) {
    assert.ok(a.right - a.left >= 44 && a.bottom - a.top >= 44, `${name}: ${JSON.stringify(a)}`);
    for (const b of boxes.slice(i + 1)) {
      const apart = a.right + room <= b.left || b.right + room <= a.left ||
                    a.bottom + room <= b.top || b.bottom + room <= a.top;
      assert.ok(apart, `${name}: "${a.label}" and "${b.label}" touch`);
    }
  }
}

for (const device of devices) {
  test(`${device.name} (${device.width}x${device.height} at ${device.ratio}): the whole frame, ` +
       `the ${device.reading ? 'reading' : 'screen'} view, a game by taps`, async () => {
    const { page, problems } = await openPage(browser, pageUrl(),
      { width: device.width, height: device.height },
      { deviceScaleFactor: device.ratio, isMobile: device.width < 900, hasTouch: true });
    await expectScreen(page, 'intro');
    const first = await layout(page);
    assert.equal(first.reading, device.reading);
    assertInside(first, device.name);
    await assertTargets(page, device.name);
    for (const key of shortestGame) {
      await pressButton(page, await liveButton(page, await buttonFor(page, key)));
      if (key === '1') {
        assertInside(await layout(page), device.name);
        await assertTargets(page, device.name);
      }
    }
    await page.waitForSelector('html[data-ended=yes]');
    await expectScreen(page, 'farewell');
    assertInside(await layout(page), device.name);
    assert.deepEqual(await page.evaluate(() => window.__keydowns), []);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('the view button switches between the views, and the choice lasts the visit', async () => {
  const { page, problems } = await openPage(browser, pageUrl(), { width: 390, height: 844 },
    { deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const reading = () => page.evaluate(() => document.body.classList.contains('reading'));
  assert.equal(await reading(), true);
  await page.tap('#view');
  assert.equal(await reading(), false);
  assert.equal(await page.getAttribute('#view', 'aria-pressed'), 'false');
  assertInside(await layout(page), 'the screen view upright');
  await page.setViewportSize({ width: 844, height: 390 });
  await page.setViewportSize({ width: 390, height: 844 });
  assert.equal(await reading(), false);
  await page.reload();
  await page.waitForSelector('html[data-drawn=yes]');
  assert.equal(await reading(), false);
  await page.tap('#view');
  assert.equal(await reading(), true);
  // The current screen's text, readable: in the player's size of type and not clipped.
  const text = await page.evaluate(() => {
    const line = document.querySelector('#log .screen:last-child h2');
    const box = line.getBoundingClientRect();
    return { text: line.textContent, size: getComputedStyle(line).fontSize, height: box.height };
  });
  assert.deepEqual(text, { ...text, text: 'Wanna see/hear the intro? Y/N', size: '16px' });
  assert.ok(text.height >= 16);
  assert.deepEqual(problems, []);
});

test('a window down to 320x240 shows the whole frame in either view', async () => {
  const { page, problems } = await openPage(browser, pageUrl(), { width: 320, height: 240 });
  assertInside(await layout(page), 'the reading view at 320x240');
  await page.click('#view');
  assertInside(await layout(page), 'the screen view at 320x240');
  assert.deepEqual(problems, []);
});
