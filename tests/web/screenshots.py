#!/usr/bin/env python3
"""Screenshots of the page at devicePixelRatio 1 and 2: the menu open, a dialog, a loss and a win
(on the frozen day's known board).

    screenshots.py SITE PRINT_DEAL OUT_FOLDER
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
site, print_deal, out = sys.argv[1:4]
sys.argv = [sys.argv[0], site, "", "", print_deal]
import page_test as T  # noqa: E402


class Shots(T.PageCase):
    scale = 1

    def setUp(self):
        self.work = T.tempfile.mkdtemp(prefix="zoldan-shots-")
        self.server = T.serve(site)
        self.url = self.server.__enter__()
        self.browser = T.Browser(scale=self.scale, width=640, height=480)
        self.addCleanup(self.close)
        self.browser.before_every_page(T.FREEZE)
        self.browser.before_every_page(T.WATCH)

    def save(self, name):
        time.sleep(0.3)
        self.browser.screenshot(os.path.join(out, "%s-dpr%d.png" % (name, self.scale)))

    def test_shots(self):
        board = T.deal(8, 8, 10)
        self.start()
        self.press("\ue03a")
        self.save("menu")
        self.press("\ue00c")
        self.click(20, 31)
        self.click(40, 41 + 3 + 20 + 8 + 3 * 20 + 10)   # "Другой..."
        self.save("dialog")
        self.press("\ue00c")
        self.browser.wait_for("return ![...document.querySelectorAll('.dialog')].some(e => !e.hidden)")
        self.menu_item(1)   # back to "Салага", whose wins are recorded
        mine = next((r + 1, c + 1) for r in range(8) for c in range(8) if board[r][c] == "*")
        safe = next((r + 1, c + 1) for r in range(8) for c in range(8) if board[r][c] == "0")
        self.click_cell(*safe)
        self.click_cell(*mine)
        self.save("loss")
        self.browser.open(self.url)
        self.wait_for_window()
        for r in range(8):
            for c in range(8):
                if board[r][c] != "*" and not self.dialog_text():
                    self.click_cell(r + 1, c + 1)
        self.browser.wait_for("return [...document.querySelectorAll('.dialog')].some(e => !e.hidden)")
        self.save("win")


class Shots2(Shots):
    scale = 2


if __name__ == "__main__":
    os.makedirs(out, exist_ok=True)
    T.unittest.main(argv=[sys.argv[0], "Shots", "Shots2"])
