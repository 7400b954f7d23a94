/*
 * Widens columns to what their headers and cells ask, and finds room for the result. ColumnFloor
 * measures one column and FitColumns raises narrower ones to that size; wider columns keep their
 * width. The other functions build on this: KeepColumnsFitted repeats it after events and model
 * changes, GrowToShowColumns enlarges the window directly, and AskRoomForColumns raises the view's
 * minimum width and leaves the rest to the layouts.
 */
#include "platform/ui/fit_columns.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include "platform/core/ui_services.h"

namespace {

// Fits the view's columns once the events of the moment have run: a form filling a grid
// row by row fits it once, not once a cell.
class ColumnFitter : public QObject {
public:
    // The view is the parent, so the fitter is deleted with it and callers need not keep a
    // pointer.
    ColumnFitter(QAbstractItemView& view, QHeaderView& header) : QObject(&view), m_view(&view), m_header(&header)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The header may be gone by the time the timer fires, hence the guarded pointers.
            if (m_view && m_header)
                FitColumns(*m_view, *m_header);
        });
        view.installEventFilter(this);
        watchModel();
    }

    // Starting a running timer restarts it, so a burst of changes ends in a single fit.
    void later() { m_timer.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
            later();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The model is looked up once, at construction, so the view must have its model before
    // KeepColumnsFitted is called.
    void watchModel()
    {
        QAbstractItemModel* model = m_view->model();
        if (!model)
            return;
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::later);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::later);
        connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnFitter::later);
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::later);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::later);
    }

    QPointer<QAbstractItemView> m_view;
    QPointer<QHeaderView> m_header;
    QTimer m_timer;
};

}  // namespace

int ColumnFloor(QAbstractItemView& view, QHeaderView& header, int column)
{
    // A hidden section has size 0, so a floor of 0 makes FitColumns leave it alone.
    if (header.isSectionHidden(column))
        return 0;
    return qMax(header.sectionSizeHint(column), view.sizeHintForColumn(column));
}

void FitColumns(QAbstractItemView& view, QHeaderView& header)
{
    for (int column = 0; column < header.count(); ++column) {
        const int floor = ColumnFloor(view, header, column);
        // A column 80 wide with a header hint of 60 and a cell hint of 110 becomes 110.
        if (header.sectionSize(column) < floor)
            header.resizeSection(column, floor);
    }
}

void KeepColumnsFitted(QAbstractItemView& view, QHeaderView& header)
{
    (new ColumnFitter(view, header))->later();
}

void GrowToShowColumns(QAbstractItemView& view, QHeaderView& header)
{
    FitColumns(view, header);
    QWidget& window = *view.window();
    // A visible scroll bar has already been taken out of the viewport's width; one not shown yet
    // is counted in case it appears.
    const int bar = view.verticalScrollBar()->isVisible()
                        ? 0
                        : view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    // Columns of 700 and a bar of 16 against a viewport of 500 leave 216 to gain.
    const int hidden = header.length() + bar - view.viewport()->width();
    if (hidden <= 0)
        return;
    const QRect screen = UiServices().screenGeometry();
    const int frame = window.frameGeometry().width() - window.width();
    const int width = qMin(window.width() + hidden, screen.width() - frame);
    // A window already at or beyond the screen's limit is left as it is, not shrunk.
    if (width <= window.width())
        return;
    window.resize(width, window.height());
    const QRect placed = window.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919, a frame 1000
    // wide moves to 920. The left edge stays on the screen.
    if (placed.right() > screen.right())
        window.move(qMax(screen.left(), screen.right() + 1 - placed.width()), placed.top());
}

void AskRoomForColumns(QAbstractItemView& view, QHeaderView& header)
{
    // What the window around the table takes beside it: its margins and frame.
    constexpr int kWindowSides = 64;
    FitColumns(view, header);
    const auto* table = qobject_cast<QTableView*>(&view);
    // isHidden, not isVisible: on a page not yet shown the row header is invisible but will still
    // take its width. It counts here because the minimum width covers the whole view, not just the
    // viewport.
    const int rowHeader = table && !table->verticalHeader()->isHidden() ? table->verticalHeader()->sizeHint().width() : 0;
    const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    const int wanted = header.length() + rowHeader + bar + 2 * view.frameWidth();
    view.setMinimumWidth(qMin(wanted, UiServices().screenGeometry().width() - kWindowSides));
    // A hidden page (a tab not in front) passes no change of its size on to the layouts
    // around it, and they keep what they measured before: each hears of it now, so the
    // window's size hint counts the table at once.
    for (QWidget* around = view.parentWidget(); around; around = around->parentWidget()) {
        if (around->layout())
            around->layout()->invalidate();
        // The walk goes from the inside out and stops after the window itself, so that no layout
        // in between keeps an old measure.
        around->updateGeometry();
        if (around->isWindow())
            break;
    }
}
