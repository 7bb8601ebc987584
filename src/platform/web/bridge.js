// The module's imports (Browser.h): each turns the module's pointers into JS values and hands the
// call to the page's script (site/page.js, the global SuzuPage); the shared numbers are the page's
// SuzuProtocol (protocol.js). Built in with --js-library.
mergeInto(LibraryManager.library, {
  suzuWebCanvasSize: function (width, height, left, top, screenWidth, screenHeight, movingScale) {
    SuzuPage.canvasSize(width, height, left, top, screenWidth, screenHeight, movingScale);
  },
  suzuWebImage: function (path, contentScale) { return SuzuPage.image(UTF8ToString(path), contentScale); },
  suzuWebForgetImages: function () { SuzuPage.forgetImages(); },
  suzuWebText: function (handle, text, size, lang, family, bold) {
    SuzuPage.text(handle, UTF8ToString(text), size, UTF8ToString(lang), UTF8ToString(family), bold !== 0);
  },
  suzuWebForgetText: function (handle) { SuzuPage.forgetText(handle); },
  suzuWebDraw: function (commands, count, movingFrom, movingTo, whole, left, top, width, height) {
    // DRAW_STRIDE doubles a command (protocol.js, from Protocol.h), read in place.
    SuzuPage.draw(HEAPF64.subarray(commands >> 3, (commands >> 3) + count * SuzuProtocol.DRAW_STRIDE), count, movingFrom, movingTo, whole,
                  left, top, width, height);
  },
  suzuWebMeasure: function (text, size, lang, family, bold) {
    return SuzuPage.measure(UTF8ToString(text), size, UTF8ToString(lang), UTF8ToString(family), bold !== 0);
  },
  suzuWebLineHeight: function (size, lang) { return SuzuPage.lineHeight(size, UTF8ToString(lang)); },
  suzuWebInk: function (text, size, lang, family, bold, out) {
    const ink = SuzuPage.ink(UTF8ToString(text), size, UTF8ToString(lang), UTF8ToString(family), bold !== 0);
    for (let i = 0; i < 4; i += 1) HEAPF64[(out >> 3) + i] = ink[i];
  },

  suzuWebPlay: function (path) { return SuzuPage.play(UTF8ToString(path)) ? 1 : 0; },
  suzuWebReadDocument: function (name, lengthOut) {
    const text = SuzuPage.readDocument(UTF8ToString(name));
    if (text === null) return 0;
    const bytes = lengthBytesUTF8(text);
    const buffer = _malloc(bytes + 1);
    stringToUTF8(text, buffer, bytes + 1);
    HEAP32[lengthOut >> 2] = bytes;
    return buffer;
  },
  suzuWebReadDocument__deps: ['malloc'],
  suzuWebWriteDocument: function (name, content, length) {
    return SuzuPage.writeDocument(UTF8ToString(name), UTF8ToString(content, length)) ? 1 : 0;
  },
  suzuWebRemoveDocument: function (name) { SuzuPage.removeDocument(UTF8ToString(name)); },
  suzuWebAlert: function (handle, title, message, buttons, testStore) {
    SuzuPage.alert(handle, UTF8ToString(title), UTF8ToString(message), JSON.parse(UTF8ToString(buttons)),
                   testStore !== 0);
  },
  suzuWebLanguage: function (tag) { SuzuPage.language(UTF8ToString(tag)); },
  suzuWebKeepAssets: function (paths) { SuzuPage.keepAssets(JSON.parse(UTF8ToString(paths))); },
  suzuWebOpenPage: function (address) { SuzuPage.openPage(UTF8ToString(address)); },
  suzuWebClosePage: function () { SuzuPage.closePage(); },
  suzuWebFullScreen: function () { SuzuPage.wantFullScreen(); },

  suzuWebPlatform: function () { return SuzuPage.platform(); },
  suzuWebTestClock: function () { return SuzuPage.testClock(); },
  suzuWebStartLoop: function () { SuzuPage.startLoop(Module); },
  suzuWebObserve: function (event, fields) { SuzuPage.observe(UTF8ToString(event), JSON.parse(UTF8ToString(fields))); },
  suzuWebLog: function (line) { SuzuPage.log(UTF8ToString(line)); },
});
