// The calls of PageCalls.h, each handed to the page (startup.js holds it as Module.page).
mergeInto(LibraryManager.library, {
  zk_window_attach: function (window) { Module.page.attach(window); },
  zk_window_present: function (rgba, width, height) { Module.page.present(rgba, width, height); },
  zk_window_want_present: function () { Module.page.wantPresent(); },
  zk_window_popup: function (rgba, left, top, width, height) { Module.page.popup(rgba, left, top, width, height); },
  zk_window_active: function () { return Module.page.active() ? 1 : 0; },
  zk_screen_width: function () { return window.innerWidth | 0; },
  zk_screen_height: function () { return window.innerHeight | 0; },
  zk_session_ended: function () { Module.page.sessionEnded(); },

  zk_text_width: function (font, text) { return Module.page.textWidth(UTF8ToString(font), UTF8ToString(text)); },
  zk_text_coverage: function (font, text, boxWidth, boxHeight, clipLeft, clipTop, clipWidth, clipHeight, out) {
    Module.page.textCoverage(UTF8ToString(font), UTF8ToString(text), boxWidth, boxHeight, clipLeft, clipTop,
                             clipWidth, clipHeight, out);
  },

  zk_sound_play: function (name) { return Module.page.playSound(UTF8ToString(name)) ? 1 : 0; },

  zk_packed_size: function (name) {
    var bytes = Module.page.packedFile(UTF8ToString(name));
    return bytes ? bytes.length : -1;
  },
  zk_packed_copy: function (name, to) {
    var bytes = Module.page.packedFile(UTF8ToString(name));
    if (bytes) HEAPU8.set(bytes, to);
  },

  zk_store_read: function (key, found) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      HEAP32[found >> 2] = -1;
      return 0;
    }
    HEAP32[found >> 2] = text === null ? 0 : 1;
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  zk_store_write: function (key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  zk_store_usable: function () {
    try {
      return window.localStorage ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  zk_local_time: function (seconds, fields) {
    var date = new Date(seconds * 1000);
    var year = date.getFullYear();
    var winter = new Date(year, 0, 1).getTimezoneOffset(), summer = new Date(year, 6, 1).getTimezoneOffset();
    var dayOfYear = (Date.UTC(year, date.getMonth(), date.getDate()) - Date.UTC(year, 0, 1)) / 864e5;
    var values = [date.getSeconds(), date.getMinutes(), date.getHours(), date.getDate(), date.getMonth(), year - 1900,
                  date.getDay(), dayOfYear, winter !== summer && date.getTimezoneOffset() === Math.min(winter, summer) ? 1 : 0];
    for (var i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
  },

  zk_dialog_make: function (dialog) { return Module.page.dialogs.make(dialog); },
  zk_dialog_caption: function (id, caption) { Module.page.dialogs.get(id).caption(UTF8ToString(caption)); },
  zk_dialog_client_size: function (id, width, height) { Module.page.dialogs.get(id).clientSize(width, height); },
  zk_dialog_add: function (id, kind, caption, left, top, width, height, parent) {
    Module.page.dialogs.get(id).add(kind, UTF8ToString(caption), left, top, width, height, parent);
  },
  zk_dialog_set_text: function (id, control, text) { Module.page.dialogs.get(id).setText(control, UTF8ToString(text)); },
  zk_dialog_text: function (id, control) {
    var text = Module.page.dialogs.get(id).text(control);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  zk_dialog_selected_text: function (id, control) {
    var text = Module.page.dialogs.get(id).selectedText(control);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  zk_dialog_text_length: function (id, control) { return Module.page.dialogs.get(id).text(control).length; },
  zk_dialog_select: function (id, control, start, end) { Module.page.dialogs.get(id).select(control, start, end); },
  zk_dialog_selection: function (id, control, which) { return Module.page.dialogs.get(id).selection(control)[which]; },
  zk_dialog_access_key: function (id, label, target) { Module.page.dialogs.get(id).accessKey(label, target); },
  zk_dialog_default_look: function (id, button, isDefault) { Module.page.dialogs.get(id).defaultLook(button, !!isDefault); },
  zk_dialog_focus_order: function (id, controls, count) {
    var order = [];
    for (var i = 0; i < count; ++i) order.push(HEAP32[(controls >> 2) + i]);
    Module.page.dialogs.get(id).focusOrder(order);
  },
  zk_dialog_focus: function (id, control) { Module.page.dialogs.get(id).focus(control); },
  zk_dialog_has_focus: function (id, control) { return Module.page.dialogs.get(id).hasFocus(control) ? 1 : 0; },
  zk_dialog_show: function (id, left, top, first) { Module.page.dialogs.get(id).show(left, top, first); },
  zk_dialog_end: function (id) { Module.page.dialogs.get(id).end(); },
  zk_dialog_destroy: function (id) { Module.page.dialogs.destroy(id); },
});
