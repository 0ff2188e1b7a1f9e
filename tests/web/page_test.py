"""The page in headless Chromium: its first frames against the Linux build's, a game lost by the
mouse and one won on a known board, the keyboard, marks, the store and the caption.

    page_test.py SITE LINUX_FRAMES ART PRINT_DEAL [unittest arguments]

LINUX_FRAMES holds the Linux build's first frames (the FirstFrame test's pictures), ART the
generated pictures, PRINT_DEAL the deal printer built for Node. Sounds are counted by a wrapper
around AudioBufferSourceNode.start that the test puts into the page through the browser's
devtools protocol before the page's own script runs; the shipped page has no hook of its own."""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, keys, mouse, serve  # noqa: E402

SITE, FRAMES, ART, PRINT_DEAL = sys.argv[1:5]
del sys.argv[1:5]

# A day frozen at 10:00:00.25 (UTC): every game of a page deals the same board.
FROZEN_MS = 1767261600250
FROZEN_SECONDS = 36000.25
FREEZE = """
(() => {
  const fixed = %d, Real = Date;
  class Frozen extends Real { constructor(...a) { if (a.length) super(...a); else super(fixed); } static now() { return fixed; } }
  window.Date = Frozen;
})();""" % FROZEN_MS
# Every sound the page starts, by its length in samples; and whether a context menu was let through.
WATCH = """
(() => {
  window.__sounds = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) { window.__sounds.push(this.buffer ? this.buffer.length : -1); return start.apply(this, a); };
  window.__contextMenus = 0;
  window.addEventListener('contextmenu', e => { if (!e.defaultPrevented) ++window.__contextMenus; });
})();"""

CLIENT_LEFT, CLIENT_TOP = 3, 42   # the client area within the window, as on the desktop
CELL, BOARD_LEFT, BOARD_TOP = 16, 12, 55


def magick(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


def differing(a, b):
    """Pixels that differ between two pictures of one size."""
    out = magick("compare", "-metric", "AE", a, b, "null:")
    return int(float(out.stderr.split()[0]))


def crop(picture, box, out):
    left, top, width, height = box
    magick("convert", picture, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage", out)
    return out


def masked(picture, boxes, out):
    """The picture with the boxes painted over, to compare what lies outside them."""
    draw = []
    for left, top, width, height in boxes:
        draw += ["-draw", "rectangle %d,%d %d,%d" % (left, top, left + width - 1, top + height - 1)]
    magick("convert", picture, "-fill", "magenta", *draw, out)
    return out


def deal(rows, cols, mines):
    text = subprocess.run(["node", "--no-experimental-fetch", PRINT_DEAL, str(rows), str(cols), str(mines),
                           str(FROZEN_SECONDS)], capture_output=True, text=True, check=True).stdout
    return text.split()


class PageCase(unittest.TestCase):
    frozen = True

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="zoldan-page-")
        self.server = serve(SITE)
        self.url = self.server.__enter__()
        self.browser = Browser()
        self.addCleanup(self.close)
        # A player's page has the focus; a headless browser gives it only sometimes (never on a
        # fresh minimal system), and the caption shows which.
        self.browser.cdp("Emulation.setFocusEmulationEnabled", {"enabled": True})
        if self.frozen:
            self.browser.before_every_page(FREEZE)
        self.browser.before_every_page(WATCH)

    def close(self):
        self.browser.close()
        self.server.__exit__(None, None, None)
        if not os.environ.get("KEEP"):
            subprocess.run(["rm", "-rf", self.work])

    def with_store(self, text):
        """The page's store holds this text before the game reads it (None: no store)."""
        self.browser.open(self.url + "icon32.png")
        if text is None:
            self.browser.run("localStorage.clear()")
        else:
            self.browser.run("localStorage.setItem('zoldan.ini', arguments[0])", text)

    def start(self, store=None):
        self.with_store(store)
        self.browser.open(self.url)
        return self.wait_for_window()

    def wait_for_window(self, width=None):
        self.browser.wait_for("const c = document.getElementById('screen');"
                              "return c.width > 1 && !document.getElementById('window').hidden"
                              " && (arguments[0] === null || c.width === arguments[0])", 20, width)
        return self.shot()

    def window_rect(self):
        return self.browser.run("const r = document.getElementById('screen').getBoundingClientRect();"
                                "const c = document.getElementById('screen');"
                                "return [r.left, r.top, c.width, c.height];")

    def shot(self, name="window"):
        """The window as the page shows it, once two shots in a row agree."""
        previous = None
        for attempt in range(40):
            whole = os.path.join(self.work, "page.png")
            self.browser.screenshot(whole)
            left, top, width, height = self.window_rect()
            out = crop(whole, (int(left), int(top), width, height), os.path.join(self.work, "%s-%d.png" % (name, attempt)))
            if previous and differing(out, previous) == 0:
                return out
            previous = out
            time.sleep(0.1)
        self.fail("the window did not settle")

    def client(self, window_shot, width, height):
        return crop(window_shot, (CLIENT_LEFT, CLIENT_TOP, width, height), window_shot + ".client.png")

    def at(self, x, y):
        """Viewport coordinates of a window pixel."""
        left, top, _, _ = self.window_rect()
        return int(left + x), int(top + y)

    def click(self, x, y, button=0):
        vx, vy = self.at(x, y)
        self.browser.actions(mouse({"type": "pointerMove", "x": vx, "y": vy, "origin": "viewport", "duration": 0},
                                   {"type": "pointerDown", "button": button},
                                   {"type": "pointerUp", "button": button}))

    def cell_centre(self, row, col):
        return (CLIENT_LEFT + BOARD_LEFT + (col - 1) * CELL + 8, CLIENT_TOP + BOARD_TOP + (row - 1) * CELL + 8)

    def click_cell(self, row, col, button=0):
        self.click(*self.cell_centre(row, col), button=button)

    def press(self, *names):
        steps = []
        for n in names:
            steps += [{"type": "keyDown", "value": n}, {"type": "keyUp", "value": n}]
        self.browser.actions(keys(*steps))

    def cell_looks(self, window_shot, row, col, frame, edge=0):
        """Whether a cell shows that frame of the cell strip, `edge` pixels round it left out."""
        x, y = CLIENT_LEFT + BOARD_LEFT + (col - 1) * CELL, CLIENT_TOP + BOARD_TOP + (row - 1) * CELL
        size = CELL - 2 * edge
        cell = crop(window_shot, (x + edge, y + edge, size, size), window_shot + ".cell.png")
        sprite = crop(os.path.join(ART, "cells.bmp"), (edge, frame * CELL + edge, size, size),
                      os.path.join(self.work, "sprite.png"))
        return differing(cell, sprite) == 0

    def sounds(self):
        return self.browser.run("return window.__sounds.slice()")

    def dialog_text(self):
        return self.browser.run("const d = [...document.querySelectorAll('.dialog')].find(e => !e.hidden);"
                                "return d ? d.innerText : null;")

    def wait_for_dialog(self, shown=True):
        self.browser.wait_for("return [...document.querySelectorAll('.dialog')].some(e => !e.hidden) === arguments[0]",
                              20, shown)

    def dialog_fields(self):
        """The text boxes of the open dialog, in their order."""
        found = self.browser.call("POST", "/elements", {"using": "css selector", "value": ".dialog:not([hidden]) input"})
        return [list(f.values())[0] for f in found]

    def type_into(self, field, text):
        self.browser.call("POST", "/element/%s/clear" % field, {})
        self.browser.call("POST", "/element/%s/value" % field, {"text": text})

    def stored(self):
        return self.browser.run("return localStorage.getItem('zoldan.ini')")

    def menu_item(self, downs):
        """Opens the menu from the keyboard and chooses the item so many places down."""
        self.press("\ue03a")   # F10: the first item lit
        self.press(*["\ue015"] * downs, "\ue007")


# Caption text and the menu's title are drawn by the page's own letters; everything else must be
# the desktop's pixel for pixel, and within those two boxes at most a third of the pixels differ.
def text_boxes(width):
    return [(22, 4, width - 22 - 58, 17), (4, 23, 50, 16)]


TEXT_TOLERANCE = 1 / 3


class FirstFrame(PageCase):
    frozen = False

    def check_window(self, shot, desktop, width, height):
        self.assertEqual(differing(self.client(shot, width - 6, height - 45), crop(desktop, (3, 42, width - 6, height - 45),
                                                                               os.path.join(self.work, "desk-client.png"))), 0)
        boxes = text_boxes(width)
        outside = differing(masked(shot, boxes, shot + ".m.png"), masked(desktop, boxes, os.path.join(self.work, "d.m.png")))
        self.assertEqual(outside, 0, "the frame, caption ramp and menu bar outside their text")
        inside = differing(shot, desktop)
        self.assertLessEqual(inside, TEXT_TOLERANCE * sum(w * h for _, _, w, h in boxes))

    def test_smallest_and_widest_boards_as_on_the_desktop(self):
        for name, store, size in [("8x8", None, (158, 240)),
                                  ("30x16", '[Settings]\nSizeX=" 30"\nSizeY=" 16"\nKolMines=" 99"\nRang=" 2"\n', (510, 368))]:
            with self.subTest(name):
                shot = self.start(store)
                self.assertEqual(self.window_rect()[2:], list(size))
                self.check_window(shot, os.path.join(FRAMES, name + "-active.png"), *size)

    def test_caption_ramps_follow_the_page_focus(self):
        self.start()
        self.browser.run("window.dispatchEvent(new FocusEvent('blur'))")
        self.check_window(self.shot("inactive"), os.path.join(FRAMES, "8x8-inactive.png"), 158, 240)
        self.browser.run("window.dispatchEvent(new FocusEvent('focus'))")
        self.check_window(self.shot("active"), os.path.join(FRAMES, "8x8-active.png"), 158, 240)


class Play(PageCase):
    def test_a_loss_by_the_mouse_with_its_sounds(self):
        board = deal(8, 8, 10)
        self.start()
        safe = next((r + 1, c + 1) for r in range(8) for c in range(8) if board[r][c] != "*")
        mine = next((r + 1, c + 1) for r in range(8) for c in range(8) if board[r][c] == "*")
        self.click_cell(*safe)
        self.browser.wait_for("return window.__sounds.length >= 1")
        self.click_cell(*mine)
        self.browser.wait_for("return window.__sounds.length >= 2")
        shot = self.shot("lost")
        self.assertTrue(self.cell_looks(shot, *mine, 3), "the opened mine")
        ding, explosion = self.sounds()
        self.assertNotEqual(ding, explosion)
        # Every opening click is heard again, each time.
        self.click(CLIENT_LEFT + 76, CLIENT_TOP + 28)   # the face: a new game
        self.click_cell(*safe)
        self.browser.wait_for("return window.__sounds.length >= 3")
        self.assertEqual(self.sounds()[2], ding)

    def test_a_win_on_a_known_board_puts_a_cyrillic_name_among_the_best_times(self):
        board = deal(8, 8, 10)
        self.start()
        for r in range(8):
            for c in range(8):
                if board[r][c] != "*" and not self.dialog_text():
                    self.click_cell(r + 1, c + 1)
        self.wait_for_dialog()
        name = "Ёжик Бармалеев"
        self.type_into(self.dialog_fields()[0], name)
        self.press("\ue007")
        winners = self.browser.wait_for("const d = [...document.querySelectorAll('.dialog')].find(e => !e.hidden);"
                                        "return d && d.innerText.includes(arguments[0]) ? d.innerText : null", 10, name)
        self.assertIn(name, winners)
        self.press("\ue007")
        self.wait_for_dialog(False)
        # It stays over a reload.
        self.browser.open(self.url)
        self.wait_for_window()
        self.menu_item(5)   # "Победители..."
        self.assertIn(name, self.browser.wait_for("const d = [...document.querySelectorAll('.dialog')].find(e => !e.hidden);"
                                                  "return d ? d.innerText : null"))

    def test_keyboard_cursor_space_and_m(self):
        board = deal(8, 8, 10)
        self.start()
        self.press("\ue014")   # the first arrow shows the cursor on the centre cell, and moves nothing
        shot = self.shot("cursor")
        lit = [(r, c) for r in range(1, 9) for c in range(1, 9) if not self.cell_looks(shot, r, c, 0)]
        self.assertEqual(len(lit), 1, "one cell under the dotted frame")
        row, col = lit[0]
        self.assertIn((row, col), [(4, 4), (4, 5), (5, 4), (5, 5)])
        self.press("m", "\ue014")   # M flags it; the next arrow moves the cursor right
        self.assertTrue(self.cell_looks(self.shot("flag"), row, col, 1), "M flags the cell under the cursor")
        self.press("\ue012", "m", "m", "\ue00d")   # back, to question and covered, and Space opens it
        value = board[row - 1][col - 1]
        frame = 3 if value == "*" else 15 - int(value)
        # Inside the cursor's dots, which stay after a loss.
        self.assertTrue(self.cell_looks(self.shot("opened"), row, col, frame, edge=3), "Space opened the cell")

    def test_right_button_cycles_the_marks_without_a_context_menu(self):
        self.start()
        for frame in (1, 2, 0):
            self.click_cell(2, 3, button=2)
            self.assertTrue(self.cell_looks(self.shot("mark%d" % frame), 2, 3, frame), frame)
        self.click_cell(3, 3, button=1)   # the middle button marks too
        self.assertTrue(self.cell_looks(self.shot("middle"), 3, 3, 1))
        self.assertEqual(self.browser.run("return window.__contextMenus"), 0)


    def test_a_board_of_ones_own_from_the_menu_by_the_mouse(self):
        self.start()
        self.click(20, 31)    # "Игра"
        self.click(40, 142)   # "Другой...", the sixth row of the menu
        self.wait_for_dialog()
        for field, text in zip(self.dialog_fields(), ("10", "20", "30")):   # rows, columns, mines
            self.type_into(field, text)
        self.press("\ue007")
        self.wait_for_window(158 + 12 * CELL)
        self.assertFalse(self.dialog_text())
        stored = self.stored()
        for entry in ('SizeX=" 20"', 'SizeY=" 10"', 'KolMines=" 30"', 'Rang=" 3"'):
            self.assertIn(entry, stored)


    def test_the_menu_reaches_past_the_smallest_window_and_is_chosen_there(self):
        self.start()
        self.click(20, 31)    # "Игра": its popup is wider than the 8 x 8 window
        self.shot("menu")
        whole = os.path.join(self.work, "page.png")
        self.browser.screenshot(whole)
        left, top, width, _ = self.window_rect()
        past = crop(whole, (int(left) + width, int(top) + 60, 8, 60), whole + ".past.png")
        page = magick("convert", past, "-fill", "black", "+opaque", "#008080", "-fill", "white", "-opaque", "#008080",
                      "-format", "%[fx:mean]", "info:")
        self.assertEqual(float(page.stdout), 0, "the page shows through where the popup should be")
        self.click(width + 4, 101)   # "Краб", on the popup's part past the window
        self.wait_for_window(158 + 8 * CELL)
        self.assertTrue(self.browser.run("const p = document.querySelector('.popup'); return !p || p.hidden"))
        self.assertIn('Rang=" 1"', self.stored())


class Store(PageCase):
    def test_the_level_survives_a_reload(self):
        self.start()
        self.menu_item(3)   # "Флагман"
        self.wait_for_window(510)
        self.browser.open(self.url)
        self.wait_for_window(510)
        self.assertIn('Rang=" 2"', self.stored())

    def switch_to(self, handle):
        self.browser.call("POST", "/window", {"handle": handle})
        self.browser.cdp("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def press_button(self, caption):
        self.browser.run("[...document.querySelectorAll('.dialog:not([hidden]) .button')]"
                         ".find(b => b.innerText === arguments[0]).click()", caption)

    def test_each_change_is_written_at_once_and_two_tabs_keep_each_others(self):
        old = ('[Settings]\nSizeX=" 8"\nSizeY=" 8"\nKolMines=" 10"\nRang=" 0"\n'
               '[Records]\nName0=Первый\nTime0=" 50"\nName1=Второй\nTime1=" 60"\nName2=Третий\nTime2=" 70"\n')
        self.start(old)
        first = self.browser.call("GET", "/window")
        second = self.browser.call("POST", "/window/new", {"type": "tab"})["handle"]
        self.switch_to(second)
        self.browser.open(self.url)
        self.wait_for_window(158)

        # The first tab's level is in the store at once, with no reload or close.
        self.switch_to(first)
        self.menu_item(3)   # "Флагман"
        self.wait_for_window(510)
        self.assertIn('Rang=" 2"', self.stored())
        self.assertIn('Time0=" 50"', self.stored())

        # The second tab clears the best times: the first tab's level stays.
        self.switch_to(second)
        self.menu_item(5)   # "Победители..."
        self.wait_for_dialog()
        self.press_button("Сброс результатов")
        self.press_button("OK")
        self.wait_for_dialog(False)
        written = self.stored()
        self.assertIn('Rang=" 2"', written)
        self.assertIn('Time0=" 999"', written)

        # The first tab changes its level twice more (the second time after it has read the
        # other's write) and writes back none of the times it read at its start.
        self.switch_to(first)
        self.menu_item(2)   # "Краб"
        self.wait_for_window(286)
        self.assertIn('SizeX=" 16"', self.stored())
        self.menu_item(1)   # "Салага"
        self.wait_for_window(158)
        written = self.stored()
        self.assertIn('Rang=" 0"', written)
        for i in range(3):
            self.assertIn('Time%d=" 999"' % i, written)
            self.assertIn('Name%d=Неизвестен' % i, written)

    def test_a_damaged_store_is_repaired(self):
        fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "store", "fixtures")
        for name, width, settings in [("duplicates.ini", 14 * 16 + 30, ['SizeX=" 14"', 'SizeY=" 9"', 'KolMines=" 12"']),
                                      ("far-outside-16-bits.ini", 158, ['SizeX=" 8"', 'SizeY=" 8"', 'KolMines=" 10"',
                                                                        'Rang=" 3"'])]:
            with self.subTest(name):
                with open(os.path.join(fixtures, name), encoding="utf-8", errors="surrogateescape") as f:
                    text = f.read()
                self.start(text)
                self.assertEqual(self.window_rect()[2], width)
                self.menu_item(6)   # "Выход": the session ends and the store is written
                self.browser.wait_for("return !document.getElementById('ended').hidden")
                written = self.stored()
                for line in settings:
                    self.assertIn(line, written)
                self.assertIn("[Records]", written)


if __name__ == "__main__":
    unittest.main(verbosity=2)
