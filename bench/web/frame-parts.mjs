// Where a frame's time goes in the page on SwiftShader: the title, level 1 and a chosen level measured with
// one kind of draw left out at a time (the page's WebGL calls wrapped before the game starts), so that
// what each kind costs is the difference from the whole frame. Also the frame with four samples a pixel,
// which the page turns off on a software renderer. Prints one line per variant and place: frames a second
// and the processor time the GPU process (where SwiftShader draws) and the renderer spend on a frame.
//
//   node bench/web/frame-parts.mjs URL [LEVEL]      (tools/bench-web.sh --parts runs it on two cores)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { enterLevel, launch, measureFrames, open, pause, waitForState } from './page-measure.mjs';

const [url, levelArgument] = process.argv.slice(2);
const busiest = Number(levelArgument || 80);

// Runs in the page before its scripts: leaves out the draws of the kind `skip` names.
function wrapDraws(skip) {
  const gl = WebGL2RenderingContext.prototype;
  if (skip === 'four samples') {
    // The page's own context only: the page first asks a bare context what draws it.
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
      return getContext.call(this, kind, attributes ? { ...attributes, antialias: true } : attributes);
    };
    return;
  }
  let offscreen = false;
  const bindFramebuffer = gl.bindFramebuffer;
  gl.bindFramebuffer = function (target, framebuffer) {
    offscreen = framebuffer !== null;
    return bindFramebuffer.call(this, target, framebuffer);
  };
  // The scene's things are drawn by elements, the shadow map's off the screen; the sky is the one
  // triangle of three vertices drawn by arrays, the particles' and the interface's quads the rest.
  const drawElements = gl.drawElements;
  gl.drawElements = function (...call) {
    if (skip === 'every draw' || (skip === 'the shadow map' && offscreen) ||
        (skip === 'solid and see-through things' && !offscreen)) return;
    drawElements.apply(this, call);
  };
  const drawArrays = gl.drawArrays;
  gl.drawArrays = function (mode, first, count) {
    const sky = first === 0 && count === 3;
    if (skip === 'every draw' || (skip === 'the sky' && sky) || (skip === 'particles and interface' && !sky)) return;
    drawArrays.call(this, mode, first, count);
  };
}

const variants = ['nothing', 'four samples', 'the shadow map', 'solid and see-through things', 'the sky',
  'particles and interface', 'every draw'];
for (const skip of variants) {
  const profile = mkdtempSync(join(tmpdir(), 'thaw-parts-'));
  const browser = await launch(profile);
  try {
    const game = await open(browser, url, [wrapDraws, skip]);
    const what = { nothing: 'the whole frame', 'four samples': 'with four samples a pixel' }[skip] || `without ${skip}`;
    await waitForState(game, 'TitleState', 0);
    await pause(2);
    console.log(`${what}, title: ${await measureFrames(game, browser, 4)}`);
    let after = await enterLevel(game, 1);
    await waitForState(game, 'PlayState (level 1)', after);
    await pause(1.5);
    console.log(`${what}, level 1: ${await measureFrames(game, browser, 4)}`);
    after = game.lines.length;
    await game.page.keyboard.press('Escape');
    await waitForState(game, 'MainMenuState', after);
    after = await enterLevel(game, busiest);
    await waitForState(game, 'ZeroSelectionState', after);
    await pause(2);
    console.log(`${what}, level ${busiest}: ${await measureFrames(game, browser, 4)}`);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
