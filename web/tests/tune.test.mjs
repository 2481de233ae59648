// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The title tune as the page's audio plays it, rendered through an OfflineAudioContext that
// stands in for the page's AudioContext: every note's pitch, start and length.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { framesTool, keyWait, launch, openPage, pageUrl, typeKeys } from './support.mjs';

const sampleRate = 48000;

// The tune as the voice is told it (tick, hertz), the tick rate and each pitch's exact hertz.
function expectedTune() {
  const lines = execFileSync(framesTool, ['tune'], { encoding: 'utf8' }).trim().split('\n');
  const changes = [];
  const exact = new Map();
  let ticksPerSecond = 0;
  for (const line of lines) {
    const [a, b, c] = line.split(' ');
    if (a === 'ticks-per-second') ticksPerSecond = Number(b);
    else if (a === 'pitch') exact.set(Number(b), Number(c));
    else changes.push({ tick: Number(a), hertz: Number(b) });
  }
  return { changes, exact, ticksPerSecond };
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('each note of the title tune: its pitch within 0.05 Hz, its start within a tick, its length',
  async () => {
    const { changes, exact, ticksPerSecond } = expectedTune();
    const { page, problems } = await openPage(browser, pageUrl());
    await page.evaluate(() => {
      window.AudioContext = class {
        constructor() {
          const context = new OfflineAudioContext(1, 48000 * 20, 48000);
          context.resume = () => Promise.resolve();
          window.__offline = context;
          return context;
        }
      };
    });
    // Sounds on, then the chapter opening: its banner, the tune, the card.
    await typeKeys(page, ['n', '4', '1']);
    await keyWait(page);
    const samples = await page.evaluate(async () => {
      const rendered = await window.__offline.startRendering();
      return Array.from(rendered.getChannelData(0), (s) => Math.round(s * 1e4));
    });
    // The sounding stretches: runs of samples that are not silent.
    const runs = [];
    let start = -1;
    for (let i = 0; i <= samples.length; i += 1) {
      const sounding = i < samples.length && samples[i] !== 0;
      if (sounding && start < 0) start = i;
      if (!sounding && start >= 0) {
        // A square wave crosses zero within a note; a silence of a millisecond ends it.
        let quiet = i;
        while (quiet < samples.length && samples[quiet] === 0 && quiet - i < sampleRate / 1000) quiet += 1;
        if (quiet - i >= sampleRate / 1000 || quiet >= samples.length) {
          runs.push({ start, end: i });
          start = -1;
        } else {
          i = quiet - 1;
        }
      }
    }
    const notes = changes.map((c, i) => ({ ...c, next: changes[i + 1]?.tick })).filter((c) => c.hertz > 0);
    assert.equal(runs.length, notes.length, 'one sounding stretch per note');
    const tickSamples = sampleRate / ticksPerSecond;
    const first = notes[0].tick;
    for (const [i, note] of notes.entries()) {
      const run = runs[i];
      const label = `note ${i + 1} (${note.hertz} Hz at tick ${note.tick})`;
      const expectedStart = runs[0].start + (note.tick - first) * tickSamples;
      assert.ok(Math.abs(run.start - expectedStart) <= tickSamples, `${label} starts at ${run.start}, not ${expectedStart}`);
      const expectedLength = (note.next - note.tick) * tickSamples;
      assert.ok(Math.abs(run.end - run.start - expectedLength) <= tickSamples, `${label} lasts ${run.end - run.start} samples, not ${expectedLength}`);
      // Upward zero crossings, placed between samples, a millisecond in from either end.
      const crossings = [];
      for (let s = run.start + 48; s < run.end - 48; s += 1) {
        if (samples[s - 1] < 0 && samples[s] >= 0) {
          crossings.push(s - 1 + (-samples[s - 1]) / (samples[s] - samples[s - 1]));
        }
      }
      const hertz = (crossings.length - 1) * sampleRate / (crossings.at(-1) - crossings[0]);
      assert.ok(Math.abs(hertz - exact.get(note.hertz)) < 0.05, `${label} sounds at ${hertz} Hz, not ${exact.get(note.hertz)}`);
    }
    assert.deepEqual(problems, []);
  });
