// The main window's toolbar pictures and bands and its status-bar indicators.
#include <QStatusBar>
#include <QToolBar>

#include "app/lock_indicators.h"
#include "app/main_frame.h"
#include "app/toolbar_chevron.h"
#include "app/toolbar_looks.h"

// m_recordBar and m_reportBar are dereferenced here, so both bars must exist before this runs.
void CMainFrame::finishBars()
{
    SetToolBarIcons(*m_recordBar, QString::fromLatin1(kRecordToolBarStrip));
    SetToolBarIcons(*m_reportBar, QString::fromLatin1(kReportToolBarStrip));
    SetToolBarBand(*m_recordBar, true);
    SetToolBarBand(*m_reportBar, false);
    UseChevronMenu(*m_recordBar);
    UseChevronMenu(*m_reportBar);
    // A permanent widget stays visible while a temporary status message shows; the status bar, as
    // its parent, deletes it.
    statusBar()->addPermanentWidget(new CLockIndicators(statusBar()));
}
