#pragma once
// Inside the browser backend: what the page's script (page.js) does for it, in plain C types.
// The script calls back through the exports of PageEvents.cpp, with the object it was given.
#include <cstdint>

extern "C" {
// The window: its pixels (RGBA rows) shown on the canvas at the window's own size, a present
// asked for at the next frame, and whether the page has the keyboard.
void zk_window_attach(void* window);
void zk_window_present(const uint8_t* rgba, int width, int height);
void zk_window_want_present();
// The part of an open menu's popup that reaches past the window, shown on the page beside it:
// the whole popup's pixels (RGBA rows) at (left, top) of the window; width 0 takes it away.
void zk_window_popup(const uint8_t* rgba, int left, int top, int width, int height);
int zk_window_active();
int zk_screen_width();
int zk_screen_height();
// The window has been closed: the page says so and offers a new start.
void zk_session_ended();

// One line of text in a CSS font: its width, and its coverage (0..255 a pixel) laid out in a
// box of boxWidth x boxHeight, left-aligned, centred vertically, cut with "..." when too wide,
// for the part of the box from (clipLeft, clipTop) of clipWidth x clipHeight.
int zk_text_width(const char* font, const char* utf8);
void zk_text_coverage(const char* font, const char* utf8, int boxWidth, int boxHeight, int clipLeft, int clipTop,
                      int clipWidth, int clipHeight, uint8_t* coverage);

// A sound of the program's own files by its name, started at once; 0 when it cannot be.
int zk_sound_play(const char* name);

// One of the program's packed files (pictures, sounds) by its name: its size, -1 when the pack
// holds none; and its bytes copied to `to`.
int zk_packed_size(const char* name);
void zk_packed_copy(const char* name, uint8_t* to);

// The page's store: one text under a key. Reading gives a malloc'd copy, or null with `found` 0
// for none and -1 when the page may not read its store.
char* zk_store_read(const char* key, int* found);
int zk_store_write(const char* key, const char* text);
int zk_store_usable();

// The local time at `seconds` after 1970 by the page's clock, into nine fields: seconds,
// minutes, hours, day of the month, month (0-11), years since 1900, day of the week (Sunday 0),
// day of the year (0-365), and 1 in summer time.
void zk_local_time(double seconds, int* fields);

// A modal dialog over the window, made of page elements; `dialog` gets its events.
int zk_dialog_make(void* dialog);
void zk_dialog_caption(int id, const char* caption);
void zk_dialog_client_size(int id, int width, int height);
void zk_dialog_add(int id, int kind, const char* caption, int left, int top, int width, int height, int parent);
void zk_dialog_set_text(int id, int control, const char* text);
char* zk_dialog_text(int id, int control);   // malloc'd
char* zk_dialog_selected_text(int id, int control);
int zk_dialog_text_length(int id, int control);
void zk_dialog_select(int id, int control, int start, int end);
int zk_dialog_selection(int id, int control, int which);   // 0 start, 1 end
void zk_dialog_access_key(int id, int label, int target);
void zk_dialog_default_look(int id, int button, int isDefault);
void zk_dialog_focus_order(int id, const int* controls, int count);
void zk_dialog_focus(int id, int control);
int zk_dialog_has_focus(int id, int control);
void zk_dialog_show(int id, int left, int top, int first);
void zk_dialog_end(int id);
void zk_dialog_destroy(int id);
}

namespace tk::page {
// Waits for zk_dialog_end without holding up the page: timers and the dialog's own events run
// meanwhile. 0 when the page is going away.
int WaitForDialogEnd(int id);
}
