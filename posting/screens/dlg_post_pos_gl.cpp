/*
 * Runs the posting of a till's bills for one day and keeps the dialog responsive meanwhile.
 * OnInitDialog fills the choices and has LoadFormatLines list the format's lines and set the book.
 * OnPostGL copies the fields into m_Posting and starts the engine, which calls back through hooks
 * to report progress and to ask whether to stop. Progress reports let window events in, so Close
 * can be clicked during a run; m_running and m_cancelRequested carry that click to the engine.
 */
#include "posting/screens/dlg_post_pos_gl.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/menu_mnemonics.h"
#include "platform/core/ui_services.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/merge_edit.h"
#include "posting/screens/pos_info_hook.h"

namespace {

constexpr int kPostPosGLTemplate = 32102;

// The values number the list's columns, so they must keep the order of the header labels in
// OnInitDialog.
enum FormatListColumn { kListAccount, kListName, kListSide, kListCondition, kListIsDebit };

QLabel* postPosCaption(const char* keyAndDefault, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(keyAndDefault), parent);
}

}  // namespace

// Creates the widgets as children of the dialog, which therefore deletes them, and links the two
// buttons. The data is loaded later, in OnInitDialog.
CDlgPostPosGL::CDlgPostPosGL(QWidget* parent)
    : CMyBaseDialog(kPostPosGLTemplate, parent),
      m_Posting(App().MainDataSource),
      m_Date(new CKMergeEdit(this)),
      m_Machine(new CKMergeEdit(this)),
      m_Format(new CKMergeEdit(this)),
      m_Book(new CKMergeEdit(this)),
      m_Description(new CKMergeEdit(this)),
      m_List(new QTreeWidget(this)),
      m_Progress(new QProgressBar(this)),
      m_Post(new QPushButton(QStringLiteral("POST_GL$Post GL"), this)),
      m_Close(new QPushButton(QStringLiteral("CLOSE_DLG$Close"), this))
{
    auto* condition = new QGroupBox(QStringLiteral("PROCESS_CONDITION$Condition"), this);
    auto* conditionRows = new QFormLayout(condition);
    conditionRows->addRow(postPosCaption("MESS_DATE_TODAY$Date", this), m_Date);
    conditionRows->addRow(postPosCaption("MACHINE_CODE$Machine", this), m_Machine);

    auto* glData = new QGroupBox(QStringLiteral("GL_DATA$GL Data"), this);
    auto* glRows = new QFormLayout(glData);
    glRows->addRow(postPosCaption("FORMAT_CODE$Format", this), m_Format);
    glRows->addRow(postPosCaption("BOOKCODE$Book", this), m_Book);
    glRows->addRow(postPosCaption("DESCRIPTION$Description", this), m_Description);

    m_List->setRootIsDecorated(false);
    m_List->setAllColumnsShowFocus(true);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Progress, 1);
    buttons->addWidget(m_Post);
    buttons->addWidget(m_Close);

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QHBoxLayout;
    fields->addWidget(condition);
    fields->addWidget(glData);
    layout->addLayout(fields);
    layout->addWidget(m_List, 1);
    layout->addLayout(buttons);

    connect(m_Post, &QPushButton::clicked, this, &CDlgPostPosGL::OnPostGL);
    // During a run Close asks for the run to stop after the bill in hand.
    connect(m_Close, &QPushButton::clicked, this, [this] {
        // This can run in the middle of OnPostGL, when the step hook processes events. It only
        // sets a flag, because the engine is still working on m_Posting; the engine reads the flag
        // through the cancelled hook.
        if (m_running)
            m_cancelRequested = true;
        else
            reject();
    });
}

CDlgPostPosGL::~CDlgPostPosGL() = default;

bool CDlgPostPosGL::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(AppText("76000")));
    m_List->setHeaderLabels({AppText("CHART_OF_ACCOUNT"), AppText("ACCOUNTNAME"), AppText("TYPE"),
                             AppText("TRANSFER_CONDITION"), QStringLiteral("S")});
    // Four widths for five columns: the last one, kListIsDebit, is hidden below and needs none.
    const int widths[] = {100, 300, 100, 90};
    for (int column = 0; column < 4; ++column)
        m_List->setColumnWidth(column, widths[column]);
    KeepColumnsFitted(*m_List, *m_List->header());
    m_List->setColumnHidden(kListIsDebit, true);

    m_Book->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXGLBook"), QString());
    // The first book is only a starting choice, replaced by the format's book when LoadFormatLines
    // succeeds. The combo has to be filled before that call.
    m_Book->SetComboData(0, kComboByPosition);
    m_Date->InitialDate(App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist);
    m_Date->SetDate(App().WorkingDate.isValid() ? App().WorkingDate : CurrentDateTime().date());
    m_Machine->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM TRmMachine"),
                                 QStringLiteral("MACHINE_NO$Machine no.,MachineNo,100^MACHINE_CODE$Machine code,MachineCode,200"));
    // Preselects the till named in this station's configuration.
    m_Machine->SetComboData(App().posConfig.MachineNo);
    LoadFormatLines();
    m_Format->SetData(CPostPosGL::kFormatCode);
    m_Format->SetReadOnly(true);
    // The book always comes from the format.
    m_Book->setEnabled(false);
    return true;
}

// Can be called again, since the list is emptied first. If the format cannot be loaded the book
// stays as it was, and the list shows whatever m_Posting.Lines holds.
void CDlgPostPosGL::LoadFormatLines()
{
    m_List->clear();
    if (m_Posting.LoadFormatLines())
        m_Book->SetComboData(m_Posting.BookCode);
    for (const CPosFormatLine& line : m_Posting.Lines) {
        // Giving the list as parent appends the item and hands it over; clear() deletes it.
        auto* item = new QTreeWidgetItem(m_List);
        item->setText(kListAccount, line.AccountCode);
        item->setText(kListName, line.AccountName);
        item->setText(kListSide, AppText(line.DebitSide() ? "DEBIT" : "CREDIT"));
        item->setText(kListCondition, QString::number(line.Condition));
        // The raw IsDebit value goes into the hidden column, while the visible side comes from
        // DebitSide().
        item->setText(kListIsDebit, QString::number(line.IsDebit));
        item->setTextAlignment(kListSide, Qt::AlignCenter);
        item->setTextAlignment(kListCondition, Qt::AlignCenter);
    }
}

void CDlgPostPosGL::OnPostGL()
{
    // Events are processed during a run, so this method could be entered again; a second run would
    // share m_Posting with the first.
    if (m_running)
        return;
    m_Posting.Day = m_Date->GetDate();
    m_Posting.MachineNo = m_Machine->GetComboData().trimmed();
    m_Posting.BookCode = m_Book->GetComboData().trimmed();
    m_Posting.Description = m_Description->GetData();

    CPosPostHooks hooks;
    // The total arrives with each report, so the range is set each time: 3 done of 12 shows a
    // quarter. Processing events here repaints the bar and lets a click on Close through.
    hooks.step = [this](int done, int total) {
        m_Progress->setRange(0, total);
        m_Progress->setValue(done);
        QApplication::processEvents();
    };
    // The flag is read at each call, not when the hook is built, so clearing it below still takes
    // effect.
    hooks.cancelled = [this] { return m_cancelRequested; };
    hooks.showList = PosInfoListHook(this, m_runList);

    // The flags must be set before the engine starts, as its first step may already deliver a
    // click. A stop left over from an earlier run is cleared, or it would end this one.
    m_running = true;
    m_cancelRequested = false;
    m_Post->setEnabled(false);
    m_Progress->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_Posting.OnPostGL(hooks);
    // Undoes the run's state once the engine returns, whether it finished or was stopped; after
    // this, Close leaves the dialog again.
    QApplication::restoreOverrideCursor();
    m_Post->setEnabled(true);
    m_running = false;
}
