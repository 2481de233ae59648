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

// A transcript fixture as the page's log holds it: one group of lines per screen, the cues left
// out (the page's buttons stand for them).
function screensOf(name) {
  const text = readFileSync(new URL(`../../tests/game/transcripts/${name}`, import.meta.url), 'utf8');
  assert.ok(englishCues.length > 0);
  return text.trimEnd().split('\n\n')
    .map((s) => s.split('\n').filter((line) => line !== '' && !englishCues.includes(line)))
    .filter((lines) => lines.length > 0);
}

async function logScreens(page) {
  return page.$$eval('#log .screen', (groups) => groups.map((g) =>
    [...g.children].map((line) => line.textContent)));
}

// What the page says of itself, and in which language.
async function pageWords(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    logLang: document.getElementById('log').lang,
    continue: document.getElementById('continue').textContent,
    escape: document.getElementById('escape').textContent,
    view: document.getElementById('view').textContent,
    fullscreen: document.getElementById('fullscreen').textContent,
    screen: document.getElementById('screen').getAttribute('aria-label'),
    choices: document.getElementById('choices').getAttribute('aria-label'),
    tagline: [...document.querySelectorAll('#tagline span')]
      .filter((s) => !s.hidden).map((s) => `${s.lang}: ${s.textContent}`),
    pressed: [...document.querySelectorAll('#tools button[data-language]')]
      .filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.textContent),
  }));
}

const englishWords = {
  lang: 'en',
  logLang: 'en',
  continue: 'Continue',
  escape: 'Esc – to the main menu',
  view: 'Reading view',
  fullscreen: 'Full screen',
  screen: "The game's text screen; the same text is in the story log.",
  choices: 'Choices',
  tagline: ['en: – a text adventure from 1998. To quit: Esc, then 5.'],
  pressed: ['In English'],
};
const finnishWords = {
  lang: 'fi',
  logLang: 'fi',
  continue: 'Jatka',
  escape: 'Esc – päävalikkoon',
  view: 'Lukunäkymä',
  fullscreen: 'Koko näyttö',
  screen: 'Pelin tekstiruutu; sama teksti on tarinalokissa.',
  choices: 'Valinnat',
  tagline: ['fi: – tekstiseikkailu vuodelta 1998. Lopeta: Esc ja sitten 5.',
            'en: A Finnish text adventure. To quit: Esc, then 5.'],
  pressed: ['Suomeksi'],
};

test('an English browser plays the shortest game in English, its log in English', async () => {
  const { page, problems } = await openPage(browser, server.url, viewport, { locale: 'en-GB' });
  await expectScreen(page, 'en/intro');
  assert.deepEqual(await pageWords(page), englishWords);
  await typeKeys(page, shortestGame.slice(0, 2));
  await expectScreen(page, 'en/card');
  await typeKeys(page, shortestGame.slice(2, 3));
  await expectScreen(page, 'en/office');
  await typeKeys(page, shortestGame.slice(3));
  await page.waitForSelector('html[data-ended=yes]');
  await expectScreen(page, 'en/farewell');
  assert.deepEqual(await logScreens(page), screensOf('shortest-game.en.txt'));
  assert.deepEqual(problems, []);
});

test('a long game in English to the farewell', async () => {
  const { page, problems } = await openPage(browser, server.url, viewport, { locale: 'en-US' });
  await typeKeys(page, [...'n1x1x1x2x2x311x1x2x2x3x3x44x2331x1x2x2x4x3x3x2x2x1x2x4x1x452x1x331x551xx']);
  await page.waitForSelector('html[data-ended=yes]');
  await expectScreen(page, 'en/farewell');
  // The log keeps the last screens of a long game.
  const kept = await logScreens(page);
  assert.ok(kept.length > 0);
  assert.deepEqual(kept, screensOf('long-game.en.txt').slice(-kept.length));
  assert.deepEqual(problems, []);
});

test('another language gets Finnish; the switch restarts at the title menu, kept for the visit',
  async () => {
    const { page, problems } = await openPage(browser, server.url, viewport, { locale: 'de-DE' });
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
