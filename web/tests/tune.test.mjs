// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// The title tune as a player hears it: recorded live in the page's own audio graph (a worklet
// tapping the page's gain node, each sample numbered by the audio clock's frame) and held
// against the tune written out by hand (page_frames tune): every note's PC-timer pitch to a few
// parts per million, its start and length within a tick, its level as natively, and silence
// between; and a page hidden in the middle of a note.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { framesTool, keyWait, launch, openPage, serve, typeKeys } from './support.mjs';

// A divisor step is 123 to 232 parts per million for the tune's notes, and a plain table
// frequency differs from its divisor's by 54 ppm or more.
const pitchTolerancePpm = 10;
const timerClock = 1193180;

function score() {
  const tune = { notes: [] };
  for (const line of execFileSync(framesTool, ['tune'], { encoding: 'utf8' }).trim().split('\n')) {
    const [what, ...values] = line.split(' ').map((v, i) => (i === 0 ? v : Number(v)));
    if (what === 'note') tune.notes.push({ divisor: values[0], start: values[1], ticks: values[2] });
    else tune[what] = values[0];
  }
  return tune;
}

// Before the page's script: the page's AudioContext and its first gain node (the voice's) are
// noted, so that the test can tap them.
function noteAudio() {
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(options) {
      super(options);
      window.__audio = this;
      const createGain = this.createGain.bind(this);
      this.createGain = () => {
        const gain = createGain();
        if (!window.__voiceGain) window.__voiceGain = gain;
        return gain;
      };
    }
  };
}

// Every rendered block of the voice's gain node that is not all silence, by its first frame.
// The blocks are numbered by the tap itself, one render quantum a call: when the audio thread
// renders a few quanta in a burst to catch up, Chromium leaves currentFrame at the burst's first
// frame, and blocks numbered by it would overwrite each other and leave gaps of silence.
const tapSource = `
class Tap extends AudioWorkletProcessor {
  process(inputs) {
    this.frame = this.frame === undefined ? currentFrame : Math.max(this.frame + 128, currentFrame);
    const samples = inputs[0][0];
    if (samples && samples.some((s) => s !== 0)) {
      this.port.postMessage({ frame: this.frame, samples: Float32Array.from(samples) });
    }
    return true;
  }
}
registerProcessor('tap', Tap);`;

// Sounds on, and the recorder on the voice once the page has made its audio.
async function soundsOnAndRecord(page) {
  await typeKeys(page, ['n', '4']);
  await page.waitForFunction(() => window.__voiceGain !== undefined, null, { timeout: 10000 });
  await page.evaluate(async (source) => {
    const audio = window.__audio;
    const url = URL.createObjectURL(new Blob([source], { type: 'application/javascript' }));
    await audio.audioWorklet.addModule(url);
    const tap = new AudioWorkletNode(audio, 'tap', { numberOfOutputs: 1, outputChannelCount: [1] });
    window.__blocks = [];
    tap.port.onmessage = (e) => window.__blocks.push(e.data);
    window.__voiceGain.connect(tap);
    tap.connect(audio.destination);
  }, tapSource);
}

// The recording as one run of samples from its first sounding frame, and its sample rate.
async function recording(page) {
  const { rate, blocks } = await page.evaluate(() => ({
    rate: window.__audio.sampleRate,
    blocks: window.__blocks.map((b) => ({
      frame: b.frame,
      bytes: btoa(String.fromCharCode(...new Uint8Array(b.samples.buffer))),
    })),
  }));
  assert.ok(blocks.length > 0, 'the voice was heard at all');
  const first = blocks[0].frame;
  const last = blocks.at(-1).frame + 128;
  const samples = new Float32Array(last - first + rate);  // a second of silence after it
  for (const block of blocks) {
    const bytes = Buffer.from(block.bytes, 'base64');
    samples.set(new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4), block.frame - first);
  }
  return { rate, first, samples };
}

// Stretches of sound: a millisecond of exact silence ends one (a square wave is never zero for
// longer within a note).
function soundings(samples, rate) {
  const runs = [];
  const quiet = Math.round(rate / 1000);
  let start = -1;
  let lastSound = -1;
  for (let i = 0; i < samples.length; i += 1) {
    if (samples[i] !== 0) {
      if (start < 0) start = i;
      lastSound = i;
    } else if (start >= 0 && i - lastSound >= quiet) {
      runs.push({ start, end: lastSound + 1 });
      start = -1;
    }
  }
  return runs;
}

// The run's pitch near `expected` hertz: the fundamental's phase in the first and the second half
// of the note (each through a Hann window, a millisecond in from either end) and how far it
// turned between them, good to a fraction of a part per million; and the run's RMS level.
function pitchAndLevel(samples, run, rate, expected) {
  const inset = Math.round(rate / 1000);
  const half = Math.floor((run.end - run.start - 2 * inset) / 2);
  const omega = (2 * Math.PI * expected) / rate;
  const phaseAt = (from) => {
    let re = 0;
    let im = 0;
    for (let n = 0; n < half; n += 1) {
      const w = 0.5 - 0.5 * Math.cos((2 * Math.PI * n) / half);
      const s = samples[from + n] * w;
      re += s * Math.cos(omega * (from + n));
      im -= s * Math.sin(omega * (from + n));
    }
    return Math.atan2(im, re);
  };
  // Far from `expected` the phase wraps: zero crossings tell such a pitch well enough.
  const crossings = [];
  for (let s = run.start + inset; s < run.end - inset; s += 1) {
    if (samples[s - 1] < 0 && samples[s] >= 0) crossings.push(s);
  }
  const roughly = ((crossings.length - 1) * rate) / (crossings.at(-1) - crossings[0]);
  const first = run.start + inset;
  let turned = phaseAt(first + half) - phaseAt(first);
  turned -= 2 * Math.PI * Math.round(turned / (2 * Math.PI));
  let power = 0;
  for (let s = run.start + inset; s < run.end - inset; s += 1) power += samples[s] ** 2;
  return {
    hertz: Math.abs(roughly / expected - 1) > 0.005 ? roughly
      : expected + (turned * rate) / (2 * Math.PI * half),
    rms: Math.sqrt(power / (run.end - run.start - 2 * inset)),
  };
}

// Each heard note against its scored one, from `offset` in the score, timed from the first.
function checkNotes(tune, samples, runs, rate, offset) {
  const tickSamples = rate / tune['ticks-per-second'];
  const notes = tune.notes.slice(offset, offset + runs.length);
  assert.equal(runs.length, notes.length, 'no more notes than the score has');
  const worst = { start: 0, length: 0, ppm: 0, db: 0 };
  for (const [i, note] of notes.entries()) {
    const run = runs[i];
    const label = `note ${offset + i + 1} (divisor ${note.divisor} at tick ${note.start})`;
    const start = (run.start - runs[0].start) / tickSamples + notes[0].start;
    const ticks = (run.end - run.start) / tickSamples;
    assert.ok(Math.abs(start - note.start) <= 1, `${label} starts at tick ${start.toFixed(2)}`);
    assert.ok(Math.abs(ticks - note.ticks) <= 1, `${label} lasts ${ticks.toFixed(2)} ticks, not ${note.ticks}`);
    const { hertz, rms } = pitchAndLevel(samples, run, rate, timerClock / note.divisor);
    const ppm = (hertz / (timerClock / note.divisor) - 1) * 1e6;
    assert.ok(Math.abs(ppm) <= pitchTolerancePpm, `${label} sounds at ${hertz} Hz, ${ppm.toFixed(1)} ppm off`);
    const db = 20 * Math.log10(rms / tune.level);
    assert.ok(Math.abs(db) <= 0.25, `${label} is ${db.toFixed(2)} dB from the native level`);
    // What lies between this note and the next, a tick in from either side, is silence.
    if (i + 1 < runs.length) {
      const quietFrom = run.start + Math.ceil((note.ticks + 1) * tickSamples);
      const quietTo = runs[0].start + Math.floor((notes[i + 1].start - notes[0].start - 1) * tickSamples);
      assert.ok(samples.subarray(quietFrom, quietTo).every((s) => s === 0), `silence after ${label}`);
    }
    worst.start = Math.max(worst.start, Math.abs(start - note.start));
    worst.length = Math.max(worst.length, Math.abs(ticks - note.ticks));
    worst.ppm = Math.max(worst.ppm, Math.abs(ppm));
    worst.db = Math.max(worst.db, Math.abs(db));
  }
  return worst;
}

// From a server: a page from disk may not load the recorder's worklet.
let browser;
let server;
before(async () => { browser = await launch(); server = await serve(); });
after(async () => { await browser.close(); await server.close(); });

async function openRecorded() {
  const opened = await openPage(browser, server.url, undefined, {}, noteAudio);
  await soundsOnAndRecord(opened.page);
  return opened;
}

// Each test's name on one line, in one literal: ctest makes an entry of each from it.
test('the title tune as heard live: every note at the pitch of its divisor and the native level, its start and length within a tick, silence between', async () => {
  const tune = score();
  const { page, problems } = await openRecorded();
  // Sounds on at the title menu, nothing to be heard: the audio clock sleeps.
  await page.waitForFunction(() => window.__audio.state === 'suspended', null, { timeout: 5000 });
  await typeKeys(page, ['1']);
  await keyWait(page);  // the office, once the tune has been played
  await page.waitForTimeout(1000);
  const { rate, samples } = await recording(page);
  const runs = soundings(samples, rate);
  assert.equal(runs.length, tune.notes.length, 'one sounding stretch per note');
  const worst = checkNotes(tune, samples, runs, rate, 0);
  console.log(`worst: start ${worst.start.toFixed(2)} ticks, length ${worst.length.toFixed(2)} ticks, ` +
              `pitch ${worst.ppm.toFixed(2)} ppm, level ${worst.db.toFixed(3)} dB`);
  // Nothing sounds after the last note.
  assert.ok(samples.subarray(runs.at(-1).end).every((s) => s === 0));
  // Once the tune is over the audio clock sleeps.
  await page.waitForFunction(() => window.__audio.state === 'suspended', null, { timeout: 5000 });
  assert.deepEqual(problems, []);
});

test('a page hidden in the middle of a note is silent at once; shown again, the rest of the tune sounds at its ticks and no note outlasts its length', async () => {
  const tune = score();
  const tickSamples = (rate) => rate / tune['ticks-per-second'];
  const { page, problems } = await openRecorded();
  await typeKeys(page, ['1']);
  // Hidden a second and a half into the tune: in the first string's quarter notes.
  await page.waitForFunction(() => window.__blocks.length > 0, null, { polling: 5, timeout: 20000 });
  await page.waitForTimeout(1500);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
    return { page: performance.now(), frame: Math.round(window.__audio.currentTime * window.__audio.sampleRate) };
  }, hidden);
  const hidden = await setHidden(true);
  await page.waitForTimeout(1200);
  const shown = await setHidden(false);
  await keyWait(page);
  await page.waitForTimeout(1000);
  const { rate, first, samples } = await recording(page);
  const runs = soundings(samples, rate);
  const tick = tickSamples(rate);
  // Before the page was hidden: the score from its start; the note cut stops within 20 ms.
  const hiddenAt = hidden.frame - first;
  const before = runs.filter((r) => r.start < hiddenAt);
  const cut = before.at(-1);
  assert.ok(cut.end > hiddenAt - rate * 0.02, 'hidden while a note sounded');
  assert.ok(cut.end <= hiddenAt + rate * 0.02, `the note sounding when hidden stops at once, not ${((cut.end - hiddenAt) / rate * 1000).toFixed(1)} ms later`);
  checkNotes(tune, samples, before.slice(0, -1), rate, 0);
  const cutNote = tune.notes[before.length - 1];
  assert.ok((cut.end - cut.start) / tick <= cutNote.ticks + 1, 'the cut note no longer than its length');
  // Shown again: the notes that were still to come, at their ticks; those due while hidden are
  // never heard. The tick clock at the hiding is where the recording had got to, up to the
  // page's lead from tick to sound (under 150 ms).
  const after = runs.slice(before.length);
  assert.ok(after.length >= 10, `the tune went on after it was shown again (${after.length} notes)`);
  const offset = tune.notes.length - after.length;
  checkNotes(tune, samples, after, rate, offset);
  const hiddenTick = cutNote.start + (hiddenAt - cut.start) / tick;
  const shownTick = hiddenTick + (shown.page - hidden.page) / 1000 * tune['ticks-per-second'];
  const lead = 0.15 * tune['ticks-per-second'];
  assert.ok(tune.notes[offset].start >= shownTick - 2,
            `note ${offset + 1} (tick ${tune.notes[offset].start}) was due before the page was shown (tick ${shownTick.toFixed(0)})`);
  assert.ok(tune.notes[offset - 1].start < shownTick + lead + 2,
            `note ${offset} (tick ${tune.notes[offset - 1].start}) was due after the page was shown (tick ${shownTick.toFixed(0)}) and was lost`);
  assert.deepEqual(problems, []);
});
