// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page in the browser's language: English for an English browser, Finnish for every
// language the game does not speak, and the switch beside the screen, kept for the visit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { expectScreen, launch, openPage, serve, shortestGame, typeKeys } from './support.mjs';

let browser;
let server;
before(async () => {
  browser = await launch();
  server = await serve();
});
after(async () => {
  await browser.close();
  await server.close();
});

const viewport = { width: 1400, height: 950 };

// The English transcript's cues, which the page's log leaves out: its buttons say them.
const englishCues = readFileSync(new URL('../../po/en.po', import.meta.url), 'utf8')
  .split('\n\n').filter((entry) => entry.includes('#: transcript/TranscriptTexts.h'))
  .map((entry) => entry.match(/^msgstr "(.*)"$/m)[1]);

function fixture(name) {
  const text = readFileSync(new URL(`../../tests/game/transcripts/${name}`, import.meta.url), 'utf8');
  assert.ok(englishCues.length > 0);
  return text.split('\n').filter((line) => line !== '' && !englishCues.includes(line));
}

async function logLines(page) {
  return page.$$eval('#log p', (lines) => lines.map((p) => p.textContent));
}

// What the page says of itself, and in which language.
async function pageWords(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    logLang: document.getElementById('log').lang,
    continue: document.getElementById('continue').textContent,
    fullscreen: document.getElementById('fullscreen').textContent,
    canvas: document.getElementById('screen').getAttribute('aria-label'),
    keys: document.getElementById('controls').getAttribute('aria-label'),
    alsoEnglish: document.getElementById('also-english').hidden,
    pressed: [...document.querySelectorAll('#languages button')]
      .filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.textContent),
  }));
}

const englishWords = {
  lang: 'en',
  logLang: 'en',
  continue: 'Continue',
  fullscreen: 'Full screen',
  canvas: "The game's text screen; the same text is in the story log below the screen.",
  keys: 'Keys',
  alsoEnglish: true,
  pressed: ['In English'],
};
const finnishWords = {
  lang: 'fi',
  logLang: 'fi',
  continue: 'Jatka',
  fullscreen: 'Koko näyttö',
  canvas: 'Pelin tekstiruutu; sama teksti on tarinalokissa ruudun alla.',
  keys: 'Näppäimet',
  alsoEnglish: false,
  pressed: ['Suomeksi'],
};

test('an English browser plays the shortest game in English, its log in English', async () => {
  const { page, problems } = await openPage(browser, server.url, viewport, null, { locale: 'en-GB' });
  await expectScreen(page, 'en/intro');
  assert.deepEqual(await pageWords(page), englishWords);
  await typeKeys(page, shortestGame.slice(0, 2));
  await expectScreen(page, 'en/card');
  await typeKeys(page, shortestGame.slice(2, 3));
  await expectScreen(page, 'en/office');
  await typeKeys(page, shortestGame.slice(3));
  await page.waitForSelector('html[data-ended=yes]');
  await expectScreen(page, 'en/farewell');
  assert.deepEqual(await logLines(page), fixture('shortest-game.en.txt'));
  assert.deepEqual(problems, []);
});

test('a long game in English to the farewell', async () => {
  const { page, problems } = await openPage(browser, server.url, viewport, null, { locale: 'en-US' });
  await typeKeys(page, [...'n1x1x1x2x2x311x1x2x2x3x3x44x2331x1x2x2x4x3x3x2x2x1x2x4x1x452x1x331x551xx']);
  await page.waitForSelector('html[data-ended=yes]');
  await expectScreen(page, 'en/farewell');
  assert.deepEqual(await logLines(page), fixture('long-game.en.txt'));
  assert.deepEqual(problems, []);
});

test('another language gets Finnish; the switch restarts at the title menu, kept for the visit',
  async () => {
    const { page, problems } = await openPage(browser, server.url, viewport, null, { locale: 'de-DE' });
    await expectScreen(page, 'intro');
    assert.deepEqual(await pageWords(page), finnishWords);
    await typeKeys(page, ['n', '1']);
    await Promise.all([page.waitForEvent('load'),
                       page.getByRole('button', { name: 'In English' }).click()]);
    await page.waitForSelector('html[data-drawn=yes]');
    await expectScreen(page, 'en/menu');
    assert.deepEqual(await pageWords(page), englishWords);
    // A new load in the same visit keeps English, and starts as every run does.
    await page.reload();
    await page.waitForSelector('html[data-drawn=yes]');
    await expectScreen(page, 'en/intro');
    await Promise.all([page.waitForEvent('load'),
                       page.getByRole('button', { name: 'Suomeksi' }).click()]);
    await page.waitForSelector('html[data-drawn=yes]');
    await expectScreen(page, 'menu');
    assert.deepEqual(await pageWords(page), finnishWords);
    assert.deepEqual(problems, []);
  });
