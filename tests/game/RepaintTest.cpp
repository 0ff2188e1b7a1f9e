// A change of state repaints only the rectangle it changed; a new game repaints the window once.
#include "GameFixture.h"
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/Testing.h"
#include "toolkit/qt/QtTesting.h"

#include <QApplication>
#include <QPaintEvent>

namespace {
// An event filter that notes the region of each paint event and swallows none, so the watched
// widget still draws itself.
class PaintRecorder : public QObject {
public:
    std::vector<QRegion> paints;
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) paints.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

class RepaintTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Deal({"*.......", "........", "........", "........", "........", "........", "........", ".......*"});
        f.Show();
        Settle();
        // The filter goes on after Settle(), when the paints caused by Show() have been delivered;
        // installed earlier, it would add the whole window to the first Repainted().
        tk::ImplOf(f)->frame->client->installEventFilter(&recorder);
    }
    // Several passes, because handling one batch of events can post further ones, such as a paint
    // requested during a layout.
    void Settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // What was repainted since the last call.
    QRegion Repainted()
    {
        Settle();
        QRegion all;
        for (const QRegion& r : recorder.paints) all += r;
        // Counted before the list is cleared; the union alone cannot tell one paint from several
        // over the same area.
        lastCount = int(recorder.paints.size());
        recorder.paints.clear();
        return all;
    }
    static QRect Px(int left, int top, int w, int h) { return QRect(left, top, w, h); }
    QRect CellRect(int row, int col) const { return Px(f.Layout().CellAt(row, col).Left, f.Layout().CellAt(row, col).Top, 16, 16); }
    PaintRecorder recorder;
    int lastCount = 0;
};

TEST_F(RepaintTest, ClockTickRepaintsOnlyItsDigits)
{
    f.Timer1_Timer();
    EXPECT_EQ(Repainted(), QRegion(Px(f.Layout().Counter[1].Left, f.Layout().Counter[1].Top, 39, 23)));
}

TEST_F(RepaintTest, MarkingRepaintsTheCellAndTheMineCounter)
{
    RightClick(3, 4);
    EXPECT_EQ(Repainted(), QRegion(CellRect(3, 4)) + Px(f.Layout().Counter[0].Left, f.Layout().Counter[0].Top, 39, 23));
    RightClick(3, 4);   // flag to question mark
    RightClick(3, 4);   // question mark to covered: the counter stays
    // Covered to flag, then back to a question mark: both change the number of flags, so the union
    // below holds the counter as well as the cell.
    RightClick(3, 4);
    RightClick(3, 4);
    EXPECT_EQ(Repainted(), QRegion(CellRect(3, 4)) + Px(f.Layout().Counter[0].Left, f.Layout().Counter[0].Top, 39, 23));
}

TEST_F(RepaintTest, FaceChangeRepaintsTheFaceBox)
{
    Press(tk::vbLeftButton, FaceX(), FaceY());
    EXPECT_EQ(Repainted(), QRegion(Px(f.Layout().Face.Left, f.Layout().Face.Top, 26, 26)));
}

TEST_F(RepaintTest, NewGameRepaintsTheWholeClientAreaOnce)
{
    f.NewGame();
    // Repainted() has to run before lastCount is read, since it is what sets it.
    const QRegion r = Repainted();
    EXPECT_EQ(lastCount, 1);
    EXPECT_EQ(r, QRegion(tk::ImplOf(f)->frame->client->rect()));
}
}
