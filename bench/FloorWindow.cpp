// The start-up floors: the lightest Qt windows that show what the game's first frame shows, one
// thing more at each step. Built once per FLOOR:
//   0 (a): a bare shown window that paints itself, no text and no menu bar (kept for reference);
//   1 (b): (a) with a menu bar of one menu holding the game's eight items;
//   2 (c): (b) and the caption text drawn once per paint, bold 11 px in the default family;
//   3 (d): (c) and a 795 x 596 picture filled at start, kept and drawn: the whole background,
//          more than the game keeps;
//   4 (d'): (c) and the 152 x 195 part of it that the 8 x 8 window shows, kept and drawn.
#include "FirstFrame.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#ifndef FLOOR
#error "FLOOR must be 0, 1, 2, 3 or 4"
#endif

namespace {
class Window : public QWidget {
public:
    Window()
    {
#if FLOOR >= 1
        auto* bar = new QMenuBar(this);
        bar->setNativeMenuBar(false);
        QMenu* menu = bar->addMenu(QStringLiteral("&Игра"));
        menu->addAction(QStringLiteral("Новая &игра"))->setShortcut(QKeySequence(QStringLiteral("F2")));
        menu->addSeparator();
        for (const char* level : {"С&алага", "&Краб", "Ф&лагман", "&Другой..."}) menu->addAction(QString::fromUtf8(level));
        menu->actions().at(2)->setCheckable(true);
        menu->actions().at(2)->setChecked(true);
        menu->addSeparator();
        menu->addAction(QStringLiteral("По&бедители..."));
        menu->addSeparator();
        menu->addAction(QStringLiteral("В&ыход"));
        bar->setGeometry(3, 22, 152, bar->sizeHint().height());
#endif
#if FLOOR == 4
        picture_ = QImage(152, 195, QImage::Format_RGB32);
        picture_.fill(QColor(0, 0, 128));
#elif FLOOR == 3
        picture_ = QImage(795, 596, QImage::Format_RGB32);
        picture_.fill(QColor(0, 0, 128));
#endif
    }
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(192, 192, 192));
#if FLOOR >= 3
        p.drawImage(QPoint(3, 42), picture_, QRect(0, 0, width() - 6, height() - 45));
#endif
#if FLOOR >= 2
        QFont font;
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(26, 3, 80, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QStringLiteral("Зольдан из \"Фортиля\""));
#endif
    }
private:
    QImage picture_;
};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window w;
    w.resize(158, 240);   // the game's window on its smallest board
    bench::FirstFrameObserver::Watch(w);
    w.show();
    return app.exec();
}
