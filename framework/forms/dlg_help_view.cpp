/*
 * Shows the stored help of one key as an HTML page in a text browser that fills the dialog. The
 * first show event runs OnInitDialog, which loads the page, renders it by the language index and
 * places the window, so HelpKey must be set before the dialog is shown.
 */
#include "dlg_help_view.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/help_texts.h"
#include "platform/core/ui_services.h"

namespace {

constexpr int kMargin = 10;
constexpr int kBottomGap = 50;
constexpr int kBrowserMargin = 2;

}  // namespace

CDlgHelpView::CDlgHelpView(QWidget* parent, CZDataSource* local)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_local(local ? local : &App().LocalDatabase),
      m_browser(new QTextBrowser(this))
{
    setWindowTitle(AppText("HELP_VIEW_TITLE"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBrowserMargin, kBrowserMargin, kBrowserMargin, kBrowserMargin);
    layout->addWidget(m_browser);
}

void CDlgHelpView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_initDone)
        return;
    m_initDone = true;
    OnInitDialog();
}

void CDlgHelpView::OnInitDialog()
{
    m_browser->setHtml(HelpPageHtml(LoadHelpPage(*m_local, HelpKey), App().LanguageIndex != 0));
    const QRect screen = UiServices().screenGeometry();
    // On a 1920 by 1080 screen at 0,0 the window spans x 480 to 1909 and y 10 to 1029. An invalid
    // geometry leaves the window's place and size alone.
    if (screen.isValid())
        setGeometry(QRect(QPoint(screen.left() + screen.width() / 4, screen.top() + kMargin),
                          QPoint(screen.right() - kMargin, screen.bottom() - kBottomGap)));
}
