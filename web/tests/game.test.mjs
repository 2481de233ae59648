// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page from a server on 127.0.0.1: whole games, by keys and by the page's buttons alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { expectScreen, keyWait, launch, openPage, serve, shortestGame, typeKeys } from './support.mjs';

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

test('the shortest complete game typed key by key, its screens pixel for pixel', async () => {
  const { page, problems } = await openPage(browser, server.url);
  await expectScreen(page, 'intro');
  await typeKeys(page, shortestGame.slice(0, 2));
  await expectScreen(page, 'card');
  await typeKeys(page, shortestGame.slice(2, 3));
  await expectScreen(page, 'office');
  await typeKeys(page, shortestGame.slice(3));
  await page.waitForSelector('html[data-ended=yes]');
  await expectScreen(page, 'farewell');
  // The screen reader's log: the story as text, line for line, less the transcript's cues,
  // which the page's buttons stand for.
  const story = readFileSync(new URL('../../tests/game/transcripts/shortest-game.txt', import.meta.url), 'utf8');
  const cueTexts = readFileSync(new URL('../../transcript/TranscriptTexts.h', import.meta.url), 'utf8');
  const cues = [...cueTexts.matchAll(/= "([^"]+)";/g)].map((match) => match[1]);
  assert.ok(cues.length > 0);
  const log = await page.$$eval('#log p', (lines) => lines.map((p) => p.textContent));
  assert.deepEqual(log, story.split('\n').filter((line) => line !== '' && !cues.includes(line)));
  assert.deepEqual(problems, []);
});

// The label of the button that plays each key of the shortest game: the offered option whose
// digit it is, "N" at the question, the continue button where any key goes on.
async function pressButtonFor(page, key) {
  await keyWait(page);
  const labels = await page.$$eval('#offered button', (buttons) => buttons.map((b) => b.textContent));
  if (key === 'x') {
    assert.deepEqual(labels, [], 'a screen that waits for any key offers no options');
    await page.click('#continue');
    return;
  }
  const label = labels.find((l) => l === key.toUpperCase() || l.startsWith(`${key}: `));
  assert.ok(label, `no button for ${key} among ${labels.join(" | ")}: ${await page.evaluate(() => document.getElementById("log").textContent)}`);
  await page.getByRole('button', { name: label, exact: true }).click();
}

test('the menu and continue buttons play the game to the farewell without a key event',
  async () => {
    const { page, problems } = await openPage(browser, server.url, { width: 800, height: 700 });
    for (const key of shortestGame) await pressButtonFor(page, key);
    await page.waitForSelector('html[data-ended=yes]');
    await expectScreen(page, 'farewell');
    assert.deepEqual(await page.evaluate(() => window.__keydowns), []);
    assert.deepEqual(problems, []);
  });
