// The functions the page gives the web backend (bridge.js, over the page's own script page.js):
// canvas, Web Audio, local storage, dialogs, pages and the platform's name. Strings are UTF-8.
// Depends on Protocol.h (the numbers both sides share); the browser provides every function when
// the module is instantiated.
#pragma once

#include "platform/web/Protocol.h"

extern "C" {

// --- Canvas ------------------------------------------------------------------------------------
// Sizes the canvas's backing store to the window in device pixels; the design screen lies in the
// box left, top, width, height (device pixels), and nothing is drawn outside it. The moving layer
// (see suzuWebDraw) has movingScale of its pixels a device pixel (at most 1).
void suzuWebCanvasSize(int pixelWidth, int pixelHeight, double left, double top, double width, double height,
                       double movingScale);
// Starts loading an image ("images/NAME.png"; scale 2 asks for the "@2x" file where there is one)
// and returns its handle for drawing; the image shows once the browser has decoded it.
int suzuWebImage(const char* path, int contentScale);
void suzuWebForgetImages();
// Registers a text to draw: its string, size in points, font language and family, bold.
void suzuWebText(int handle, const char* text, double size, const char* lang, const char* family, int bold);
void suzuWebForgetText(int handle);
// Draws one frame: `count` draw commands of kDrawStride doubles each, on three layers of the canvas's
// size: the commands before movingFrom over black (bars included), then up to movingTo, then the
// rest. `whole` says which are drawn anew (the LAYER_ bits of Protocol.h); with none,
// only the moving layer is, inside the box left, top, width, height of device pixels (where its
// commands changed). Every other layer keeps its pixels.
void suzuWebDraw(const double* commands, int count, int movingFrom, int movingTo, int whole, double left, double top,
                 double width, double height);
double suzuWebMeasure(const char* text, double size, const char* lang, const char* family, int bold);
double suzuWebLineHeight(double size, const char* lang);
// The drawn glyphs of a text: out[0..3] = the anchorX and anchorY that centre them, their width and height.
void suzuWebInk(const char* text, double size, const char* lang, const char* family, int bold, double* out);

// --- Sound, storage, dialogs, pages ------------------------------------------------------------
// Plays an asset once, loading it on first use; false when the site has no such file.
int suzuWebPlay(const char* path);
// The stored text of a document, or null when there is none; the caller frees it with free().
char* suzuWebReadDocument(const char* name, int* length);
int suzuWebWriteDocument(const char* name, const char* content, int length);
void suzuWebRemoveDocument(const char* name);
// Shows a modal panel; a press on button i (1-based) calls suzu_alertAnswered(handle, i).
void suzuWebAlert(int handle, const char* title, const char* message, const char* buttonsJson, int testStore);
// The BCP 47 tag of the game's language: the page's own panels and the document carry it.
void suzuWebLanguage(const char* tag);
// The assets the offline copy keeps besides the page and the images (a JSON list of asset paths):
// the voices of the game's language, in place of those of the last call.
void suzuWebKeepAssets(const char* pathsJson);
void suzuWebOpenPage(const char* address);
void suzuWebClosePage();
void suzuWebFullScreen();

// --- Platform and loop ------------------------------------------------------------------------
// A PLATFORM_ code of Protocol.h: a desktop browser, an iPhone or iPad, Android (or what the
// page's address asks for).
int suzuWebPlatform();
// The wall clock the page's address fixes for a test run (whole seconds), or -1 for the real clocks.
double suzuWebTestClock();
// Starts the animation frames, pointer, resize and lifecycle listeners; they call the suzu_*
// functions of the module.
void suzuWebStartLoop();
// What happened, for the page's event log ("say", "sound", ...), as a JSON object.
void suzuWebObserve(const char* event, const char* fieldsJson);
void suzuWebLog(const char* line);
}
