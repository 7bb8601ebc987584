// The page's drawing: the canvas, its images and texts in the browser's fonts, and the display list
// the game sends each frame. Depends on the browser only; page.js makes one with the site's file list.
'use strict';

// `SuzuDraw(canvas, has)` gives the calls the game makes to draw (the drawing part of SuzuPage),
// the script tag of a text (for the page's own panels) and the test hook's image counts.
window.SuzuDraw = function (canvas, has) {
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

  const ctx = canvas.getContext('2d', { alpha: false });
  const measurer = document.createElement('canvas').getContext('2d');
  const screenBox = { left: 0, top: 0, width: 0, height: 0 };
  const images = new Map();   // handle -> { img, ready, missing }
  const texts = new Map();    // handle -> { text, font, tag, ascent, descent }
  const colours = new Map();  // packed rgb -> CSS colour
  let nextImage = 1;
  let pendingImages = 0;
  let settleWaiters = [];
  let failedImages = 0;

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
    // Images the site lists that did not load.
    failedImages() { return failedImages; },
    // Resolves once every image asked for so far has loaded (or failed).
    settled() { return new Promise((resolve) => { settleWaiters.push(resolve); settleCheck(); }); },
    calls: {
      canvasSize(width, height, left, top, screenWidth, screenHeight) {
        if (canvas.width !== width) canvas.width = width;
        if (canvas.height !== height) canvas.height = height;
        Object.assign(screenBox, { left, top, width: screenWidth, height: screenHeight });
      },
      image(path, contentScale) {
        const handle = nextImage++;
        const sharp = path.replace(/\.png$/, '@2x.png');
        const source = contentScale === 2 && has(sharp) ? sharp : has(path) ? path : null;
        const entry = { img: null, ready: false, missing: source === null };
        images.set(handle, entry);
        if (source) {
          const img = new Image();
          pendingImages += 1;
          img.onload = () => { entry.ready = true; pendingImages -= 1; settleCheck(); };
          img.onerror = () => { entry.missing = true; failedImages += 1; pendingImages -= 1; settleCheck(); };
          img.src = source;
          entry.img = img;
        }
        return handle;
      },
      forgetImages() { images.clear(); },
      text(handle, text, size, lang, family, bold) {
        const language = fontLanguage(lang, text);
        const font = fontOf(size, language, family, bold);
        texts.set(handle, Object.assign({ text, font, tag: language.tag }, fontMetrics(font, language.tag)));
      },
      forgetText(handle) { texts.delete(handle); },
      draw(commands, count) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, canvas.width, canvas.height);  // the bars, and the screen's ground
        ctx.save();
        ctx.beginPath();
        ctx.rect(screenBox.left, screenBox.top, screenBox.width, screenBox.height);
        ctx.clip();
        ctx.imageSmoothingEnabled = true;
        ctx.imageSmoothingQuality = 'high';
        ctx.textAlign = 'left';
        ctx.textBaseline = 'alphabetic';
        let font = '';
        let tag = '';
        for (let i = 0, o = 0; i < count; i += 1, o += 14) {
          const kind = commands[o];
          ctx.setTransform(commands[o + 2], commands[o + 3], commands[o + 4], commands[o + 5], commands[o + 6],
                           commands[o + 7]);
          ctx.globalAlpha = commands[o + 8];
          const w = commands[o + 9];
          const h = commands[o + 10];
          if (kind === 1) {
            const image = images.get(commands[o + 1]);
            if (image && image.ready) ctx.drawImage(image.img, 0, 0, w, h);
            else if (image && image.missing) drawPlaceholder(w, h);
          } else if (kind === 2) {
            ctx.fillStyle = colour(commands[o + 11], commands[o + 12], commands[o + 13]);
            ctx.fillRect(0, 0, w, h);
          } else if (kind === 3) {
            const text = texts.get(commands[o + 1]);
            if (!text) continue;
            if (text.font !== font) ctx.font = font = text.font;
            if (text.tag !== tag) ctx.lang = tag = text.tag;
            ctx.fillStyle = colour(commands[o + 11], commands[o + 12], commands[o + 13]);
            ctx.fillText(text.text, 0, (h - text.ascent - text.descent) / 2 + text.ascent);
          }
        }
        ctx.restore();
      },
      measure(text, size, lang, family, bold) {
        const language = fontLanguage(lang, text);
        measurer.font = fontOf(size, language, family, bold);
        measurer.lang = language.tag;
        return measurer.measureText(text).width;
      },
      lineHeight(size, lang) {
        const language = fontLanguage(lang, '');
        const m = fontMetrics(fontOf(size, language, '', false), language.tag);
        return m.ascent + m.descent || size;
      },
    },
  };
};
