// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The page served from 127.0.0.1 as an app: installable by chromium's own check, and, once
// loaded, playable again with the network gone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { expectScreen, launchWithProfile, openPage, serve, typeKeys } from './support.mjs';

let browser;
let server;
before(async () => {
  browser = await launchWithProfile();
  server = await serve();
});
after(async () => {
  await browser.close();
  await server.close();
});

test('chromium finds the page installable, and it reloads and plays with the network off',
  async () => {
    const { page, problems } = await openPage(browser, server.url);
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((_, reject) =>
      setTimeout(() => reject(new Error('no service worker is ready')), 20000))]));
    const session = await page.context().newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () =>
      (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
    assert.ok(manifest.icons.some((icon) => Number.parseInt(icon.sizes, 10) >= 144));
    await typeKeys(page, ['n']);
    await expectScreen(page, 'menu');

    // The network goes away, the server with it.
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await server.close();
    await page.reload();
    await page.waitForSelector('html[data-drawn=yes]');
    await expectScreen(page, 'intro');
    await typeKeys(page, ['n', '1', 'x']);
    await expectScreen(page, 'office');
    // The page's own requests failed while offline; nothing of the game did.
    assert.deepEqual(problems.filter((p) => !/Failed to load resource|ERR_INTERNET_DISCONNECTED|ERR_CONNECTION_REFUSED/.test(p)), []);
  });
