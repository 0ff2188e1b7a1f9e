#pragma once
// Counts the paint events Qt delivers to a widget, so that a benchmark can tell the repaint ran.
#include <QEvent>
#include <QObject>

class PaintCounter : public QObject {
public:
    int paints = 0;
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};
