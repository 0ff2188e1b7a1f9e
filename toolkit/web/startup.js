// The page around the game's program: the canvas showing the window at a whole factor of its
// pixels, the pointer and keys handed to the program, the letters, the sounds and the dialogs.
// The program's calls come through page.js; its events go back through its exports.
(function () {
  'use strict';
  var page = {};
  Module.page = page;

  // What index.html began fetching: the program's code, compiled; its pictures, sounds and faces
  // in one file, held by name; the faces of the caption and the menu, ready before the program
  // paints anything (the dialogs' comes later).
  var arriving = Module.arriving;
  Module.instantiateWasm = function (imports, receive) {
    arriving.code.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(function (e) { abort(e); });
    return {};
  };
  var packed = {};
  var unpacked = arriving.files.then(function (files) { packed = files; });
  page.packedFile = function (name) { return packed[name]; };
  function awaited(name, promise) {
    addRunDependency(name);
    promise.catch(function (e) { console.error(e); }).then(function () { removeRunDependency(name); });
  }
  // main ends by returning to the page (its objects kept for the events, App.cpp); the runtime
  // would throw to leave it, and nothing is left to leave.
  Module.quit = function () {};
  Module.preRun = (Module.preRun || []).concat([function () {
    awaited('packed', unpacked);
    awaited('faces', arriving.faces);
  }]);

  var windowElement = document.getElementById('window');
  var canvas = document.getElementById('screen');
  var layer = document.getElementById('layer');
  var context2d = canvas.getContext('2d', { alpha: false });
  var image = null;
  var win = 0;
  var presentDue = false, frameAsked = false;
  var shown = false;
  var focused = document.hasFocus();

  // Whole device pixels for each of the window's: the largest factor the screen's density has.
  function scale() {
    var ratio = window.devicePixelRatio || 1;
    return Math.max(1, Math.floor(ratio + 1e-6)) / ratio;
  }
  // Centred on the page at a whole device pixel, or the picture would be smeared.
  function fit() {
    var s = scale(), ratio = window.devicePixelRatio || 1;
    windowElement.style.width = canvas.width * s + 'px';
    windowElement.style.height = canvas.height * s + 'px';
    var spareX = Math.max(0, Math.floor((window.innerWidth * ratio - canvas.width * s * ratio) / 2));
    var spareY = Math.max(0, Math.floor((window.innerHeight * ratio - canvas.height * s * ratio) / 2));
    windowElement.style.left = spareX / ratio + 'px';
    windowElement.style.top = spareY / ratio + 'px';
    layer.style.width = canvas.width + 'px';
    layer.style.height = canvas.height + 'px';
    layer.style.transform = 'scale(' + s + ')';
  }
  function watchDensity() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () { fit(); watchDensity(); }, { once: true });
  }
  watchDensity();
  window.addEventListener('resize', fit);

  page.attach = function (window_) {
    win = window_;
    listen();
  };
  // A present made at once since the frame was asked for (the first frame's) has shown it
  // already: the frame then has no work to do before the browser paints it.
  page.wantPresent = function () {
    presentDue = true;
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(function () {
      frameAsked = false;
      if (presentDue && win) _web_present(win);
    });
  };
  page.present = function (rgba, width, height) {
    presentDue = false;
    if (canvas.width !== width || canvas.height !== height || !image) {
      canvas.width = width;
      canvas.height = height;
      image = context2d.createImageData(width, height);
      fit();
    }
    image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    context2d.putImageData(image, 0, 0);
    if (!shown) afterFirstFrame(decodeSounds);
    shown = true;
    windowElement.hidden = false;
  };
  // Making the audio context takes the page's thread for a while, and other threads as well: not
  // before the window is on the screen (the page's first contentful paint), or its first frame
  // waits; a browser that does not report paints makes it after the next frame.
  function afterFirstFrame(call) {
    var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (!types || types.indexOf('paint') < 0) {
      requestAnimationFrame(function () { setTimeout(call, 0); });
      return;
    }
    new PerformanceObserver(function (list, observer) {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      call();
    }).observe({ type: 'paint', buffered: true });
  }
  // An open menu's popup that reaches past the window: the whole popup on a canvas of its own
  // among the window's page elements, at the window's scale, taking the pointer as the window does.
  var popup = document.createElement('canvas');
  popup.className = 'popup';
  popup.hidden = true;
  layer.appendChild(popup);
  var popupContext = popup.getContext('2d', { alpha: false });
  page.popup = function (rgba, left, top, width, height) {
    if (!width) {
      popup.hidden = true;
      return;
    }
    if (popup.width !== width || popup.height !== height) {
      popup.width = width;
      popup.height = height;
    }
    popup.style.left = left + 'px';
    popup.style.top = top + 'px';
    var pixels = new ImageData(width, height);
    pixels.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    popupContext.putImageData(pixels, 0, 0);
    popup.hidden = false;
  };
  page.active = function () { return focused; };
  page.sessionEnded = function () {
    document.getElementById('ended').hidden = false;
    windowElement.hidden = true;
  };
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  // Letters: measured and drawn on a canvas of their own, handed back as coverage.
  var letters = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  function ascentDescent(font) {
    letters.font = font;
    var m = letters.measureText('Ag');
    return [Math.ceil(m.fontBoundingBoxAscent), Math.ceil(m.fontBoundingBoxDescent)];
  }
  // The longest start of the text that fits with "...": widths grow with the letters, so halving
  // finds it in a few measures rather than one a letter.
  function elided(text, width) {
    if (letters.measureText(text).width <= width) return text;
    var chars = Array.from(text);
    var fits = function (n) { return letters.measureText(chars.slice(0, n).join('') + '...').width <= width; };
    var low = 0, high = chars.length - 1;   // the start of `low` letters fits, or none does
    while (low < high) {
      var middle = Math.ceil((low + high) / 2);
      if (fits(middle)) low = middle;
      else high = middle - 1;
    }
    return chars.slice(0, low).join('') + '...';
  }
  // A page's first letters pay for the canvas and the faces' first use, and its first question
  // of the window's size for the page's first layout: done while the program's files are still
  // on the way, the first frame does not wait for them.
  arriving.faces.then(function () {
    ['700 11px "DejaVu Sans"', '400 12px "DejaVu Sans"'].forEach(function (font) {
      ascentDescent(font);
      letters.fillText('Игра', 0, 10);
    });
    letters.getImageData(0, 0, 1, 1);
    void window.innerWidth;
  });
  page.textWidth = function (font, text) {
    letters.font = font;
    return Math.round(letters.measureText(text).width);
  };
  page.textCoverage = function (font, text, boxWidth, boxHeight, clipLeft, clipTop, clipWidth, clipHeight, out) {
    if (clipWidth <= 0 || clipHeight <= 0) return;
    var metrics = ascentDescent(font);
    var shown = elided(text, boxWidth);
    // The canvas only grows: one that changes its size is made anew, which costs a text more than
    // drawing it.
    var canvas_ = letters.canvas;
    if (canvas_.width < clipWidth || canvas_.height < clipHeight) {
      canvas_.width = Math.max(canvas_.width, clipWidth);
      canvas_.height = Math.max(canvas_.height, clipHeight);
    }
    letters.clearRect(0, 0, clipWidth, clipHeight);
    letters.font = font;
    letters.textBaseline = 'alphabetic';
    letters.fillStyle = '#000';
    var top = Math.trunc((boxHeight - metrics[0] - metrics[1]) / 2);
    letters.fillText(shown, -clipLeft, top + metrics[0] - clipTop);
    var pixels = letters.getImageData(0, 0, clipWidth, clipHeight).data;
    for (var i = 0, n = clipWidth * clipHeight; i < n; ++i) HEAPU8[out + i] = pixels[4 * i + 3];
  };

  // Sounds: decoded once from the packed file; the page may start them only after a gesture.
  var audio = null;
  var sounds = {};
  function audioContext() {
    if (!audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (Context) audio = new Context();
    }
    return audio;
  }
  var decoding = false;
  function decodeSounds() {
    var a = audioContext();
    if (!a || decoding) return;
    decoding = true;
    ['ding.wav', 'explode.wav'].forEach(function (name) {
      var bytes = packed[name];
      if (!bytes) return;
      a.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
        .then(function (buffer) { sounds[name] = buffer; }, function () {});
    });
  }
  // A press before the paint was reported (a page opened in the background) decodes them itself.
  function gesture() {
    decodeSounds();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  page.playSound = function (name) {
    var buffer = sounds[name];
    if (!audio || !buffer) return false;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start();
    return true;
  };

  // The pointer and keys, in the window's pixels.
  function at(e) {
    var r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * canvas.width / r.width),
            Math.floor((e.clientY - r.top) * canvas.height / r.height)];
  }
  function mods(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }
  var held = 0;   // buttons that went down on the canvas
  function pointer(kind, e) {
    var p = at(e);
    _web_pointer(win, kind, e.button, e.buttons, mods(e), p[0], p[1]);
  }
  function copied(text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  }
  function withText(a, b, call) {
    var pa = copied(a), pb = copied(b);
    try {
      return call(pa, pb);
    } finally {
      _free(pa);
      _free(pb);
    }
  }
  function key(down, e) {
    if (page.dialogs.open()) return;
    var typed = e.key && Array.from(e.key).length === 1 ? e.key : '';
    var taken = withText(e.code, typed, function (code, text) {
      return _web_key(win, down ? 1 : 0, code, text, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0, e.altKey ? 1 : 0,
                      e.repeat ? 1 : 0);
    });
    // A call that went on to show a dialog returns before it has answered; the key must not
    // then press the dialog's button as well.
    if (taken !== 0 || page.dialogs.open()) e.preventDefault();
  }
  function listen() {
    [canvas, popup].forEach(function (surface) {
      surface.addEventListener('mousedown', function (e) {
        gesture();
        e.preventDefault();
        held |= 1 << e.button;
        pointer(0, e);
      });
      surface.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      surface.addEventListener('auxclick', function (e) { e.preventDefault(); });
    });
    window.addEventListener('mousemove', function (e) {
      var p = at(e);
      var outside = p[0] < 0 || p[1] < 0 || p[0] >= canvas.width || p[1] >= canvas.height;
      if (!held && outside && e.target !== popup) return;
      pointer(1, e);
    });
    window.addEventListener('mouseup', function (e) {
      if (!(held & (1 << e.button))) return;
      held &= ~(1 << e.button);
      pointer(2, e);
    });
    window.addEventListener('keydown', function (e) { gesture(); key(true, e); });
    window.addEventListener('keyup', function (e) { key(false, e); });
    window.addEventListener('focus', function () { focused = true; _web_focus(win, 1); });
    window.addEventListener('blur', function () { focused = false; _web_focus(win, 0); });
    window.addEventListener('pagehide', function () { _web_page_hidden(win); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });
  }

  // Dialogs: page elements over the window; keys and clicks go to the program.
  page.dialogs = (function () {
    var list = {};
    var next = 1;
    var openCount = 0;
    var blocker = document.getElementById('blocker');

    function Dialog(ptr) {
      this.ptr = ptr;
      this.el = document.createElement('div');
      this.el.className = 'dialog';
      this.el.hidden = true;
      this.bar = document.createElement('div');
      this.bar.className = 'caption';
      this.title = document.createElement('span');
      this.close = document.createElement('button');
      this.close.className = 'close';
      this.close.tabIndex = -1;
      this.close.setAttribute('aria-label', 'Закрыть');
      this.bar.append(this.title, this.close);
      this.client = document.createElement('div');
      this.client.className = 'client';
      this.el.append(this.bar, this.client);
      this.controls = [];
      this.order = [];
      this.keys = [];   // [letter, control to focus or press]
      this.ended = false;
      this.resolve = null;
      var self = this;
      this.close.addEventListener('click', function () { self.send(3, 0); });
      this.el.addEventListener('keydown', function (e) { self.key(e); });
      layer.appendChild(this.el);
    }
    Dialog.prototype.send = function (kind, control) { _web_dialog_event(this.ptr, kind, control); };
    Dialog.prototype.caption = function (text) { this.title.textContent = text; };
    Dialog.prototype.clientSize = function (width, height) {
      this.client.style.width = width + 'px';
      this.client.style.height = height + 'px';
    };
    function marked(el, caption, mark) {
      el.textContent = '';
      var text = caption.replace(/\r\n/g, '\n');
      if (!mark) {
        el.textContent = text;
        return '';
      }
      var letter = '';
      for (var i = 0; i < text.length; ++i) {
        if (text[i] === '&' && i + 1 < text.length) {
          ++i;
          if (text[i] !== '&' && !letter) {
            letter = text[i].toLowerCase();
            var u = document.createElement('u');
            u.textContent = text[i];
            el.appendChild(u);
            continue;
          }
        }
        el.appendChild(document.createTextNode(text[i]));
      }
      return letter;
    }
    Dialog.prototype.add = function (kind, caption, left, top, width, height, parent) {
      var el;
      var index = this.controls.length;
      var self = this;
      if (kind === 1) {
        el = document.createElement('input');
        el.type = 'text';
        el.className = 'text';
        el.spellcheck = false;
        el.autocomplete = 'off';
      } else if (kind === 2) {
        el = document.createElement('button');
        el.className = 'button';
        var letter = marked(el, caption, true);
        if (letter) this.keys.push([letter, index, true]);
        el.addEventListener('click', function () { self.send(0, index); });
      } else if (kind === 3) {
        el = document.createElement('div');
        el.className = 'frame';
        var legend = document.createElement('span');
        legend.className = 'legend';
        legend.textContent = caption;
        el.appendChild(legend);
      } else {
        el = document.createElement('div');
        el.className = 'label';
        el.textContent = caption.replace(/\r\n/g, '\n');
      }
      el.tabIndex = -1;
      el.style.left = left + 'px';
      el.style.top = top + 'px';
      el.style.width = width + 'px';
      el.style.height = height + 'px';
      var into = parent >= 0 && this.controls[parent] ? this.controls[parent].el : this.client;
      into.appendChild(el);
      this.controls.push({ el: el, kind: kind, caption: caption, mark: false });
    };
    Dialog.prototype.setText = function (control, text) {
      var c = this.controls[control];
      if (c.kind === 1) {
        c.el.value = text;
        return;
      }
      c.caption = text;
      if (c.kind === 0) marked(c.el, text, c.mark);
      else c.el.textContent = text;
    };
    Dialog.prototype.text = function (control) {
      var c = this.controls[control];
      return c.kind === 1 ? c.el.value : c.caption;
    };
    Dialog.prototype.selectedText = function (control) {
      var c = this.controls[control];
      if (c.kind !== 1) return '';
      return c.el.value.substring(c.el.selectionStart, c.el.selectionEnd);
    };
    Dialog.prototype.select = function (control, start, end) {
      var c = this.controls[control];
      if (c.kind === 1) c.el.setSelectionRange(start, end);
    };
    Dialog.prototype.selection = function (control) {
      var c = this.controls[control];
      return c.kind === 1 ? [c.el.selectionStart, c.el.selectionEnd] : [0, 0];
    };
    Dialog.prototype.accessKey = function (label, target) {
      var c = this.controls[label];
      this.keys = this.keys.filter(function (k) { return k[1] !== target || k[2]; });
      c.mark = target >= 0;
      var letter = marked(c.el, c.caption, c.mark);
      if (letter && target >= 0) this.keys.push([letter, target, false]);
    };
    Dialog.prototype.defaultLook = function (button, isDefault) {
      this.controls[button].el.classList.toggle('default', isDefault);
    };
    Dialog.prototype.focusOrder = function (order) { this.order = order.slice(); };
    Dialog.prototype.focus = function (control) {
      var c = this.controls[control];
      if (c) c.el.focus();
    };
    Dialog.prototype.hasFocus = function (control) {
      var c = this.controls[control];
      return !!c && document.activeElement === c.el;
    };
    Dialog.prototype.focused = function () {
      for (var i = 0; i < this.controls.length; ++i)
        if (document.activeElement === this.controls[i].el) return i;
      return -1;
    };
    Dialog.prototype.key = function (e) {
      var focused_ = this.focused();
      if (e.key === 'Tab') {
        e.preventDefault();
        if (!this.order.length) return;
        var at = this.order.indexOf(focused_);
        var step = e.shiftKey ? -1 : 1;
        var to = at < 0 ? 0 : (at + step + this.order.length) % this.order.length;
        this.focus(this.order[to]);
        return;
      }
      if (e.key === 'Enter') {
        e.preventDefault();
        if (focused_ >= 0 && this.controls[focused_].kind === 2) this.send(0, focused_);
        else this.send(1, 0);
        return;
      }
      if (e.key === 'Escape') {
        e.preventDefault();
        this.send(2, 0);
        return;
      }
      if (e.altKey && !e.ctrlKey) {
        var typed = (e.key || '').toLowerCase();
        var place = Module.page.letterAt(e.code);
        for (var i = 0; i < this.keys.length; ++i) {
          var k = this.keys[i];
          if (k[0] !== typed && k[0] !== place) continue;
          e.preventDefault();
          if (k[2]) this.send(0, k[1]);
          else this.focus(k[1]);
          return;
        }
      }
    };
    Dialog.prototype.show = function (left, top, first) {
      this.el.style.left = left + 'px';
      this.el.style.top = top + 'px';
      this.el.hidden = false;
      ++openCount;
      blocker.hidden = false;
      if (first >= 0) this.focus(first);
      else this.el.focus();
    };
    Dialog.prototype.end = function () {
      if (this.ended) return;
      this.ended = true;
      this.el.hidden = true;
      if (--openCount <= 0) {
        openCount = 0;
        blocker.hidden = true;
      }
      if (this.resolve) this.resolve(1);
    };
    Dialog.prototype.wait = function () {
      var self = this;
      if (this.ended) return Promise.resolve(1);
      return new Promise(function (resolve) { self.resolve = resolve; });
    };

    return {
      make: function (ptr) {
        var id = next++;
        list[id] = new Dialog(ptr);
        return id;
      },
      get: function (id) { return list[id]; },
      destroy: function (id) {
        var d = list[id];
        if (!d) return;
        d.el.remove();
        delete list[id];
      },
      open: function () { return openCount > 0; },
    };
  })();

  // The letter of the Russian layout at a key's place, for access keys whatever layout is on.
  var cyrillic = {
    KeyQ: 'й', KeyW: 'ц', KeyE: 'у', KeyR: 'к', KeyT: 'е', KeyY: 'н', KeyU: 'г', KeyI: 'ш', KeyO: 'щ', KeyP: 'з',
    BracketLeft: 'х', BracketRight: 'ъ', KeyA: 'ф', KeyS: 'ы', KeyD: 'в', KeyF: 'а', KeyG: 'п', KeyH: 'р',
    KeyJ: 'о', KeyK: 'л', KeyL: 'д', Semicolon: 'ж', Quote: 'э', KeyZ: 'я', KeyX: 'ч', KeyC: 'с', KeyV: 'м',
    KeyB: 'и', KeyN: 'т', KeyM: 'ь', Comma: 'б', Period: 'ю', Backquote: 'ё',
  };
  page.letterAt = function (code) { return cyrillic[code] || ''; };
})();
