// Generated sales sold through the till's own save, of a member or of a walk-in customer,
// some weighed lines with a percentage word, each returned whole in one to four notes split
// by line and by quantity, with each note's discount kept as offered, or typed: cleared,
// lowered, raised to the most it may be, or an odd figure; a figure the goods' classes
// cannot bear is refused naming the least and the most, and the clerk types the nearest.
// The value per point and what the till keeps (MarkType) change between the sale and its
// notes and between a note and its undo. The first note of some sales is cancelled,
// deleted before it is posted, or saved first against another sale and moved; some bills
// are made full tax invoices naming another member, a person who is no member or a
// company, before, between or after their notes; the other sale of a moved note is
// cancelled afterwards, as an abbreviated or as a full tax invoice. After each note no
// class is given back beyond what the sale charged of it; after each bill the whole books
// audit finds no break it did not find before, every note stands on its own goods and
// posts balanced, the notes give back the sale's before-tax, VAT, exempt and zero-rated
// figures to the satang and leave it no balance, what they keep that they took comes to
// what the bill earned, every customer's counters are where the bill found them, and the
// members' points cleared and reprocessed come back to where they were.
// The bills are drawn from a fixed seed, printed on a failure; POS_SPLIT_SEED picks another.

#include <QRandomGenerator>
#include <map>
#include <set>

#include "backoffice/core/goods_return_share.h"
#include "backoffice/core/member_points.h"
#include "backoffice/core/tax_invoice.h"
#include "goods_return_fixture.h"
#include "platform/core/xhelpers.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/cancel_abb_tax_invoice.h"
#include "posting/core/document_marks.h"
#include "posting/stockjob/sale_locks.h"
#include "support/books_audit.h"

namespace {

// How a note's discount is left: as the form offers it, or typed: cleared, lowered, raised to
// the most it may be, or an odd figure up to what the sale has open.
enum class DiscountChoice { Offered, Cleared, Lowered, Raised, Odd };
// Whom a full tax invoice of the bill names, if any.
enum class Buyer { None, Member, Person, Company };
// When the invoice is made: before the first note, after it, after the last.
enum class InvoiceTime { Before, Between, After };
// What becomes of the sale's first note: it stays, is cancelled and its goods returned
// again, is deleted before it is posted and returned again, or is saved against another
// sale first and moved to this one.
enum class FirstNote { Stays, Cancelled, Deleted, Moved };

const QString kBuyer = QStringLiteral("C0001");
const QString kOtherMember = QStringLiteral("C0002");
const QString kPerson = QStringLiteral("C0041");
const QString kCompany = QStringLiteral("C0038");
const QString kWalkIn = QStringLiteral("CASH");

// Each note's returned quantity by sale line number.
using Split = std::vector<std::map<int, double>>;

class GoodsReturnSplitTest : public GoodsReturnTest {
protected:
    // The sample's own stock requests are worked off in the copy, so that each sale's drain
    // works off that sale.
    GoodsReturnSplitTest() : GoodsReturnTest(testsupport::DrainedSampleCompanyContent()) {}

    struct Sale {
        QString docNo;
        std::map<int, double> sold;  // quantity by line number
        QString taxNo;               // once made a full tax invoice
    };

    static inline const QDate kSaleDay{2026, 12, 13};
    static inline const QDate kReturnDay{2026, 12, 14};
    static constexpr double kValuePerMark = 20;
    static constexpr double kValuesPerMark[] = {kValuePerMark, 25, 10};

    void SetUp() override
    {
        GoodsReturnTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kReturnTextKeys + kSaleTextKeys));
        ASSERT_TRUE(ConfigureSaleTill(app, kTillMachine));
        QString why;
        ASSERT_TRUE(OpenShiftRow(db(), kTillMachine, kWorkNo, &why)) << why.toStdString();
        // One way of counting points for the till, the goods return and the audit: a point
        // per 20 of each line.
        CPosConfig& pos = app.posConfig;
        pos.MemberMode = 1;
        pos.MarkType = 0;
        pos.MARKCON = 0;
        pos.ValuePerMark1 = pos.ValuePerMark2 = kValuePerMark;
        earnPointsPer(kValuePerMark);
        settings.ValuePerMark2 = kValuePerMark;
        const QVariantList rules{1, 0, 0, kValuePerMark, kValuePerMark};
        if (db().Execute("UPDATE TRmConfig SET MemberMode = ?, MarkType = ?, MARKCON = ?, ValuePerMark1 = ?,"
                         " ValuePerMark2 = ?",
                         rules) == 0)
            execute(
                "INSERT INTO TRmConfig (MemberMode, MarkType, MARKCON, ValuePerMark1, ValuePerMark2)"
                " VALUES (?, ?, ?, ?, ?)",
                rules);
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
        ASSERT_TRUE(scratch.connect(auditor)) << auditor.lastError().toStdString();
        for (const testsupport::BooksBreak& broken : testsupport::AuditBooks(auditor))
            m_breaksBefore.insert(broken.line);
    }

    // A bill of the customer's sold and saved by the till: two to five lines of the three
    // tax classes (some weighed, some with a line discount, some earning points of the
    // second kind as promotion-priced lines), some with a bill discount, paid
    // in cash; the stock job works off its requests.
    Sale sell(QRandomGenerator& dice, const QString& customer, int minute)
    {
        std::vector<QStringList> items{
            {"P01001", "P01002", "P01003", "P01005"}, {"P08001", "P08002"}, {"P12001", "P12002"}};
        const QDateTime at(kSaleDay, QTime(9, 0).addSecs(minute * 60));
        UiServices().now = [at] { return at; };
        SavingTill till;
        till.sale.SetWorkDate(kSaleDay);
        till.member = customer == kBuyer || customer == kOtherMember;
        till.sale.bill().BillMember = customer;
        till.sale.bill().PromotionsApplied = true;
        const int lines = 2 + int(dice.bounded(4));
        for (int i = 0; i < lines; ++i) {
            QStringList& ofClass = items[size_t(dice.bounded(3))];
            if (ofClass.isEmpty())
                continue;
            const QString item = ofClass.takeAt(int(dice.bounded(int(ofClass.size()))));
            const bool weighed = dice.bounded(4) == 0;
            const QString qty = weighed ? QString::number(XRound(0.2 + dice.bounded(300) / 100.0, 2), 'f', 2)
                                        : QString::number(1 + dice.bounded(6));
            const double price = XRound(5 + dice.bounded(380) / 4.0, 2);
            const bool discounted = dice.bounded(5) == 0;
            const double discount = XRound(dice.bounded(100) / 100.0 * price * 0.15, 2);
            const int row = till.sale.bill().count();
            till.sale.EnterItem(qty + QLatin1Char('*') + item.toLower());
            if (till.sale.bill().count() != row + 1) {
                ADD_FAILURE() << "the till did not take " << item.toStdString() << ": " << till.status.toStdString();
                return {};
            }
            CPosBillLine line = till.sale.bill().line(row);
            line.Price = CBillNumber(price, app.companyConfig.PricePoint);
            if (weighed && dice.bounded(2) == 0)
                line.DISCOUNTM = QStringLiteral("5%");
            else if (discounted)
                line.DISCOUNTM = QString::number(discount, 'f', 2);
            line.Mark.clear();
            // Some lines priced by a set promotion, as the till marks them: they earn, and
            // their returns take back, points of the second kind.
            line.P = dice.bounded(3) == 0 ? QStringLiteral("1") : QStringLiteral("0");
            till.sale.bill().SetLine(row, line);
            till.sale.LineAmount(row);
        }
        const double total = till.sale.bill().totals().Grand;
        const double discount = dice.bounded(3) != 0 ? XRound(total * dice.bounded(200) / 1000.0, 2) : 0.0;
        till.PayCash(std::ceil(total - discount), discount,
                     discount > 0 ? QString::number(discount, 'f', 2) : QString());
        if (!till.saver.FinishSale() || till.billNo.isEmpty()) {
            ADD_FAILURE() << "the till did not save the bill: " << till.status.toStdString() << " "
                          << messages.join('|').toStdString();
            return {};
        }
        runStockJob();
        Sale sale;
        sale.docNo = till.billNo;
        for (const QString& line :
             rows("SELECT LineNumber, Qty FROM KXARInvoiceSub WHERE DocNo = ? ORDER BY LineNumber", {sale.docNo}))
            sale.sold[line.section('|', 0, 0).toInt()] = line.section('|', 1, 1).toDouble();
        return sale;
    }

    // Each line's quantity shared among the notes: a line goes whole to one note, or is
    // cut in two where it has more than one unit (or is weighed). Notes left empty are
    // dropped.
    static Split drawSplit(QRandomGenerator& dice, const Sale& sale, int notes)
    {
        Split qty(static_cast<size_t>(notes));
        for (const auto& [line, sold] : sale.sold) {
            const int first = int(dice.bounded(notes));
            const int second = int(dice.bounded(notes));
            const bool whole = std::floor(sold) == sold ? sold < 2 || dice.bounded(2) == 0 : dice.bounded(3) == 0;
            if (whole || first == second) {
                qty[size_t(first)][line] = sold;
                continue;
            }
            const double part = std::floor(sold) == sold ? double(1 + dice.bounded(int(sold) - 1))
                                                         : XRound(sold * (0.2 + dice.bounded(60) / 100.0), 2);
            qty[size_t(first)][line] = part;
            qty[size_t(second)][line] = XRound(sold - part, 2);
        }
        qty.erase(std::remove_if(qty.begin(), qty.end(), [](const auto& note) { return note.empty(); }), qty.end());
        return qty;
    }

    // A note of the sale taking qty of its lines, its discount left as chosen, saved and,
    // when post, posted; stored, the note saved before under docNo moved to the sale. An
    // empty text when it was, else why not.
    QString returnPart(const Sale& sale, const QString& docNo, const std::map<int, double>& qty, DiscountChoice choice,
                       bool post = true, bool stored = false)
    {
        drawReturnPoints();
        CGoodsReturnNote note;
        if (stored && !LoadGoodsReturn(db(), docNo, note, settings))
            return docNo + QStringLiteral(": not found to be moved");
        note.DocNo = note.TaxNo = docNo;
        note.DocDate = note.TaxDate = kReturnDay;
        const bool invoiced = !sale.taxNo.isEmpty();
        if (!LoadSourceBill(db(), invoiced ? kReturnSourceTaxInvoice : kReturnSourceBill,
                            invoiced ? sale.taxNo : sale.docNo, note, settings) ||
            LoadSourceLines(db(), note, settings) <= 0)
            return docNo + QStringLiteral(": the sale is not offered");
        // A walk-in customer gives a name and address for the note, as the clerk types them.
        if (note.CustomerName.isEmpty())
            note.CustomerName = QStringLiteral("The customer");
        if (note.CustomerAddress.isEmpty())
            note.CustomerAddress = QStringLiteral("3 Customer Road");
        for (size_t i = 0; i < note.Lines.size(); ++i) {
            const auto part = qty.find(note.Lines[i].RefLineNumber);
            if (!SetReturnQty(note, i, part == qty.end() ? 0.0 : part->second, settings))
                return docNo + QStringLiteral(": a quantity refused: %1 of %2 left")
                                   .arg(part == qty.end() ? 0.0 : part->second)
                                   .arg(note.Lines[i].BillQty);
        }
        const double offered = note.DiscountAmount;
        const CReturnDiscountRoom room = ReturnDiscountRoom(note, 2);
        const double least = XRound(room.least.Total(), 2);
        const double most = XRound(std::min(room.most.Total(), note.MaxDiscount), 2);
        switch (choice) {
        case DiscountChoice::Offered:
            break;
        case DiscountChoice::Cleared:
            SetReturnDiscount(note, 0, settings);
            break;
        case DiscountChoice::Lowered:
            SetReturnDiscount(note, XRound(offered / 2, 2), settings);
            break;
        case DiscountChoice::Raised:
            SetReturnDiscount(note, most, settings);
            break;
        case DiscountChoice::Odd:
            SetReturnDiscount(note, dice.bounded(int(note.MaxDiscount * 100) + 1) / 100.0, settings);
            break;
        }
        const double typed = XRound(note.DiscountAmount, 2);
        CDocumentDetail vat(&db());
        CGoodsReturnCheck check = ConfirmSaveData(db(), note, vat, settings);
        // A figure the classes of the goods cannot bear is refused, and only such a figure:
        // as crediting more than the goods or than the sale has left, or naming the least and
        // the most it may be; the clerk then types the nearest of them.
        const bool placeable = typed >= least && typed <= most;
        const bool refusedForTheFigure = check.Refusal == kReturnDiscountUnplaced ||
                                         check.Refusal == kReturnCreditOverSale ||
                                         check.Refusal == kReturnCreditOutOfRange;
        if (placeable ? !check.ok() : !refusedForTheFigure)
            return docNo + QStringLiteral(": the discount %1 of %2 to %3 %4")
                               .arg(typed)
                               .arg(least)
                               .arg(most)
                               .arg(check.ok() ? QStringLiteral("taken")
                                               : QStringLiteral("refused: ") + GoodsReturnRefusalText(check));
        if (!placeable) {
            const QString said = GoodsReturnRefusalText(check);
            if (check.Refusal == kReturnDiscountUnplaced &&
                (!said.contains(QString::number(least, 'f', 2)) || !said.contains(QString::number(most, 'f', 2))))
                return docNo + QStringLiteral(": the refusal does not name the least and the most: ") + said;
            SetReturnDiscount(note, std::clamp(typed, least, most), settings);
            check = ConfirmSaveData(db(), note, vat, settings);
        }
        if (!check.ok())
            return docNo + QStringLiteral(": refused: %1 (goods %2, discount %3 of %4 open)")
                               .arg(GoodsReturnRefusalText(check))
                               .arg(ReturnedGoodsValue(note, settings))
                               .arg(note.DiscountAmount)
                               .arg(note.MaxDiscount);
        QString error;
        if (!SaveGoodsReturn(db(), note, vat, settings, &error))
            return docNo + QStringLiteral(": not saved: ") + error;
        if (!post)
            return {};
        CGLStartScriptedWaiter waiter([this](int) { return runStockJob(1) >= 0; });
        if (PostReturnGL(db(), note, vat, waiter, kReturnMarkLooks, &error) != kReturnPosted)
            return docNo + QStringLiteral(": not posted: ") + error;
        return {};
    }

    // The value per point and what the till keeps drawn anew: for the till before a sale,
    // for the goods return before a note or its undo.
    void drawTillPoints()
    {
        app.posConfig.MarkType = int(dice.bounded(3));
        app.posConfig.ValuePerMark1 = app.posConfig.ValuePerMark2 = kValuesPerMark[dice.bounded(3)];
    }
    void drawReturnPoints()
    {
        settings.MarkType = int(dice.bounded(3));
        settings.ValuePerMark1 = settings.ValuePerMark2 = kValuesPerMark[dice.bounded(3)];
    }

    // The stored note cancelled as the form cancels it.
    bool cancelNote(const QString& docNo)
    {
        drawReturnPoints();
        CGoodsReturnNote stored;
        CDocumentDetail vat(&db());
        return ConfirmCancelReturn(db(), docNo).ok() && LoadGoodsReturn(db(), docNo, stored, settings) &&
               inTransaction([&](QString* error) {
                   return LockReturnAndItsSale(db(), docNo) &&
                          MarkDocumentCancelled(db(), QStringLiteral("KXCreditNote"), docNo, error) > 0 &&
                          CancelReturnRows(db(), stored, vat, settings, error);
               });
    }

    // The stored note deleted as the form deletes it.
    bool deleteNote(const QString& docNo)
    {
        drawReturnPoints();
        CGoodsReturnNote stored;
        CDocumentDetail vat(&db());
        return LoadGoodsReturn(db(), docNo, stored, settings) && ConfirmDeleteData(stored).ok() &&
               inTransaction([&](QString* error) { return DeleteGoodsReturn(db(), stored, vat, settings, error); });
    }

    // The sale made a full tax invoice naming buyer, or its invoice saved again naming it.
    void invoice(Sale& sale, const QString& buyer, int serial)
    {
        CTaxInvoiceEntry entry;
        entry.isNew = sale.taxNo.isEmpty();
        entry.DocNo = entry.LoadedDocNo = sale.docNo;
        entry.TaxNo = QStringLiteral("TX%1").arg(serial, 4, 10, QLatin1Char('0'));
        entry.TaxDate = kReturnDay;
        entry.ArCode = buyer;
        entry.ArName = QStringLiteral("The buyer");
        entry.ArAddress = QStringLiteral("2 Buyer Road");
        QString why;
        ASSERT_TRUE(
            SaveTaxInvoice(db(), entry, {QStringLiteral("SA"), 7.0, QStringLiteral("instead of"), {}, settings}, &why))
            << why.toStdString();
        sale.taxNo = entry.TaxNo;
    }

    // The sale cancelled: as its full tax invoice is, or as an abbreviated one.
    void cancelSale(const Sale& sale)
    {
        if (sale.taxNo.isEmpty()) {
            const CAbbCancelResult result = CancelAbbTaxInvoice(db(), sale.docNo, CAbbCancelSettings{});
            ASSERT_EQ(result.outcome, AbbCancelOutcome::Cancelled) << result.error.toStdString();
            return;
        }
        ASSERT_EQ(CheckTaxInvoiceCancel(db(), false, sale.docNo, sale.taxNo, kReturnDay),
                  TaxInvoiceCancelRefusal::None);
        ASSERT_TRUE(inTransaction(
            [&](QString* error) { return WriteTaxInvoiceCancel(db(), sale.docNo, nullptr, nullptr, error); }));
    }

    // The four counters of every customer the bills name.
    QStringList counters()
    {
        return rows(
            "SELECT Code, SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr"
            " WHERE Code IN (?, ?, ?, ?, ?) ORDER BY Code",
            {kBuyer, kOtherMember, kPerson, kCompany, kWalkIn});
    }

    // The members' points cleared and reprocessed by the settings the till and the returns
    // count by: every customer's counters come back to where the documents left them.
    void expectReprocessKeepsCounters()
    {
        const QStringList before = counters();
        // Cleared first, by the program's own clear: the run must rebuild them.
        CClearPointsChoice all;
        all.ClearMark1 = all.ClearMark2 = all.ClearAmount1 = all.ClearAmount2 = true;
        ASSERT_GE(ExecuteClear(db(), BuildClearSQL(all)), 0);
        CMemberPointSettings points;
        points.MemberMode = settings.MemberMode;
        points.MarkType = settings.MarkType;
        points.MARKCON = settings.MARKCON;
        points.ValuePerMark1 = settings.ValuePerMark1;
        points.ValuePerMark2 = settings.ValuePerMark2;
        points.AmountPoint = settings.AmountPoint;
        const CMemberPointRun run = ReprocessMemberPoints(db(), points, {});
        ASSERT_TRUE(run.Ok) << run.Error.toStdString();
        EXPECT_EQ(counters(), before) << "the reprocess moved a customer's counters";
    }

    // What the books audit finds now that it did not find before the first bill.
    QStringList newBreaks()
    {
        QStringList lines;
        for (const testsupport::BooksBreak& broken : testsupport::AuditBooks(auditor))
            if (!m_breaksBefore.count(broken.line))
                lines << broken.line;
        return lines;
    }

    static std::uint32_t seed()
    {
        const QByteArray chosen = qgetenv("POS_SPLIT_SEED");
        return chosen.isEmpty() ? 20261217u : std::uint32_t(chosen.toULong());
    }

    // Each note's figures: none of a class it takes no goods of, none below 0, together its
    // credit; and its voucher balanced.
    QStringList unsoundNotes(const QString& saleDocNo)
    {
        return rows(
            "SELECT n.DocNo FROM KXCreditNote n JOIN KXInvCreditNote l ON l.CreditNoteNo = n.DocNo WHERE l.InvoiceNo = ? AND n.IsCancel = 0 AND (n.SumofBeforeTax < 0 OR n.SumOfTaxAmount < 0"
            " OR n.SumOfExceptTax < 0 OR n.SumOfZeroTax < 0"
            " OR ABS(n.SumofBeforeTax + n.SumOfTaxAmount + n.SumOfExceptTax + n.SumOfZeroTax - n.SumofDiffAmount) > 0.005"
            " OR (n.SumofBeforeTax + n.SumOfTaxAmount <> 0 AND NOT EXISTS (SELECT 1 FROM KXCreditNoteSub c"
            " WHERE c.DocNo = n.DocNo AND c.ExceptTax = 0))"
            " OR (n.SumOfExceptTax <> 0 AND NOT EXISTS (SELECT 1 FROM KXCreditNoteSub c"
            " WHERE c.DocNo = n.DocNo AND c.ExceptTax = 1))"
            " OR (n.SumOfZeroTax <> 0 AND NOT EXISTS (SELECT 1 FROM KXCreditNoteSub c"
            " WHERE c.DocNo = n.DocNo AND c.ExceptTax = 2))"
            " OR (SELECT ABS(SUM(t.Debit) - SUM(t.Credit)) FROM KXTransSub t WHERE t.DocNo = n.DocNo"
            " AND t.Source = 7) > 0.005"
            " OR NOT EXISTS (SELECT 1 FROM KXTrans t WHERE t.DocNo = n.DocNo AND t.Source = 7)) ORDER BY n.DocNo",
            {saleDocNo});
    }

    static QString joined(std::initializer_list<double> figures)
    {
        QStringList texts;
        for (const double figure : figures)
            texts << QString::number(figure, 'f', 2);
        return texts.join(QLatin1Char('|'));
    }

    // The four figures of the statement's first row, with two decimals, joined by "|".
    QString fourFigures(const char* sql, const QString& saleDocNo)
    {
        CZRowset row(&db());
        if (!row.Open(QString::fromUtf8(sql), {saleDocNo}) || row.IsEOF())
            return QStringLiteral("?");
        return joined({row.GetFieldValueDouble(1, 4), row.GetFieldValueDouble(2, 4), row.GetFieldValueDouble(3, 4),
                       row.GetFieldValueDouble(4, 4)});
    }

    QString notesFigures(const QString& saleDocNo)
    {
        return fourFigures(
            "SELECT SUM(n.SumofBeforeTax), SUM(n.SumOfTaxAmount), SUM(n.SumOfExceptTax),"
            " SUM(n.SumOfZeroTax) FROM KXCreditNote n JOIN KXInvCreditNote l"
            " ON l.CreditNoteNo = n.DocNo WHERE l.InvoiceNo = ? AND n.IsCancel = 0",
            saleDocNo);
    }

    // The sale's before-tax and VAT as stored, its exempt and zero-rated goods less their
    // share of the bill discount.
    QString saleFigures(const QString& saleDocNo)
    {
        CZRowset row(&db());
        if (!row.Open("SELECT BeforeTaxAmount, TaxAmount, TotalAmount, ExceptTaxAmount, ZeroTaxAmount, DiscountAmount"
                      " FROM KXArInvoice WHERE DocNo = ?",
                      {saleDocNo}) ||
            row.IsEOF())
            return QStringLiteral("?");
        const CTaxClassAmounts goods{row.GetFieldValueDouble(3, 4), row.GetFieldValueDouble(4, 4),
                                     row.GetFieldValueDouble(5, 4)};
        const CDiscountedFigures net = DiscountedFigures(goods, row.GetFieldValueDouble(6, 4), 7, 2);
        return joined({row.GetFieldValueDouble(1, 4), row.GetFieldValueDouble(2, 4), net.exemptNet, net.zeroRatedNet});
    }

    // The classes the sale's live notes give back beyond what the sale charged of them:
    // before-tax, VAT, exempt and zero-rated.
    QStringList overCharged(const QString& saleDocNo)
    {
        const QStringList notes = notesFigures(saleDocNo).split(QLatin1Char('|'));
        const QStringList sale = saleFigures(saleDocNo).split(QLatin1Char('|'));
        static const char* const names[] = {"before-tax", "VAT", "exempt", "zero-rated"};
        QStringList over;
        for (int i = 0; i < 4; ++i)
            if (notes.value(i).toDouble() > sale.value(i).toDouble() + 0.005)
                over << QStringLiteral("%1 %2 of %3").arg(QLatin1String(names[i]), notes.value(i), sale.value(i));
        return over;
    }

    // What the sale's live notes keep that they took off the counters, and what the bill
    // earned: SumMarkCount1|SumMarkCount2|SumMarkValue1|SumMarkValue2.
    QString notesTook(const QString& saleDocNo)
    {
        return fourFigures(
            "SELECT COALESCE(SUM(n.SumMarkCount1), 0), COALESCE(SUM(n.SumMarkCount2), 0),"
            " COALESCE(SUM(n.SumMarkValue1), 0), COALESCE(SUM(n.SumMarkValue2), 0)"
            " FROM KXCreditNote n JOIN KXInvCreditNote l ON l.CreditNoteNo = n.DocNo"
            " WHERE l.InvoiceNo = ? AND n.IsCancel = 0",
            saleDocNo);
    }
    QString billEarned(const QString& saleDocNo)
    {
        return fourFigures(
            "SELECT SumMarkCount1, SumMarkCount2, SumMarkValue1, SumMarkValue2 FROM KXArInvoice"
            " WHERE DocNo = ?",
            saleDocNo);
    }

    testsupport::TempWorkstation workstation;
    QStringList messages;
    // The audit's connection: on the program's, the sales' statements would push the
    // audit's out of those kept prepared, to be planned anew at every audit.
    CZDataSource auditor;
    std::set<QString> m_breaksBefore;
    QRandomGenerator dice{seed()};
};

TEST_P(GoodsReturnSplitTest, EverySaleReturnedOrCancelledByAnyRoadLeavesTheBooksAndTheCustomersWhereItFoundThem)
{
    const std::uint32_t runSeed = seed();
    SCOPED_TRACE(QStringLiteral("seed %1 (POS_SPLIT_SEED)").arg(runSeed).toStdString());
    constexpr int kSales = 12;
    const QString buyers[] = {QString(), kOtherMember, kPerson, kCompany};
    int offeredWhole = 0;
    int documents = 0;  // numbers the bills' times and the invoices
    for (int saleNo = 1; saleNo <= kSales; ++saleNo) {
        // The roads go round so that, whatever the seed, each buyer is named at each time
        // and with each fate of the first note (a moved one's other sale so cancelled as an
        // abbreviated and as a full tax invoice); the seed draws the bills, their splits and
        // their discounts.
        const Buyer buyer = Buyer(saleNo % 4);
        const InvoiceTime when = InvoiceTime((saleNo / 4) % 3);
        const FirstNote first = FirstNote((saleNo + saleNo / 4) % 4);
        const bool keepOffers = saleNo % 2 == 0;
        const QStringList countersBefore = counters();
        drawTillPoints();
        Sale sale = sell(dice, saleNo % 5 == 0 ? kWalkIn : kBuyer, ++documents);
        ASSERT_FALSE(HasFailure());
        SCOPED_TRACE(QStringLiteral("sale %1 (%2), invoiced to %3 at %4, first note %5")
                         .arg(saleNo)
                         .arg(sale.docNo)
                         .arg(int(buyer))
                         .arg(int(when))
                         .arg(int(first))
                         .toStdString());
        const Split split = drawSplit(dice, sale, 1 + int(dice.bounded(4)));
        const auto invoiceAt = [&](InvoiceTime time) {
            if (buyer != Buyer::None && when == time)
                invoice(sale, buyers[int(buyer)], ++documents);
        };
        // A moved note is saved first against another sale of the member's, which a full
        // tax invoice may give to the buyer before the note leaves it.
        Sale other;
        const QString movedNote = QStringLiteral("CN%1-M").arg(saleNo);
        if (first == FirstNote::Moved) {
            other = sell(dice, kBuyer, ++documents);
            ASSERT_FALSE(HasFailure());
            const QString failure = returnPart(other, movedNote, {*other.sold.begin()}, DiscountChoice::Offered, false);
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
            if (buyer != Buyer::None)
                invoice(other, buyers[int(buyer)], ++documents);
        }
        invoiceAt(InvoiceTime::Before);
        for (size_t part = 0; part < split.size(); ++part) {
            const DiscountChoice choice = keepOffers ? DiscountChoice::Offered : DiscountChoice(dice.bounded(5));
            const QString docNo = QStringLiteral("CN%1-%2").arg(saleNo).arg(part + 1);
            QString failure;
            if (part == 0 && first == FirstNote::Moved) {
                failure = returnPart(sale, movedNote, split[part], choice, true, true);
            } else if (part == 0 && first == FirstNote::Deleted) {
                failure = returnPart(sale, docNo, split[part], choice, false);
                ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
                ASSERT_TRUE(deleteNote(docNo));
                failure = returnPart(sale, docNo + QStringLiteral("A"), split[part], choice);
            } else {
                failure = returnPart(sale, docNo, split[part], choice);
            }
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
            EXPECT_EQ(overCharged(sale.docNo), QStringList()) << "after note " << part + 1;
            if (part == 0) {
                invoiceAt(InvoiceTime::Between);
                expectReprocessKeepsCounters();
            }
        }
        if (first == FirstNote::Cancelled) {
            ASSERT_TRUE(cancelNote(QStringLiteral("CN%1-1").arg(saleNo)));
            const QString failure =
                returnPart(sale, QStringLiteral("CN%1-1A").arg(saleNo), split[0], DiscountChoice::Offered);
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
        invoiceAt(InvoiceTime::After);
        if (first == FirstNote::Moved)
            cancelSale(other);
        ASSERT_FALSE(HasFatalFailure());

        EXPECT_EQ(counters(), countersBefore) << "every customer where the sale found them";
        EXPECT_EQ(unsoundNotes(sale.docNo), QStringList()) << "a note's figures do not stand on its goods";
        EXPECT_EQ(number("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {sale.docNo}), 1)
            << "returned in full";
        offeredWhole += keepOffers ? 1 : 0;
        EXPECT_EQ(notesFigures(sale.docNo), saleFigures(sale.docNo))
            << split.size() << (keepOffers ? " notes keeping the offers" : " notes with discounts typed");
        EXPECT_EQ(number("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {sale.docNo}), 0);
        EXPECT_EQ(notesTook(sale.docNo), billEarned(sale.docNo)) << "what the notes took of the bill's points";
        expectReprocessKeepsCounters();
        const QStringList broken = newBreaks();
        EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
        if (HasFailure())
            return;
    }
    EXPECT_EQ(offeredWhole, kSales / 2);
}

GOODS_RETURN_ENGINES(GoodsReturnSplitTest);

}  // namespace
