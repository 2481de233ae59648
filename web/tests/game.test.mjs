// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page from a server on 127.0.0.1: whole games, by keys and by the page's buttons alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  buttonFor, expectScreen, launch, liveButton, openPage, serve, shortestGame, typeKeys,
} from './support.mjs';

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

test('the shortest complete game typed key by key, its screens pixel for pixel, its story in the log',
  async () => {
    const { page, problems } = await openPage(browser, server.url);
    await expectScreen(page, 'intro');
    await typeKeys(page, shortestGame.slice(0, 2));
    await expectScreen(page, 'card');
    await typeKeys(page, shortestGame.slice(2, 3));
    await expectScreen(page, 'office');
    await typeKeys(page, shortestGame.slice(3));
    await page.waitForSelector('html[data-ended=yes]');
    await expectScreen(page, 'farewell');
    // The log: the story as text, line for line, each screen a group that begins with a
    // heading; the game's English lines marked so. The transcript's cues are left out: the
    // page's buttons stand for them.
    const story = readFileSync(new URL('../../tests/game/transcripts/shortest-game.txt', import.meta.url), 'utf8');
    const cueTexts = readFileSync(new URL('../../transcript/TranscriptTexts.h', import.meta.url), 'utf8');
    const cues = [...cueTexts.matchAll(/= "([^"]+)";/g)].map((match) => match[1]);
    assert.ok(cues.length > 0);
    const screens = story.trimEnd().split('\n\n')
      .map((s) => s.split('\n').filter((line) => line !== '' && !cues.includes(line)))
      .filter((lines) => lines.length > 0);
    const log = await page.$$eval('#log .screen', (groups) => groups.map((g) =>
      [...g.children].map((line) => ({ tag: line.tagName, text: line.textContent, lang: line.lang }))));
    assert.deepEqual(log.map((g) => g.map((line) => line.text)), screens);
    assert.ok(log.every((g) => g[0].tag === 'H2' && g.slice(1).every((line) => line.tag === 'P')));
    const english = ['Wanna see/hear the intro?', 'WELCOME TO', 'Thanks for playing',
                     '1: Home, sweet home', '4: Somewhere else'];
    assert.deepEqual(log.flat().filter((line) => line.lang === 'en').map((line) => line.text),
                     screens.flat().filter((line) => english.some((e) => line.startsWith(e))));
    assert.deepEqual(problems, []);
  });

test('the buttons alone play the game to the farewell, and "Pelaa uudelleen" starts a new one',
  async () => {
    const { page, problems } = await openPage(browser, server.url, { width: 800, height: 700 });
    for (const key of shortestGame) await (await liveButton(page, await buttonFor(page, key))).click();
    await page.waitForSelector('html[data-ended=yes]');
    await expectScreen(page, 'farewell');
    assert.deepEqual(await page.evaluate(() => window.__keydowns), []);
    const again = page.getByRole('button', { name: 'Pelaa uudelleen', exact: true });
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Pelaa uudelleen');
    await again.click();
    await page.waitForSelector('html[data-drawn=yes]');
    await expectScreen(page, 'intro');
    await (await liveButton(page, await buttonFor(page, 'n'))).click();
    await expectScreen(page, 'menu');
    assert.deepEqual(problems, []);
  });
