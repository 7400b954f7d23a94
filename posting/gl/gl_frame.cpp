#include "posting/gl/gl_frame.h"

#include <QStringList>
#include <cmath>
#include <optional>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/core/typed_number.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/custom_plans.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/schema_description.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_posting.h"
#include "posting/gl/gl_progress.h"
#include "posting/gl/gl_run_cache.h"
#include "posting/gl/gl_start_waiter.h"

double RoundGLAmount(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// ---- one format line -------------------------------------------------------------

CGLConditionLine::CGLConditionLine(CGLPosting& engine, const CZRowset& doc, int& lineCounter)
    : engine(engine), doc(doc), m_lineCounter(lineCounter)
{
}

double CGLConditionLine::Amount(const char* column) const
{
    return doc.GetFieldValueDouble(QLatin1String(column), engine.company().AmountPoint);
}

QString CGLConditionLine::Text(const char* column) const
{
    return doc.value(QLatin1String(column)).toString().trimmed();
}

int CGLConditionLine::Int(const char* column) const { return doc.value(QLatin1String(column)).toInt(); }

double CGLConditionLine::TaxPart(double x) const
{
    const double rate = doc.value(QStringLiteral("TaxRate")).toDouble();
    if (100.0 + rate == 0.0)
        return 0.0;
    return RoundGLAmount(x * rate / (100.0 + rate), engine.company().AmountPoint);
}

void CGLConditionLine::GroupRows(GroupedLines member, int accountKind, int amountKind)
{
    double home = 0.0;
    double docSum = 0.0;
    if (!(engine.*member)(docNo, docDate, bookCode, m_lineCounter, home, docSum, accountKind, amountKind, isDebit))
        Fail(engine.db().lastError());
    AddGroupSums(home, docSum);
}

void CGLConditionLine::AddGroupSums(double home, double docAmount)
{
    m_groupHome += home;
    m_groupDoc += docAmount;
}

void CGLConditionLine::Fail(const QString& error)
{
    if (m_error.isEmpty())
        m_error = error.isEmpty() ? QStringLiteral("write refused") : error;
}

// ---- selection and the per-document transaction ------------------------------------

namespace {

QString selectionTerms(const CGLSelection& selection)
{
    QString terms;
    if (selection.glTransDataTerm)
        terms += QStringLiteral(" AND COALESCE(GLTransData, 0) = 0");
    // A cancelled document's voucher carries its cancel mark and reversing lines: posting
    // it again would delete both and bring the document back into the books.
    const SchemaTable* table = CompanySchema().table(selection.table);
    if (table && table->column(QStringLiteral("IsCancel")))
        terms += QStringLiteral(" AND COALESCE(IsCancel, 0) = 0");
    if (!selection.extraTerms.isEmpty())
        terms += QStringLiteral(" AND ") + selection.extraTerms;
    return terms;
}

}  // namespace

bool SelectGLDocuments(CZDataSource& db, const CGLSelection& selection, const CGLPosting& engine, QStringList& docNos,
                       QString* why)
{
    docNos.clear();
    QString sql = QStringLiteral("SELECT DocNo FROM %1 WHERE ").arg(selection.table);
    QVariantList values;
    if (engine.IsRange == 0) {
        sql += QStringLiteral("DocNo = ?");
        values << engine.DocNo;
    } else {
        if (!engine.DateFrom.isValid() || !engine.DateTo.isValid()) {
            if (why)
                *why = QStringLiteral("both dates are required");
            return false;
        }
        sql += QStringLiteral("DocDate BETWEEN ? AND ?");
        values << engine.DateFrom << engine.DateTo;
        if (!engine.DocNo.trimmed().isEmpty()) {
            if (engine.DocNoTo.trimmed().isEmpty()) {
                sql += QStringLiteral(" AND DocNo = ?");
                values << engine.DocNo;
            } else {
                sql += QStringLiteral(" AND DocNo BETWEEN ? AND ?");
                values << engine.DocNo << engine.DocNoTo;
            }
        }
    }
    sql += selectionTerms(selection) + QStringLiteral(" ORDER BY DocDate, DocNo");
    CZRowset rs(&db);
    if (!rs.Open(sql, values)) {
        if (why)
            *why = db.lastError();
        return false;
    }
    for (int row = 0; row < rs.GetRecordCount(); ++row, rs.FetchRow())
        docNos << rs.value(0).toString();
    return true;
}

namespace {

// The document row again, inside the document's transaction. PostgreSQL locks it until
// the transaction ends, so two posts of one document run one after the other; SQLite's
// transaction holds the one write lock from its start.
bool readLockedDocument(CZDataSource& db, const CGLSelection& selection, const QString& docNo, CZRowset& doc)
{
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(SchemaColumnList(selection.table), selection.table) +
        selectionTerms(selection);
    if (db.engine() == DbEngine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return doc.Open(sql, QVariantList{docNo});
}

// The document read again and locked, and the work on it, inside the open transaction.
CGLDocumentOutcome postLockedDocument(CZDataSource& db, const CGLSelection& selection, const QString& docNo,
                                      const GLDocumentWork& work)
{
    CZRowset doc(&db);
    if (!readLockedDocument(db, selection, docNo, doc))
        return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, db.lastError(), false};
    if (doc.GetRecordCount() < 1)
        return {CGLDocumentOutcome::Skipped, GLSkipReason::Gone, QString(), false};
    return work(doc);
}

}  // namespace

CGLPostResult RunGLDocuments(CGLPosting& engine, const CGLSelection& selection, const GLDocumentWork& work)
{
    CGLPostResult result;
    CZDataSource& db = engine.db();
    const CGLPosting::RunScope lookUpsOfTheRun(engine);
    // The run deletes from the voucher tables by document while it fills them.
    const CZCustomPlans plansForTheGrowingVouchers(db);
    QStringList docNos;
    QString why;
    if (!SelectGLDocuments(db, selection, engine, docNos, &why)) {
        result.AddFailure(QString(), why);
        return result;
    }
    CGLProgressSink* progress = engine.progressSink();
    if (progress)
        progress->Begin(AppText("GL_POST_PROGRESS"), int(docNos.size()));
    for (const QString& docNo : docNos) {
        if (progress && progress->Cancelled()) {
            result.cancelled = true;
            break;
        }
        CGLDocumentOutcome outcome;
        if (db.inTransaction()) {
            outcome = postLockedDocument(db, selection, docNo, work);
        } else {
            // A document's voucher the server aborted for another writer's sake is posted
            // again whole; one that conflicts on every try is named as failed.
            const UnitRun run = RunRetryingConflicts(db, [&] {
                CZTransaction transaction(db);
                if (!transaction.StartTransaction()) {
                    outcome = {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, db.lastError(), false};
                    return false;
                }
                outcome = postLockedDocument(db, selection, docNo, work);
                if (outcome.kind != CGLDocumentOutcome::Posted) {
                    transaction.Abort();
                    return false;
                }
                if (transaction.Commit())
                    return true;
                outcome = {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, transaction.lastError(), false};
                return false;
            });
            if (run == UnitRun::Conflicted)
                outcome.error = AppText("MSG_UNIT_CONFLICT").arg(docNo);
        }
        switch (outcome.kind) {
        case CGLDocumentOutcome::Posted:
            ++result.posted;
            result.lastHeaderWritten = outcome.headerWritten;
            break;
        case CGLDocumentOutcome::Skipped:
            result.AddSkip(docNo, outcome.reason);
            break;
        case CGLDocumentOutcome::Failed:
            result.AddFailure(docNo, outcome.error);
            result.lastHeaderWritten = false;
            break;
        }
        if (progress)
            progress->Step();
    }
    if (progress)
        progress->End();
    return result;
}

bool DeleteDocumentVoucher(CGLPosting& engine, const QString& docNo, const QString& bookCode)
{
    if (engine.IsRange != 0)
        engine.VoucherDocNo = docNo;
    bool deleted = true;
    if (!engine.VoucherDocNo.isEmpty())
        deleted = DeleteOldPostings(engine.db(), engine.VoucherDocNo, bookCode, engine.Source);
    if (deleted && engine.VoucherDocNo != docNo)
        deleted = DeleteOldPostings(engine.db(), docNo, bookCode, engine.Source);
    return deleted;
}

// ---- the format-driven routine ------------------------------------------------------

namespace {

struct VoucherLine {
    double fDebit = 0.0;
    double fCredit = 0.0;
    double debit = 0.0;
    double credit = 0.0;
    int lineNumber = 0;
    QString account;
    QString depart;
    QString project;
    QString allocate;
};

bool insertVoucherLine(CGLPosting& engine, const CGLConditionLine& line, const VoucherLine& row, bool withCodes)
{
    CMakeSQLScript script;
    script.AddFieldValue(QStringLiteral("FDebit"), row.fDebit);
    script.AddFieldValue(QStringLiteral("FCredit"), row.fCredit);
    script.AddFieldValue(QStringLiteral("Debit"), row.debit);
    script.AddFieldValue(QStringLiteral("Credit"), row.credit);
    script.AddFieldForSave(QStringLiteral("LineNumber"), row.lineNumber);
    script.AddFieldForSave(QStringLiteral("BookCode"), line.bookCode, kFieldText);
    script.AddFieldValue(QStringLiteral("DocDate"), line.docDate);
    script.AddFieldForSave(QStringLiteral("DocNo"), line.docNo, kFieldText);
    script.AddFieldForSave(QStringLiteral("AccountCode"), row.account, kFieldText);
    if (withCodes) {
        script.AddFieldForSave(QStringLiteral("DepartCode"), row.depart, kFieldText);
        script.AddFieldForSave(QStringLiteral("ProjectCode"), row.project, kFieldText);
        script.AddFieldForSave(QStringLiteral("AllocateCode"), row.allocate, kFieldText);
    }
    script.AddFieldForSave(QStringLiteral("Source"), engine.Source);
    return engine.WriteVoucherLine(script);
}

QString failureText(CZDataSource& db)
{
    return db.lastError().isEmpty() ? QStringLiteral("write refused") : db.lastError();
}

// Why a voucher's sides differ, as far as the document shows it: a format line with an
// amount but no account, or item lines whose item has no accounting group (the rows by
// group leave those out).
QString imbalanceCause(CGLPosting& engine, const QString& docNo, const CGLFormatLine* lineWithoutAccount,
                       int lineWithoutAccountPosition)
{
    QStringList causes;
    if (lineWithoutAccount)
        causes << AppText("GL_CAUSE_NO_ACCOUNT").arg(lineWithoutAccountPosition).arg(lineWithoutAccount->condition);
    const QStringList items = engine.ItemsWithoutAccGroup(docNo);
    if (!items.isEmpty())
        causes << AppText("GL_CAUSE_NO_ACC_GROUP").arg(items.join(QStringLiteral(", ")));
    if (causes.isEmpty())
        causes << AppText("GL_CAUSE_UNKNOWN");
    return causes.join(QStringLiteral("; "));
}

}  // namespace

// The lines are summed where they are stored, so the rows by accounting group count as
// much as the format's own.
QString VoucherImbalance(CGLPosting& engine, const QString& docNo, const QString& bookCode,
                         const std::function<QString()>& cause)
{
    CZDataSource& db = engine.db();
    CZRowset sides(&db);
    if (!sides.Open(QStringLiteral("SELECT COALESCE(SUM(Debit), 0), COALESCE(SUM(Credit), 0) FROM KXTransSub "
                                   "WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                    QVariantList{docNo, bookCode, engine.Source}) ||
        sides.GetRecordCount() < 1)
        return failureText(db);
    const int decimals = engine.company().AmountPoint;
    const double debit = RoundGLAmount(sides.value(0).toDouble(), decimals);
    const double credit = RoundGLAmount(sides.value(1).toDouble(), decimals);
    const double difference = RoundGLAmount(debit - credit, decimals);
    if (difference == 0.0)
        return QString();
    return AppText("GL_VOUCHER_UNBALANCED")
               .arg(QString::number(debit, 'f', decimals), QString::number(credit, 'f', decimals),
                    QString::number(difference, 'f', decimals)) +
           QStringLiteral(": ") + cause();
}

namespace {

CGLDocumentOutcome postFormatDocument(CGLPosting& engine, const CGLRoutine& routine, CZRowset& doc)
{
    CZDataSource& db = engine.db();
    const CCompanyConfig& company = engine.company();
    CGLDocumentOutcome outcome;

    QString bookCode;
    QString description;
    const QString formatCode = doc.value(QStringLiteral("GLFormat")).toString().trimmed();
    if (!engine.LoadGLFormat(formatCode, bookCode, description)) {
        outcome.kind = CGLDocumentOutcome::Skipped;
        outcome.reason = GLSkipReason::NoFormat;
        return outcome;
    }
    const QString docNo = doc.value(QStringLiteral("DocNo")).toString();
    const bool write = engine.NoWrite != 1;
    if (write && !DeleteDocumentVoucher(engine, docNo, bookCode))
        return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, failureText(db), false};

    const QDate docDate = doc.dateValue(QStringLiteral("DocDate"));
    double rate = 1.0;
    if (routine.currency && company.MultiCurrency == 1) {
        const double documentRate = doc.value(QStringLiteral("ExchangeRate")).toDouble();
        if (documentRate > 0.0)
            rate = documentRate;
    }
    const bool withCodes = routine.codes != GLLineCodes::None;

    // The lines go in with one statement, before the header, once they are all computed.
    CGLPosting::VoucherLinesScope voucherLines(engine);
    const std::vector<CGLFormatLine> lines = engine.FormatLines(formatCode);
    const int lineCount = int(lines.size());
    double sumHome = 0.0;
    double sumDoc = 0.0;
    int lineCounter = 0;
    const CGLFormatLine* lineWithoutAccount = nullptr;
    int lineWithoutAccountPosition = 0;
    CGLProgressSink* progress = engine.progressSink();
    for (int index = 0; index < lineCount; ++index) {
        const CGLFormatLine& formatLine = lines[size_t(index)];
        ++lineCounter;
        if (progress && routine.linePercent)
            progress->SetText(AppText("GL_POST_PERCENT").arg(index * 100 / lineCount));
        CGLConditionLine line(engine, doc, lineCounter);
        line.condition = formatLine.condition;
        line.isDebit = formatLine.isDebit;
        line.account = formatLine.account;
        line.docNo = docNo;
        line.docDate = docDate;
        line.bookCode = bookCode;
        const int ownLineNumber = lineCounter;
        if (routine.condition)
            routine.condition(line);
        if (line.failed())
            return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, line.error(), false};
        // A stored figure that is no number, or more than an amount holds, would post a
        // voucher of "inf": the document fails (the run names it) and keeps what it had.
        if (!FitsAmountColumns(line.amount))
            return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat,
                    AppText("MSG_GL_AMOUNT_NOT_STORABLE").arg(LargestTypedFigure(company.AmountPoint)), false};
        sumHome += line.groupHome();
        sumDoc += line.groupDoc();
        if (line.amount > 0.0 && line.account.isEmpty() && !lineWithoutAccount) {
            lineWithoutAccount = &formatLine;
            lineWithoutAccountPosition = index + 1;
        }
        if (line.amount <= 0.0 || line.account.isEmpty())
            continue;

        VoucherLine row;
        row.lineNumber = ownLineNumber;
        row.account = line.account;
        if (withCodes) {
            const bool fromDocument = routine.codes == GLLineCodes::Document;
            const CAccountSeparation flags = engine.GetAccountSeparation(line.account);
            if (flags.DepartSeparate != 0)
                row.depart =
                    fromDocument ? doc.value(QStringLiteral("DepartCode")).toString().trimmed() : formatLine.depart;
            if (flags.ProjectSeparate != 0)
                row.project =
                    fromDocument ? doc.value(QStringLiteral("ProjectCode")).toString().trimmed() : formatLine.project;
            if (flags.AllocateSeparate != 0)
                row.allocate =
                    fromDocument ? doc.value(QStringLiteral("AllocateCode")).toString().trimmed() : formatLine.allocate;
        }
        double home = line.amount;
        if (routine.currency) {
            home = line.amount * rate;
            if (company.MultiCurrency == 1)
                home = RoundGLAmount(home, company.AmountPoint);
        }
        if (line.homeIsAmount)
            home = line.amount;
        if (line.isDebit == 0) {
            row.debit = home;
            row.fDebit = line.amount;
            sumHome += home;
            sumDoc += line.amount;
        } else {
            row.credit = home;
            row.fCredit = line.amount;
        }
        if (write && !insertVoucherLine(engine, line, row, withCodes))
            return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, failureText(db), false};
    }
    if (!write)
        return outcome;
    if (!voucherLines.Flush())
        return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, voucherLines.lastError(), false};
    const QString imbalance = VoucherImbalance(engine, docNo, bookCode, [&] {
        return imbalanceCause(engine, docNo, lineWithoutAccount, lineWithoutAccountPosition);
    });
    if (!imbalance.isEmpty())
        return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, imbalance, false};

    const QString docDescription = doc.value(QStringLiteral("MyDescription")).toString();
    const QString party =
        routine.partyColumn.isEmpty() ? QString() : doc.value(routine.partyColumn).toString().trimmed();
    CMakeSQLScript header;
    header.AddFieldForSave(QStringLiteral("BookCode"), bookCode, kFieldText);
    header.AddFieldValue(QStringLiteral("DocDate"), docDate);
    header.AddFieldForSave(QStringLiteral("DocNo"), docNo, kFieldText);
    header.AddFieldValue(QStringLiteral("Amount"), sumHome);
    header.AddFieldValue(QStringLiteral("FAmount"), sumDoc);
    if (routine.currency)
        header.AddFieldForSave(QStringLiteral("FCurrency"), doc.value(QStringLiteral("CurrencyCode")).toString(),
                               kFieldText);
    header.AddFieldValue(QStringLiteral("FExchangeRate"), rate);
    header.AddFieldForSave(
        QStringLiteral("MyDescription"),
        routine.expandDescription ? ExpandDescription(db, company, description, party, docDescription) : docDescription,
        kFieldText);
    header.AddFieldForSave(QStringLiteral("Source"), engine.Source);
    if (routine.transType)
        header.AddFieldForSave(QStringLiteral("TransType"), 1);
    if (!header.InsertDB(db, QStringLiteral("KXTrans")))
        return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, failureText(db), false};
    outcome.headerWritten = true;
    return outcome;
}

}  // namespace

CGLPostResult CGLPosting::RunRoutine(const CGLRoutine& routine)
{
    if (IsRange == 0 && routine.wait != GLStartWaitKind::None) {
        CGLStartSleepWaiter sleeper;
        CGLStartWaiter& waiter = m_waiter ? *m_waiter : sleeper;
        const GLStartWait wait =
            WaitForGLStart(m_db, DocNo, routine.wait == GLStartWaitKind::PosNote, waiter, m_maxLooks);
        if (wait != GLStartWait::Marked) {
            // Posted now, the voucher would miss the note's costs: it is left for a re-post.
            CGLPostResult result;
            result.AddSkip(DocNo,
                           wait == GLStartWait::Cancelled ? GLSkipReason::WaitCancelled : GLSkipReason::NotMarked);
            return result;
        }
    }
    return RunGLDocuments(*this, routine.selection,
                          [this, &routine](CZRowset& doc) { return postFormatDocument(*this, routine, doc); });
}
