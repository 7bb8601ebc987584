// The page's drawing: the page's canvas and two it lays over it (still, moving and still commands),
// images and texts in the browser's fonts, and the frames the game sends when they changed.
// Depends on the browser and protocol.js (the command record); page.js makes one with the site's file list.
'use strict';

// `SuzuDraw(canvas, has, changed)` gives the calls the game makes to draw (the drawing part of
// SuzuPage), the script tag of a text (for the page's own panels) and the test hook's counts;
// `changed()` is called when the pixels of a drawn frame would now come out otherwise (an image
// arrived), so that the game draws the next frame whole. `imageSource(path, callback)` calls back
// with the address to load an image from (the page's copy fetched ahead, or the path itself).
window.SuzuDraw = function (canvas, has, changed, imageSource = (path, callback) => callback(path)) {
  const { DRAW_STRIDE: STRIDE, DRAW_IMAGE, DRAW_RECT, DRAW_TEXT, LAYER_LOWER, LAYER_MOVING, LAYER_UPPER } =
    window.SuzuProtocol;
  // Font language tags (BCP 47, as texts carry them): the tag picks the regional glyph forms, the
  // families name each platform's own face of that region before the generic one.
  const FONT_LANGUAGES = {
    en: ['Helvetica Neue', 'Roboto', 'Noto Sans', 'DejaVu Sans', 'Arial'],
    ko: ['Apple SD Gothic Neo', 'Noto Sans CJK KR', 'Noto Sans KR', 'Malgun Gothic'],
    ja: ['Hiragino Sans', 'Hiragino Kaku Gothic ProN', 'Noto Sans CJK JP', 'Noto Sans JP', 'Yu Gothic', 'Meiryo'],
    'zh-TW': ['PingFang TC', 'Noto Sans CJK TC', 'Noto Sans TC', 'Microsoft JhengHei'],
    'zh-HK': ['PingFang HK', 'Noto Sans CJK HK', 'Noto Sans HK', 'Microsoft JhengHei'],
  };

  // A Latin text's tag on a text written in another script gives that script's forms (alerts
  // carry no tag); Han alone reads as Traditional Chinese, the script of the game's two Chinese
  // languages.
  function scriptTag(text) {
    if (/[\u1100-\u11ff\u3130-\u318f\uac00-\ud7ff]/.test(text)) return 'ko';
    if (/[\u3040-\u30ff\u31f0-\u31ff]/.test(text)) return 'ja';
    if (/[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/.test(text)) return 'zh-TW';
    return null;
  }

  // Any tag but the four CJK ones is Latin.
  function fontLanguage(lang, text) {
    const tag = FONT_LANGUAGES[lang] && lang !== 'en' ? lang : scriptTag(text) || 'en';
    return { tag, families: FONT_LANGUAGES[tag] };
  }

  function quoteFamily(name) { return '"' + name.replace(/"/g, '') + '"'; }

  function fontOf(size, language, family, bold) {
    const families = (family ? [family] : []).concat(language.families).map(quoteFamily);
    return (bold || family ? 'bold ' : '') + size + 'px ' + families.join(', ') + ', sans-serif';
  }

  // The lower layer is the page's canvas; the moving and the upper layer lie over it, let every
  // touch through to it and are transparent where nothing is drawn on them.
  const layers = [{ canvas, ctx: canvas.getContext('2d', { alpha: false }), opaque: true, scale: 1 }];
  for (let i = 1; i < 3; i += 1) {
    const layer = document.createElement('canvas');
    layer.style.cssText = 'position:absolute;left:0;top:0;display:block;pointer-events:none';
    layers[i - 1].canvas.after(layer);
    layers.push({ canvas: layer, ctx: layer.getContext('2d'), opaque: false, scale: 1 });
  }
  let ctx = layers[0].ctx;  // the layer being drawn
  const measurer = document.createElement('canvas').getContext('2d');
  const screenBox = { left: 0, top: 0, width: 0, height: 0 };
  const images = new Map();   // handle -> { img, ready, missing }
  const texts = new Map();    // handle -> { text, font, tag, ascent, descent }
  const colours = new Map();  // packed rgb -> CSS colour
  let nextImage = 1;
  let firstContentScale = 0;  // the content scale the game first asked an image in
  let pendingImages = 0;
  let settleWaiters = [];
  let failedImages = 0;
  // For the test hook: drawings so far, the last one's area (null when drawn whole), the device
  // pixels drawn on each layer, the layers' commands and the copies of cached runs.
  // The area and the layers are kept as numbers and made into values only when asked for.
  const counts = { draws: 0, pixels: [0, 0, 0], cached: 0 };
  let areaDrawn = false;     // the last drawing redrew only changedArea
  let layersOf = null;       // the last drawing's [movingFrom, movingTo, count], kept in place

  // An image came (or failed): drawn frames may show it now, the caches too.
  function arrived() {
    forgetCaches();
    changed();
    settleCheck();
  }

  function settleCheck() {
    if (pendingImages > 0) return;
    const waiters = settleWaiters;
    settleWaiters = [];
    waiters.forEach((resolve) => resolve());
  }

  function colour(r, g, b) {
    const R = Math.round(Math.min(1, Math.max(0, r)) * 255);
    const G = Math.round(Math.min(1, Math.max(0, g)) * 255);
    const B = Math.round(Math.min(1, Math.max(0, b)) * 255);
    const key = (R << 16) | (G << 8) | B;
    let css = colours.get(key);
    if (!css) {
      css = 'rgb(' + R + ',' + G + ',' + B + ')';
      colours.set(key, css);
    }
    return css;
  }

  function fontMetrics(font, tag) {
    measurer.font = font;
    measurer.lang = tag;
    const m = measurer.measureText('Mg');
    const ascent = m.fontBoundingBoxAscent || m.actualBoundingBoxAscent || 0;
    const descent = m.fontBoundingBoxDescent || m.actualBoundingBoxDescent || 0;
    return { ascent, descent };
  }

  // Commands that stay the same frame after frame inside the moving layer (her body between her
  // back hair and her head) are drawn once into a cache of the layer's size, and the cache is
  // drawn in their place: one copy instead of a dozen images. A run of at least CACHED_RUN
  // commands unchanged for STILL_FRAMES drawings is cached, at most CACHES runs at a time.
  const STILL_FRAMES = 30;
  const CACHED_RUN = 4;
  const CACHES = 3;
  let previous = new Float64Array(0);  // the last drawing's commands
  let stillFrames = new Int32Array(0);  // drawings each command has stayed the same
  let caches = [];                      // { from, to, canvas }

  function noteStill(commands, count) {
    const size = count * STRIDE;
    if (previous.length !== size) {
      previous = new Float64Array(size);
      stillFrames = new Int32Array(count);
      caches.length = 0;
    } else {
      for (let i = 0; i < count; i += 1) {
        let same = true;
        for (let j = i * STRIDE; j < i * STRIDE + STRIDE; j += 1) {
          if (commands[j] !== previous[j]) {
            same = false;
            break;
          }
        }
        stillFrames[i] = same ? stillFrames[i] + 1 : 0;
      }
      // Kept in place: a cache stays while every command of its run stayed the same.
      let kept = 0;
      for (let c = 0; c < caches.length; c += 1) {
        if (stillRun(caches[c].from, caches[c].to)) caches[kept++] = caches[c];
      }
      caches.length = kept;
    }
    previous.set(commands.subarray(0, size));
  }

  function stillRun(from, to) {
    for (let i = from; i < to; i += 1) if (stillFrames[i] === 0) return false;
    return true;
  }

  function forgetCaches() { caches.length = 0; }

  // The cache of the still run that starts at `from` before `to`, made now if there is none yet.
  // One that reaches past `to` (the moving layer shrank round it) holds commands the upper layer
  // draws too: it is dropped.
  function cacheAt(layer, commands, from, to) {
    for (let c = 0; c < caches.length; c += 1) {
      if (caches[c].from !== from) continue;
      if (caches[c].to <= to) return caches[c];
      caches.splice(c, 1);
      break;
    }
    if (caches.length >= CACHES || stillFrames[from] < STILL_FRAMES) return null;
    let end = from;
    while (end < to && stillFrames[end] >= STILL_FRAMES) end += 1;
    if (end - from < CACHED_RUN) return null;
    const cache = document.createElement('canvas');
    cache.width = layer.canvas.width;
    cache.height = layer.canvas.height;
    const found = { from, to: end, canvas: cache };
    const drawn = ctx;
    ctx = cache.getContext('2d');
    begin(layer.scale);
    for (let i = from, o = from * STRIDE; i < end; i += 1, o += STRIDE) command(commands, o, layer.scale);
    ctx.restore();
    ctx = drawn;
    caches.push(found);
    return found;
  }

  let font = '';  // the font and language set on the context being drawn
  let tag = '';

  // Clipped to the screen, in device pixels times k; ctx.restore() ends it.
  function begin(k) {
    ctx.save();
    ctx.setTransform(k, 0, 0, k, 0, 0);
    ctx.beginPath();
    ctx.rect(screenBox.left, screenBox.top, screenBox.width, screenBox.height);
    ctx.clip();
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    font = '';
    tag = '';
  }

  // One command at offset o, in device pixels times k.
  function command(commands, o, k) {
    const kind = commands[o];
    ctx.setTransform(k * commands[o + 2], k * commands[o + 3], k * commands[o + 4], k * commands[o + 5],
                     k * commands[o + 6], k * commands[o + 7]);
    ctx.globalAlpha = commands[o + 8];
    const w = commands[o + 9];
    const h = commands[o + 10];
    if (kind === DRAW_IMAGE) {
      const image = images.get(commands[o + 1]);
      if (image && image.ready) ctx.drawImage(image.img, 0, 0, w, h);
      else if (image && image.missing) drawPlaceholder(w, h);
    } else if (kind === DRAW_RECT) {
      ctx.fillStyle = colour(commands[o + 11], commands[o + 12], commands[o + 13]);
      ctx.fillRect(0, 0, w, h);
    } else if (kind === DRAW_TEXT) {
      const text = texts.get(commands[o + 1]);
      if (!text) return;
      if (text.font !== font) ctx.font = font = text.font;
      if (text.tag !== tag) ctx.lang = tag = text.tag;
      ctx.fillStyle = colour(commands[o + 11], commands[o + 12], commands[o + 13]);
      ctx.fillText(text.text, 0, (h - text.ascent - text.descent) / 2 + text.ascent);
    }
  }

  const box = { left: 0, top: 0, width: 0, height: 0 };   // paint's, kept from drawing to drawing
  const changedArea = { left: 0, top: 0, width: 0, height: 0 };  // draw's, kept alike

  // Draws commands [from, to) on a layer: all of it anew, or only inside `area` (device pixels).
  function paint(layer, commands, from, to, area) {
    ctx = layer.ctx;
    const k = layer.scale;  // the layer's pixels a device pixel
    if (area) {
      // Out to whole pixels of the layer.
      box.left = Math.floor(area.left * k) / k;
      box.top = Math.floor(area.top * k) / k;
      box.width = Math.ceil((area.left + area.width) * k) / k - box.left;
      box.height = Math.ceil((area.top + area.height) * k) / k - box.top;
    } else {
      box.left = 0;
      box.top = 0;
      box.width = layer.canvas.width / k;
      box.height = layer.canvas.height / k;
    }
    ctx.save();
    ctx.setTransform(k, 0, 0, k, 0, 0);
    if (area) {
      ctx.beginPath();
      ctx.rect(box.left, box.top, box.width, box.height);
      ctx.clip();
    }
    if (layer.opaque) {
      ctx.fillStyle = '#000';
      ctx.fillRect(box.left, box.top, box.width, box.height);  // the bars, and the screen's ground
    } else {
      ctx.clearRect(box.left, box.top, box.width, box.height);
    }
    begin(k);
    for (let i = from; i < to; i += 1) {
      const cache = layer === layers[1] ? cacheAt(layer, commands, i, to) : null;
      if (cache) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.drawImage(cache.canvas, 0, 0);
        counts.cached += 1;
        i = cache.to - 1;
      } else {
        command(commands, i * STRIDE, k);
      }
    }
    ctx.restore();
    ctx.restore();
  }

  function lineHeight(size, lang) {
    const language = fontLanguage(lang, '');
    const m = fontMetrics(fontOf(size, language, '', false), language.tag);
    return m.ascent + m.descent || size;
  }

  function drawPlaceholder(w, h) {
    ctx.fillStyle = 'rgba(255,0,255,0.35)';
    ctx.fillRect(0, 0, w, h);
    ctx.strokeStyle = 'rgba(255,0,255,0.9)';
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.moveTo(0, 0);
    ctx.lineTo(w, h);
    ctx.moveTo(w, 0);
    ctx.lineTo(0, h);
    ctx.stroke();
  }

  return {
    scriptTag,
    // The content scale of the game's first image (0 before any): what the page fetches ahead.
    firstContentScale() { return firstContentScale; },
    // The game's screen inside the canvas, in device pixels.
    screenBox() { return { ...screenBox }; },
    // Images the site lists that did not load.
    failedImages() { return failedImages; },
    // What the page drew so far (see `counts`).
    counts() {
      return { ...counts, area: areaDrawn ? { ...changedArea } : null, pixels: [...counts.pixels],
               layers: layersOf && [...layersOf] };
    },
    // Resolves once every image asked for so far has loaded (or failed).
    settled() { return new Promise((resolve) => { settleWaiters.push(resolve); settleCheck(); }); },
    calls: {
      canvasSize(width, height, left, top, screenWidth, screenHeight, movingScale) {
        layers[1].scale = movingScale;
        forgetCaches();
        for (const layer of layers) {
          const w = Math.ceil(width * layer.scale);
          const h = Math.ceil(height * layer.scale);
          if (layer.canvas.width !== w) layer.canvas.width = w;
          if (layer.canvas.height !== h) layer.canvas.height = h;
          layer.canvas.style.width = canvas.style.width;
          layer.canvas.style.height = canvas.style.height;
        }
        Object.assign(screenBox, { left, top, width: screenWidth, height: screenHeight });
      },
      image(path, contentScale) {
        firstContentScale = firstContentScale || contentScale;
        const handle = nextImage++;
        const sharp = path.replace(/\.png$/, '@2x.png');
        const source = contentScale === 2 && has(sharp) ? sharp : has(path) ? path : null;
        const entry = { img: null, ready: false, missing: source === null };
        images.set(handle, entry);
        if (source) {
          const img = new Image();
          pendingImages += 1;
          img.onload = () => { entry.ready = true; pendingImages -= 1; arrived(); };
          img.onerror = () => { entry.missing = true; failedImages += 1; pendingImages -= 1; arrived(); };
          imageSource(source, (url) => { img.src = url; });
          entry.img = img;
        }
        return handle;
      },
      forgetImages() {
        images.clear();
        forgetCaches();
      },
      text(handle, text, size, lang, family, bold) {
        const language = fontLanguage(lang, text);
        const font = fontOf(size, language, family, bold);
        texts.set(handle, Object.assign({ text, font, tag: language.tag }, fontMetrics(font, language.tag)));
      },
      forgetText(handle) { texts.delete(handle); },
      // The frame's commands on the three layers (see Browser.h): the lower one over black, the
      // others over nothing; a layer not drawn anew keeps its pixels.
      draw(commands, count, movingFrom, movingTo, whole, left, top, width, height) {
        counts.draws += 1;
        noteStill(commands, count);
        areaDrawn = whole === 0;
        if (areaDrawn) {
          changedArea.left = left;
          changedArea.top = top;
          changedArea.width = width;
          changedArea.height = height;
        }
        if (whole & LAYER_LOWER) {
          paint(layers[0], commands, 0, movingFrom, null);
          counts.pixels[0] += canvas.width * canvas.height;
        }
        if (whole & LAYER_MOVING) {
          paint(layers[1], commands, movingFrom, movingTo, null);
          counts.pixels[1] += canvas.width * canvas.height;
        } else if (areaDrawn) {
          paint(layers[1], commands, movingFrom, movingTo, changedArea);
          counts.pixels[1] += width * height;
        }
        if (whole & LAYER_UPPER) {
          paint(layers[2], commands, movingTo, count, null);
          counts.pixels[2] += canvas.width * canvas.height;
        }
        layersOf = layersOf || [0, 0, 0];
        layersOf[0] = movingFrom;
        layersOf[1] = movingTo;
        layersOf[2] = count;
      },
      measure(text, size, lang, family, bold) {
        const language = fontLanguage(lang, text);
        measurer.font = fontOf(size, language, family, bold);
        measurer.lang = language.tag;
        return measurer.measureText(text).width;
      },
      lineHeight,
      // The drawn glyphs of a text in its box as draw() places them (the baseline where the font's box
      // is centred in the line): the anchors that centre them, their width and height; the whole box
      // when the browser does not tell.
      ink(text, size, lang, family, bold) {
        const language = fontLanguage(lang, text);
        const font = fontOf(size, language, family, bold);
        const box = fontMetrics(font, language.tag);
        measurer.font = font;
        measurer.lang = language.tag;
        const m = measurer.measureText(text);
        const w = m.width;
        const h = lineHeight(size, lang);
        if (!(w > 0) || !(h > 0) || m.actualBoundingBoxAscent === undefined) return [0.5, 0.5, w, h];
        const baseline = (h - box.ascent - box.descent) / 2 + box.ascent;
        const left = -m.actualBoundingBoxLeft;
        const right = m.actualBoundingBoxRight;
        const top = baseline - m.actualBoundingBoxAscent;
        const bottom = baseline + m.actualBoundingBoxDescent;
        return [(left + right) / 2 / w, (top + bottom) / 2 / h, right - left, bottom - top];
      },
    },
  };
};
