/*
 * Records a member's redemption of rewards, each line taking from one of four counters: two
 * amounts and two points. LoadMember reads the member and works out what is available in the light
 * of the stored document; gridLines turns the rows into reward lines, and RemainingAfter yields
 * what is left, which the read-only fields show. An edit, pick or row deletion runs that
 * calculation again through RecalcBalances. Saving checks the lines once more and then hands the
 * document to SaveMemberReward. m_stored is the document as last read, and it has to be current
 * before LoadMember runs.
 */
#include "masters/people/screens/trans_frm_member_reward.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/working_date_field.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/core/money_words.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"
#include "platform/ui/statusbar_progress.h"

namespace {

constexpr int kRewardTemplate = 10881;
constexpr int kRewardGridId = 60002;
constexpr int kRewardDescColumn = 0;
constexpr int kRewardUseColumn = 1;
constexpr int kRewardTypeColumn = 2;
constexpr int kRewardSetColumn = 3;
constexpr int kRewardNumberKind = 0x24002;
constexpr int kRewardPickKind = 0x22;
constexpr int kRewardNoLimit = 999;
constexpr int kRewardPickWidth = 150;
constexpr int kRewardPickEntryHeight = 17;
constexpr int kRewardProgressWidth = 40;

struct RewardColumnSpec {
    const char* caption;
    double share;  // of the grid's width less its margin
    int kind;
};
const RewardColumnSpec kRewardColumns[] = {
    {"REWARD_DESC", 0.35, kGridText},
    {"REWARD_USE", 0.1, kRewardNumberKind},
    {"REWARD_TYPE", 0.1, kRewardPickKind},
    {"CUT_FOR_VALUE", 0.1, kRewardPickKind},
};

// The texts of the picks, by what they store: reward type 0 amounts, 1 points; set 0, 1.
QString rewardTypeKey(int rewardType)
{
    return rewardType == 1 ? QStringLiteral("REWARD_TYPE2") : QStringLiteral("REWARD_TYPE1");
}
QString rewardSetKey(int promoType) { return promoType == 1 ? QStringLiteral("FORM2") : QStringLiteral("FORM1"); }

// What the text of a pick column stores; -1 for a text that is neither entry.
int storedRewardChoice(const QString& text, const QString& first, const QString& second)
{
    // The grid holds the displayed text, not the number, so the picks must be written with the
    // same text keys that gridLines compares against. A pick not yet made gives -1.
    if (text == first)
        return 0;
    if (text == second)
        return 1;
    return -1;
}

// Reading quantities, showing balances and saving all use this one setting, so they agree on
// rounding.
int rewardAmountDecimals() { return App().companyConfig.AmountPoint; }

}  // namespace

CTransFrmMemberReward::CTransFrmMemberReward(QWidget* parent) : CMyBaseDBFormView(kRewardTemplate, parent)
{
    FormTitle = AppText("36000");
    HelpKey = QStringLiteral("MemberRewardHlp");
    ListConfigKey = QStringLiteral("TransFrmMemberConfig");
    // The built-in table and query are set just when no configuration could be loaded.
    if (!LoadTransactionConfig(QStringLiteral("TransFrmMemberConfig"))) {
        MainTable = QStringLiteral("KXMemberReward");
        FormQuery = QStringLiteral("SELECT * FROM KXMemberReward");
    }
    RecordKey = QStringLiteral("DocNo");
    SetFormCommand(kCmdPremiumRedemption);
    buildFields();
}

void CTransFrmMemberReward::buildFields()
{
    QWidget* body = formBody();
    auto* header = new QFormLayout;
    m_docNo = new CKRunningEdit(body);
    m_docNo->setObjectName(QStringLiteral("10302"));
    header->addRow(QStringLiteral("DOCNO$DocNo"), m_docNo);
    m_docDate = new CKMergeEdit(body);
    m_docDate->setObjectName(QStringLiteral("10301"));
    header->addRow(QStringLiteral("DOCDATE$DocDate"), m_docDate);
    m_member = new CKMergeEdit(body);
    m_member->setObjectName(QStringLiteral("10260"));
    header->addRow(QStringLiteral("AR_CODE$ArCode"), m_member);
    m_memberName = new QLineEdit(body);
    m_memberName->setObjectName(QStringLiteral("10261"));
    m_memberName->setReadOnly(true);
    header->addRow(QStringLiteral("AR_NAME$Member name"), m_memberName);
    m_remark = new QPlainTextEdit(body);
    m_remark->setObjectName(QStringLiteral("10296"));
    m_remark->setMaximumHeight(60);
    header->addRow(QStringLiteral("REMARK$Remark"), m_remark);

    auto* counters = new QFormLayout;
    const char* const captions[] = {"BLANCE_AMOUNT1$Amount 1", "BLANCE_AMOUNT2$Amount 2", "MARK_AMOUNT1$Points 1",
                                    "MARK_AMOUNT2$Points 2"};
    // Captions and ids run in the order of the counter index, as do m_counterFields and m_left; a
    // change to one order needs the same change in the others.
    const int ids[] = {10263, 10264, 10345, 10346};
    for (int counter = 0; counter < kMemberCounterCount; ++counter) {
        m_counterFields[counter] = new QLineEdit(body);
        m_counterFields[counter]->setObjectName(QString::number(ids[counter]));
        m_counterFields[counter]->setReadOnly(true);
        m_counterFields[counter]->setAlignment(Qt::AlignRight);
        counters->addRow(QString::fromLatin1(captions[counter]), m_counterFields[counter]);
    }

    m_grid = new CKInputListWnd(body);
    m_grid->setObjectName(QString::number(kRewardGridId));
    m_grid->SetLineColor(kMasterGridLineColor);

    auto* top = new QHBoxLayout;
    top->addLayout(header, 2);
    top->addLayout(counters, 1);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    m_docDate->InitialDate(App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist);
    m_docNo->SetOption(&App().MainDataSource, QStringLiteral("KXMemberReward"), DocFormat, {}, QStringLiteral("DocNo"));
    m_member->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());

    connect(m_member, &CKMergeEdit::searchRequested, this, &CTransFrmMemberReward::OnMemberLookup);
    connect(m_member, &CKMergeEdit::focusLost, this, &CTransFrmMemberReward::onMemberEdited);
    // A changed description takes nothing from a counter, so it triggers no recalculation.
    connect(m_grid, &CKInputListWnd::notify, this, [this](int code, int column, int row) {
        if (code == kGridPickRequested)
            OnPickCell(column, row);
        else if (code == kGridCellChanged && column != kRewardDescColumn)
            RecalcBalances(row);
        else if (code == kGridRowDeleted)
            RecalcBalances(row);
    });
}

void CTransFrmMemberReward::setUpColumns()
{
    // With a grid 1042 wide, 1000 is shared out: the description gets 350 and the other three
    // columns 100 each.
    const int width = m_grid->width() - 42;
    int index = 0;
    for (const RewardColumnSpec& column : kRewardColumns)
        m_grid->AddColumn(index++, AppText(column.caption), int(column.share * width), column.kind, QString(),
                          kRewardNoLimit);
}

void CTransFrmMemberReward::OnInitialUpdate()
{
    // The base update and the columns come before the clearing, which works on the grid. The event
    // filter goes on the widgets that exist at this point; one created later would miss the form's
    // keys.
    CMyBaseDBFormView::OnInitialUpdate();
    setUpColumns();
    for (QWidget* child : formBody()->findChildren<QWidget*>())
        child->installEventFilter(this);
    // A drill-down may have loaded a document already.
    if (NewRecord)
        OnClearData();
    // Filling the fields is not a user's edit, so the flag is reset last.
    Modified = false;
}

void CTransFrmMemberReward::resizeEvent(QResizeEvent* event)
{
    CMyBaseDBFormView::resizeEvent(event);
    SpreadGridColumns(*m_grid, m_grid->width());
}

QString CTransFrmMemberReward::rewardTypeText(int rewardType) const { return App().GetText(rewardTypeKey(rewardType)); }

void CTransFrmMemberReward::showCounters()
{
    for (int counter = 0; counter < kMemberCounterCount; ++counter)
        m_counterFields[counter]->setText(FormatAmount(m_left[counter], rewardAmountDecimals()));
}

// Blank rows are included too, so an index in the result is also the grid row. RecalcBalances and
// ConfirmSaveData rely on this when they clear or select a cell and when they name a line in a
// message.
QList<CRewardLine> CTransFrmMemberReward::gridLines() const
{
    const QString amounts = AppText("REWARD_TYPE1");
    const QString points = AppText("REWARD_TYPE2");
    const QString set1 = AppText("FORM1");
    const QString set2 = AppText("FORM2");
    QList<CRewardLine> lines;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        CRewardLine line;
        line.Description = m_grid->GetData(kRewardDescColumn, row);
        line.MarkUse = AmountFromText(m_grid->GetData(kRewardUseColumn, row), rewardAmountDecimals(), true);
        line.RewardType = storedRewardChoice(m_grid->GetData(kRewardTypeColumn, row), amounts, points);
        line.PromoType = storedRewardChoice(m_grid->GetData(kRewardSetColumn, row), set1, set2);
        lines.append(line);
    }
    return lines;
}

CMemberReward CTransFrmMemberReward::shownReward() const
{
    CMemberReward reward;
    reward.DocNo = m_docNo->GetData().trimmed();
    reward.DocDate = m_docDate->GetDate();
    reward.ArCode = m_member->GetData().trimmed();
    reward.Description = m_remark->toPlainText();
    reward.Lines = gridLines();
    return reward;
}

// The grid must already hold its lines, since what is left is worked out from them here. An
// unknown code is not reported at this point; ConfirmSaveData refuses it.
void CTransFrmMemberReward::LoadMember(const QString& code)
{
    const CRewardMember member = LoadRewardMember(App().MainDataSource, code);
    // Kept even when the member was not found, so that leaving the field again does not repeat the
    // read.
    m_loadedMember = code.trimmed();
    m_available = AvailableFor(member, code, m_stored);
    m_memberName->setText(App().companyConfig.DefaultArName != 0 ? member.Name2 : member.Name1);
    // No list of refused lines is asked for, so switching to a member with too little raises no
    // message here; ConfirmSaveData finds such lines.
    m_left = RemainingAfter(m_available, gridLines(), nullptr);
    showCounters();
}

void CTransFrmMemberReward::onMemberEdited()
{
    // A typed member is loaded as a looked-up one is.
    const QString code = m_member->GetData().trimmed();
    // Upper and lower case count as the same member: going from a01 to A01 reads nothing again.
    if (code.compare(m_loadedMember, Qt::CaseInsensitive) != 0)
        LoadMember(code);
}

void CTransFrmMemberReward::OnMemberLookup()
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(this);
    if (!list.Browse2(&rows, QStringLiteral("MasterFrmArCodeConfig"), QString())) {
        // A cancelled list and a failed one both return false; just the failed one leaves an error
        // text to show.
        if (!list.LastError().isEmpty())
            ShowMessage(list.LastError());
        return;
    }
    m_member->SetData(rows.GetFieldValue(QStringLiteral("Code")).trimmed());
    m_member->setFocus();
    if (auto* typed = m_member->findChild<QLineEdit*>())
        typed->selectAll();
    // Loads without comparing codes, so picking the same member again refreshes the counters.
    LoadMember(m_member->GetData());
}

void CTransFrmMemberReward::OnPickCell(int column, int line)
{
    QStringList entries;
    if (column == kRewardSetColumn) {
        entries = {AppText("FORM1"), AppText("FORM2")};
    } else if (column == kRewardTypeColumn) {
        // The setting limits what new picks can be: 0 offers points, 1 offers amounts, and other
        // values offer both.
        const int markType = App().posConfig.MarkType;
        if (markType == 0)
            entries = {rewardTypeText(1)};
        else if (markType == 1)
            entries = {rewardTypeText(0)};
        else
            entries = {rewardTypeText(0), rewardTypeText(1)};
    } else {
        return;
    }
    const QWidget* anchor = QApplication::focusWidget() ? QApplication::focusWidget() : m_grid;
    const QPoint topRight = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    CKComboPopup popup(QStringLiteral("MENU$Menu,X,%1").arg(kRewardPickWidth), this);
    popup.SetEntries(entries);
    // Places the menu above the anchor with their right edges in line, leaving room for the
    // entries and one more row. With two entries and a top right corner at 800, 400, the height is
    // 17 * 2 + 17 = 51 and the menu opens at 650, 349.
    const QPoint at(topRight.x() - kRewardPickWidth,
                    topRight.y() - (kRewardPickEntryHeight * int(entries.size()) + kRewardPickEntryHeight));
    if (popup.Popup(at) >= 0)
        m_grid->SetData(popup.ChosenText(), column, line);
    // What a line takes from changes with either pick.
    RecalcBalances(line);
}

// Checks the given line by itself first, then all lines against what the member has. A line number
// outside the grid skips the first check, but the balances are still worked out.
void CTransFrmMemberReward::RecalcBalances(int line)
{
    QList<CRewardLine> lines = gridLines();
    if (line >= 0 && line < lines.size()) {
        const RewardLineFault fault = CheckRewardLine(lines[line]);
        // A line's counter may still be chosen after its quantity.
        if (fault == RewardLineFault::Negative || fault == RewardLineFault::FractionalPoints) {
            ShowMessage(App().GetText(RewardLineFaultKey(fault)).arg(line + 1));
            m_grid->SetData(QString(), kRewardUseColumn, line);
            m_grid->Select(kRewardUseColumn, line);
            // The lines were read before the cell was cleared, so the copy has to be zeroed too,
            // or the rejected quantity would still count below.
            lines[line].MarkUse = 0;
        }
    }
    QList<int> refused;
    // Lines that ask for more than is left come back in refused as row numbers, and their
    // quantities are emptied below.
    m_left = RemainingAfter(m_available, lines, &refused);
    for (int row : refused) {
        ShowMessage(AppText("UPDATE_AMOUNT"));
        m_grid->SetData(QString(), kRewardUseColumn, row);
        m_grid->Select(kRewardUseColumn, row);
    }
    showCounters();
}

// The rowset supplies just the document number; header and lines are then read by LoadMemberReward
// into m_stored. False means there was no row to read.
bool CTransFrmMemberReward::OnLoadData(CZRowset* rowset)
{
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    const QString docNo = rowset->GetFieldValue(QStringLiteral("DocNo"));
    if (docNo.trimmed().isEmpty() || !LoadMemberReward(App().MainDataSource, docNo, &m_stored))
        return true;
    m_docNo->SetDuplicate(false);
    m_docNo->SetData(m_stored.DocNo);
    m_docDate->SetDate(m_stored.DocDate);
    m_member->SetData(m_stored.ArCode);
    m_remark->setPlainText(m_stored.Description);

    // Rows are written from 0 upwards, so a shorter document would otherwise keep the tail of the
    // one shown before.
    m_grid->DeleteAllRows();
    const int count = int(m_stored.Lines.size());
    if (count > 0) {
        CKStatusbarProgress progress(AppText("MEMBER_REWARD_LOADING"), kRewardProgressWidth, count);
        for (int row = 0; row < count; ++row) {
            const CRewardLine& line = m_stored.Lines[row];
            m_grid->SetData(line.Description, kRewardDescColumn, row);
            m_grid->SetData(XMoneyFormat(line.MarkUse, QStringLiteral("-"), QString(), rewardAmountDecimals()),
                            kRewardUseColumn, row);
            // The stored kind, whatever the setting offers for new lines: shown otherwise, a
            // save would take the line from another counter.
            m_grid->SetData(rewardTypeText(line.RewardType), kRewardTypeColumn, row);
            m_grid->SetData(App().GetText(rewardSetKey(line.PromoType)), kRewardSetColumn, row);
            // The percentage is whole-number division: row index 2 of 8 lines gives 100 * 3 / 8 =
            // 37.
            progress.SetText(AppText("MEMBER_REWARD_LOAD_STEP").arg(100 * (row + 1) / count));
            progress.StepIt();
        }
    }
    // Comes last because it needs both m_stored and the filled grid to work out the counters.
    LoadMember(m_stored.ArCode);
    return true;
}

void CTransFrmMemberReward::OnClearData()
{
    // An empty stored number is what marks the document as new, for the duplicate check and for
    // the save.
    m_stored = CMemberReward();
    m_grid->DeleteAllRows();
    m_memberName->clear();
    m_member->ClearData();
    m_remark->clear();
    ShowWorkingDate(*m_docDate);
    // The number field gets the new date before it is cleared, so it does not work with the date
    // of the previous document.
    m_docNo->SetRunDate(m_docDate->GetDate());
    m_docNo->ClearData();
    // Forgetting the code makes the same member load again when typed into the next document.
    m_loadedMember.clear();
    m_available = {};
    m_left = {};
    showCounters();
    m_docNo->setFocus();
    Modified = false;
}

// Returns 1 to go on and 0 to refuse. The first problem found is shown and, where it concerns a
// field or a line, the focus or the grid selection is moved there.
int CTransFrmMemberReward::ConfirmSaveData()
{
    // A reason left from an earlier attempt would otherwise be shown for a later failure.
    m_refusalText.clear();
    // A save can start while the member field still has the focus, and then focusLost has not yet
    // loaded the typed code.
    onMemberEdited();
    auto refuse = [](const QString& text, QWidget* focus) {
        ShowMessage(text);
        if (focus)
            focus->setFocus();
        return 0;
    };
    if (m_docNo->GetData().trimmed().isEmpty())
        return refuse(AppText("MESS_STOCKIN_06"), m_docNo);
    if (!m_docDate->GetDate().isValid())
        return refuse(AppText("MESS_OPENWORD_04"), m_docDate);
    // Reads the member again instead of trusting the loaded name, as the record may have gone
    // since.
    if (!LoadRewardMember(App().MainDataSource, m_member->GetData()).Found)
        return refuse(AppText("MESS_MEMBERSTORY_03"), m_member);
    // The offered number may have been taken since, here or on another machine.
    if (m_stored.DocNo.isEmpty() && m_docNo->IsDuplicate())
        return refuse(AppText("MSG_DOCNO_USED"), m_docNo);
    const QList<CRewardLine> lines = gridLines();
    for (int row = 0; row < lines.size(); ++row) {
        const RewardLineFault fault = CheckRewardLine(lines[row]);
        // Stricter than RecalcBalances, which lets some faults pass while a line is still being
        // filled in: here a line with a fault of whatever kind stops the save.
        if (fault != RewardLineFault::None) {
            m_grid->Select(kRewardUseColumn, row);
            return refuse(App().GetText(RewardLineFaultKey(fault)).arg(row + 1), nullptr);
        }
    }
    // Repeats the balance check for the whole document, as changing the member recalculates
    // without reporting lines that no longer fit.
    QList<int> refused;
    RemainingAfter(m_available, lines, &refused);
    if (!refused.isEmpty()) {
        m_grid->Select(kRewardUseColumn, refused.first());
        return refuse(AppText("UPDATE_AMOUNT"), nullptr);
    }
    return 1;
}

bool CTransFrmMemberReward::OnSaveData()
{
    CRewardRefusal refusal;
    // The stored number goes along with the shown document, so the save knows which document is
    // being replaced; it is empty for a new one.
    if (SaveMemberReward(App().MainDataSource, shownReward(), m_stored.DocNo, rewardAmountDecimals(), &refusal))
        return true;
    if (!refusal.Key.isEmpty())
        m_refusalText =
            refusal.Line >= 0 ? App().GetText(refusal.Key).arg(refusal.Line + 1) : App().GetText(refusal.Key);
    return false;
}

QString CTransFrmMemberReward::FormText(const QString& key) const
{
    // Puts the specific reason kept by OnSaveData in place of the general save failure text; other
    // keys go to the base class.
    if (key == QLatin1String(kMsgSaveFailed) && !m_refusalText.isEmpty())
        return m_refusalText;
    return CMyBaseDBFormView::FormText(key);
}

void CTransFrmMemberReward::OnSaveCommitted()
{
    // The document and the member's counters as they are stored now, the till's latest
    // points included.
    LoadMemberReward(App().MainDataSource, m_docNo->GetData().trimmed(), &m_stored);
    m_docNo->SetDuplicate(false);
    // Runs after m_stored has been read again, because the available amounts depend on it.
    LoadMember(m_member->GetData());
}

int CTransFrmMemberReward::ConfirmDeleteData()
{
    if (m_docNo->GetData().trimmed().isEmpty()) {
        ShowMessage(AppText("MESS_MEMBERSTORY_01"));
        m_docNo->setFocus();
        return 0;
    }
    if (m_member->GetData().trimmed().isEmpty()) {
        ShowMessage(AppText("MESS_MEMBERSTORY_02"));
        m_member->setFocus();
        return 0;
    }
    return 1;
}

// The stored document goes, whatever the fields show now, and gives its lines back.
bool CTransFrmMemberReward::OnDeleteData() { return DeleteMemberReward(App().MainDataSource, m_stored.DocNo); }

int CTransFrmMemberReward::GetPrepareFormData(QString& keyField, QString& docNo)
{
    keyField = QStringLiteral("KXMemberReward.DocNo");
    docNo = m_docNo->GetData().trimmed();
    return 0;
}

void CTransFrmMemberReward::GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount)
{
    // Taken from the fields and the grid as shown, so the count includes blank rows.
    docDate = m_docDate->GetData();
    // A delete records the number it removed.
    docNo = m_stored.DocNo.isEmpty() ? m_docNo->GetData().trimmed() : m_stored.DocNo;
    detailCount = m_grid->GetRecordCount();
}

void CTransFrmMemberReward::enterGrid()
{
    m_grid->setFocus();
    m_grid->Select(kRewardDescColumn, 0);
}

// Returns true when the key has been used up. Ctrl+Enter leaves the remark for the grid, since
// plain Enter there starts a new line; Page Up goes to the document number and Page Down to the
// grid from wherever the focus is.
bool CTransFrmMemberReward::PreTranslateMessage(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter) && m_remark->hasFocus()) {
        enterGrid();
        return true;
    }
    if (!ctrl && key == Qt::Key_PageUp) {
        m_docNo->setFocus();
        return true;
    }
    if (!ctrl && key == Qt::Key_PageDown) {
        enterGrid();
        return true;
    }
    return false;
}

bool CTransFrmMemberReward::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees a key before the child widget does, so a Page key handled here no longer
    // scrolls the grid or the remark.
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(static_cast<QKeyEvent*>(event)))
        return true;
    return CMyBaseDBFormView::eventFilter(watched, event);
}
