// What every browser test of the web build starts from: the system's Chromium and the site of
// build-web/site served on this machine by scripts/serve-web.py on a free port.
// Depends on node's child_process and scripts/serve-web.py.
import { spawn, spawnSync } from 'node:child_process';
import path from 'node:path';

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (scripts/setup-web.sh installs it)');
}

export function launchArgs() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run',
                '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox to drop into
  return args;
}

// Serves `site`; resolves to the server process and the address it answers on.
export async function serveSite(root, site) {
  const server = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', '--bind', '127.0.0.1', '--quiet',
                                   '--site', site], { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /http:\/\/localhost:(\d+)\//.exec(text);
      if (match) resolve(`http://127.0.0.1:${match[1]}`);
    });
    server.on('exit', (code) => reject(new Error(`serve-web.py ended (${code})`)));
  });
  return { server, origin };
}

// The game's design screen, letter-boxed into the window.
export const DESIGN = { width: 320, height: 480 };

// Where a design-screen point lies in the window, through the letter-box of this viewport.
export function toWindow(page, point) {
  const { width, height } = page.viewportSize();
  const scale = Math.min(width / DESIGN.width, height / DESIGN.height);
  return { x: (width - DESIGN.width * scale) / 2 + point[0] * scale,
           y: (height - DESIGN.height * scale) / 2 + point[1] * scale };
}

// A finger along design points, one frame of the page's test clocks between phases: press, moves, release.
export async function touchAlong(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, p) => {
    const at = toWindow(page, p);
    return cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y }] });
  };
  await send('touchStart', points[0]);
  for (const p of points.slice(1)) {
    await page.evaluate(() => suzu.frames(1));
    await send('touchMove', p);
  }
  await page.evaluate(() => suzu.frames(1));
  await send('touchEnd', points.at(-1));
  await cdp.detach();
}
