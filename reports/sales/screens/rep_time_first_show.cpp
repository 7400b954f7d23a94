/*
 * Calls a view's OnReFilter once, just after its first show, through an event filter that removes
 * itself.
 */
#include "reports/sales/screens/rep_time_first_show.h"

#include <QEvent>
#include <QTimer>

#include "platform/preview/base_report_view.h"

namespace {

class FirstShowFilter : public QObject {
public:
    explicit FirstShowFilter(CBaseReportView& view) : QObject(&view), m_view(view) { view.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_view && event->type() == QEvent::Show) {
            m_view.removeEventFilter(this);
            CBaseReportView* view = &m_view;
            // Queued, so the show event is finished first; with the view as context, the call is
            // dropped if the view is destroyed before.
            QTimer::singleShot(0, view, [view] { view->OnReFilter(); });
            // Deferred, because the filter is still running its own eventFilter here.
            deleteLater();
        }
        return false;
    }

private:
    CBaseReportView& m_view;
};

}  // namespace

void AskRangesOnFirstShow(CBaseReportView& view) { new FirstShowFilter(view); }
