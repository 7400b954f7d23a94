/*
 * Makes promotion prices in bulk: finds the price-list rows in the given ranges, works out a new
 * price for each and stores the ones ticked. Process checks the conditions, turns them into a
 * CPromoRun shared by the whole batch, and returns sellable candidates apart from refused ones
 * without writing anything. SavePromoPrices takes that run with the candidates, judges the ticked
 * ones again and writes them in one save. Dates, customer groups and discount word live in the
 * run, while item, unit, barcode, quantities and price live in the candidate, so the two have to
 * stay together.
 */
#include "masters/prices/core/promo_wizard.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <utility>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/line_word.h"
#include "masters/core/grid_save.h"
#include "platform/core/discount_word.h"
#include "platform/core/typed_number.h"
#include "platform/core/xhelpers.h"
#include "platform/db/bound_condition.h"
#include "platform/db/dates.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

// The item columns the ranges narrow, in the order of PromoWizardItemRange.
const char* const kItemColumns[kWizardItemRanges] = {"i.Code",       "i.GroupCode", "i.TypeCode", "i.CategoryCode",
                                                     "i.FormatCode", "i.BrandCode", "i.MyClass",  "i.MyGrade",
                                                     "i.ColorCode",  "i.MySize"};
// Indexed by the chosen price level, counted from 0. A column name cannot be bound as a value, so
// the statement takes it from this fixed list.
const char* const kLevelColumns[kWizardPriceLevels] = {"p.SalePrice1", "p.SalePrice2", "p.SalePrice3", "p.SalePrice4",
                                                       "p.SalePrice5", "p.SalePrice6", "p.SalePrice7", "p.SalePrice8"};

// A candidate's key, with its values bound in this order: item, unit, barcode, the two
// quantities, the two dates and the two customer groups.
const QString kKeyCondition = QStringLiteral(
    "ItemCode = ? AND UnitCode = ? AND COALESCE(BarCode, '') = COALESCE(?, '') AND FromQty = ? AND ToQty = ?"
    " AND FromDate = ? AND ToDate = ? AND COALESCE(FromARGroup, '') = COALESCE(?, '')"
    " AND COALESCE(ToARGroup, '') = COALESCE(?, '')");

QString bindable(const QString& text) { return text.trimmed(); }

// The run's shared values as the conditions give them.
CPromoRun promoRun(const CPromoWizardConditions& conditions, const CPromoWizardSettings& settings)
{
    // Check and Process both build the run here, so what is checked is what gets used. Quantities
    // are rounded to the quantity decimals first, so comparisons and stored keys work on the
    // rounded figures. A date that cannot be read stays invalid, for Check to refuse.
    CPromoRun run;
    run.FromQty = XRound(ReadTypedNumber(conditions.FromQty).value, settings.QtyPoint);
    run.ToQty = XRound(ReadTypedNumber(conditions.ToQty).value, settings.QtyPoint);
    run.FromDate = dates::fromDisplay(conditions.FromDate, settings.YearType);
    run.ToDate = dates::fromDisplay(conditions.ToDate, settings.YearType);
    run.FromArGroup = bindable(conditions.ArGroups.From);
    run.ToArGroup = bindable(conditions.ArGroups.To);
    run.DiscountWord = conditions.DiscountWord.trimmed();
    return run;
}

bool quantityRefused(double quantity, int amountPoint)
{
    // A quantity that equals 0 at the amount decimals is refused too: with two decimals, 0.001
    // counts as 0.
    return quantity < 0 || AmountsEqual(quantity, 0, amountPoint);
}

// The price rows of the items in the ranges whose quantity tier meets the run's, with the
// level price, the run's quantity range narrowed to the tier, and whether the key each
// would make is stored already: one statement, the existence test joined in.
QString processStatement(const CPromoWizardConditions& conditions, const CPromoRun& run, QVariantList* values)
{
    // A level outside the list is pulled to the nearest end, so -1 reads SalePrice1 and 9 reads
    // SalePrice8.
    const int level = qBound(0, conditions.PriceLevel, kWizardPriceLevels - 1);
    // These two texts cut the tier to the run: a tier of 1 to 10 and a run of 5 to 20 give 5 to
    // 10. Each has two placeholders for the same value, one to compare and one to return.
    const QString fromQty = QStringLiteral("CASE WHEN p.FromQty > ? THEN p.FromQty ELSE ? END");
    const QString toQty = QStringLiteral("CASE WHEN p.ToQty < ? THEN p.ToQty ELSE ? END");
    const QVariantList narrowed{run.FromQty, run.FromQty, run.ToQty, run.ToQty};
    // Values are bound by position: the narrowed quantities for the select list, the same four
    // again inside EXISTS, the dates and groups, then the overlap test with ToQty before FromQty.
    // Moving a placeholder means moving its value. A tier of 1 to 10 is left out for a run of 11
    // to 20, as 10 is below 11. Items of PromoType 0 or 1 qualify, so set items and those priced
    // by steps stay out.
    QString sql =
        QStringLiteral(
            "SELECT p.ItemCode, p.UnitCode, p.BarCode, %1 AS LevelPrice, %2 AS FromQty, %3 AS ToQty,"
            " CASE WHEN EXISTS (SELECT 1 FROM TRMPromoPrice s WHERE s.ItemCode = p.ItemCode"
            " AND s.UnitCode = p.UnitCode AND COALESCE(s.BarCode, '') = COALESCE(p.BarCode, '')"
            " AND s.FromQty = %2 AND s.ToQty = %3 AND s.FromDate = ? AND s.ToDate = ?"
            " AND COALESCE(s.FromARGroup, '') = COALESCE(?, '') AND COALESCE(s.ToARGroup, '') = COALESCE(?, ''))"
            " THEN 1 ELSE 0 END"
            " AS Stored FROM TRMPriceList p INNER JOIN KXItem i ON i.Code = p.ItemCode"
            " WHERE (i.PromoType = 0 OR i.PromoType = 1) AND p.FromQty <= ? AND p.ToQty >= ?")
            .arg(QLatin1String(kLevelColumns[level]), fromQty, toQty);
    *values << narrowed << narrowed << run.FromDate << run.ToDate << run.FromArGroup << run.ToArGroup << run.ToQty
            << run.FromQty;
    // The range conditions follow the statement's own placeholders in the text, so their values
    // are appended last as well.
    CBoundCondition ranges;
    for (int range = 0; range < kWizardItemRanges; ++range)
        ranges.AddRange(QLatin1String(kItemColumns[range]), conditions.Items[range].From, conditions.Items[range].To);
    ranges.AddRange(QStringLiteral("p.UnitCode"), conditions.Units.From, conditions.Units.To);
    *values << ranges.Values();
    return sql + ranges.And() + QStringLiteral(" ORDER BY p.RowOrder");
}

// A level price and a quantity range: candidates alike in them get the same price and the
// same judgement of whether the till could sell it.
struct JudgedKey {
    double LevelPrice;
    double FromQty;
    double ToQty;
    // Exact comparison is enough here: two prices that differ in the last digit are merely judged
    // separately.
    bool operator==(const JudgedKey&) const = default;
};
// Hashes the same three fields that == compares, as QHash needs equal keys to have equal hashes.
size_t qHash(const JudgedKey& key, size_t seed = 0) { return qHashMulti(seed, key.LevelPrice, key.FromQty, key.ToQty); }

bool writeCandidate(CZDataSource& source, CMakeSQLScript& script, const CPromoRun& run,
                    const CPromoCandidate& candidate, QString* why)
{
    // Removing the row with the same key first lets the insert replace it, so no second row with
    // that key arises. Deleting nothing is normal for a new key; only a negative count is a
    // failure. The values follow the placeholder order of kKeyCondition.
    if (source.Execute(QStringLiteral("DELETE FROM TRMPromoPrice WHERE ") + kKeyCondition,
                       {candidate.ItemCode, candidate.UnitCode, candidate.BarCode, candidate.FromQty, candidate.ToQty,
                        run.FromDate, run.ToDate, run.FromArGroup, run.ToArGroup}) < 0)
        return false;
    // The script is shared by the whole batch, so the fields of the candidate before have to go
    // first.
    script.ClearFieldDataTemp();
    script.AddFieldForSave(QStringLiteral("ItemCode"), candidate.ItemCode, kFieldText);
    script.AddFieldForSave(QStringLiteral("UnitCode"), candidate.UnitCode, kFieldText);
    script.AddFieldValue(QStringLiteral("FromQty"), candidate.FromQty);
    script.AddFieldValue(QStringLiteral("ToQty"), candidate.ToQty);
    script.AddFieldValue(QStringLiteral("FromDate"), run.FromDate);
    script.AddFieldValue(QStringLiteral("ToDate"), run.ToDate);
    script.AddFieldForSave(QStringLiteral("FromARGroup"), run.FromArGroup, kFieldText);
    script.AddFieldForSave(QStringLiteral("ToARGroup"), run.ToArGroup, kFieldText);
    script.AddFieldForSave(QStringLiteral("SalePrice"), candidate.Price, kFieldNumber);
    script.AddFieldForSave(QStringLiteral("DiscountWord"), run.DiscountWord, kFieldText);
    script.AddFieldForSave(QStringLiteral("BarCode"), candidate.BarCode, kFieldText);
    script.AddFieldForSave(QStringLiteral("TaxType"), 1);
    if (!script.InsertDB(source, QStringLiteral("TRMPromoPrice"))) {
        *why = script.lastError();
        return false;
    }
    // An item that became a set's main item or steps-priced since the list was made
    // keeps its kind.
    return source.Execute(QStringLiteral("UPDATE KXItem SET PromoType = 1 WHERE Code = ? AND PromoType = 0"),
                          {candidate.ItemCode}) >= 0;
}

}  // namespace

// Reads the application's configuration in one place, so that the calculations below take
// decimals, year type and rounding mode from a parameter. The values are matched to the struct's
// fields by position.
CPromoWizardSettings AppPromoWizardSettings()
{
    const CAppContext& app = App();
    return {app.companyConfig.QtyPoint, app.companyConfig.AmountPoint, app.companyConfig.YearType,
            app.posConfig.AfterDecimalMode, app.companyConfig};
}

QString PromoCandidatePrice(int adjust, double levelPrice, const QString& ratio, const CPromoWizardSettings& settings)
{
    // Here the ratio itself is the price and the level price plays no part: "1,250.50" becomes
    // "1250.50", with no rounding.
    if (adjust == kAdjustCustom)
        return QString(ratio).remove(QLatin1Char(',')).trimmed();
    double price = levelPrice;
    if (adjust == kAdjustPlus || adjust == kAdjustMinus) {
        // The ratio is a discount word: "-" takes it off the level's price, "+" adds it.
        const double taken = XRound(ReadTypedChargeWord(levelPrice, ratio, 4).result.Taken, 4);
        // If the ratio comes to 20 on a level price of 200, minus gives 180 and plus gives 220.
        price = adjust == kAdjustMinus ? levelPrice - taken : levelPrice + taken;
        RoundSatangByMode(&price, settings.AfterDecimalMode);
    }
    return FormatAmount(price, settings.AmountPoint);
}

CPromoCandidateFault PromoCandidateFault(const CPromoRun& run, const CPromoCandidate& candidate,
                                         const CCompanyConfig& company)
{
    CPromoCandidateFault fault;
    // A promotion price of 0 is none: the till would sell at the list's price.
    const TypedNumber price = ReadTypedNumber(candidate.Price);
    // Tested before CheckPromotionRow, which is given a list price of 0 and so depends on the row
    // having a price of its own. A ratio that takes the full 50 off a level price of 50 ends up in
    // this branch.
    if (!price.ok() || price.value <= 0) {
        fault.kind = CPromoCandidateFault::NoPrice;
        return fault;
    }
    fault.row = {price.value, 0, candidate.FromQty, candidate.ToQty, run.DiscountWord};
    fault.fit = CheckPromotionRow(fault.row, company);
    if (!fault.fit.ok())
        fault.kind = CPromoCandidateFault::RowRefused;
    return fault;
}

QString PromoCandidateFaultText(const CPromoCandidate& candidate, const CPromoCandidateFault& fault,
                                const CCompanyConfig& company)
{
    switch (fault.kind) {
    case CPromoCandidateFault::None:
        return {};
    case CPromoCandidateFault::NoPrice:
        return AppText("MSG_PROMO_WIZARD_NO_PRICE").arg(candidate.Price);
    // Leaves the switch for the text below, which needs the row and fit that PromoCandidateFault
    // fills in before it sets this kind.
    case CPromoCandidateFault::RowRefused:
        break;
    }
    return PromotionRowFaultText(fault.row, fault.fit, company);
}

QString RefusedCandidatesText(const QList<CRefusedCandidate>& refused)
{
    QStringList lines;
    for (const CRefusedCandidate& row : refused) {
        const CPromoCandidate& candidate = row.Candidate;
        // One arg call with all the texts fills the places in a single pass, so a percent sign
        // followed by a digit inside a code is not taken for a place mark.
        lines << AppText("MSG_PROMO_WIZARD_REFUSED_ROW")
                     .arg(candidate.ItemCode, candidate.UnitCode, candidate.BarCode, QString::number(candidate.FromQty),
                          QString::number(candidate.ToQty), candidate.Price, row.Reason);
    }
    return lines.join(QLatin1Char('\n'));
}

QString CPromoWizard::Check(const CPromoWizardConditions& conditions) const
{
    // Goes from quantities through dates to price and words and returns the message key of the
    // first fault; an empty key lets Process go on.
    const CPromoRun run = promoRun(conditions, m_settings);
    if (quantityRefused(run.FromQty, m_settings.AmountPoint) || quantityRefused(run.ToQty, m_settings.AmountPoint))
        return QStringLiteral("MESS_ERROR_POSFRM1_01");
    // Rows of no quantity the till sells.
    if (run.FromQty > run.ToQty)
        return QStringLiteral("MSG_PROMO_WIZARD_QTY_REVERSED");
    // A row without dates never matches at the till.
    if (!run.FromDate.isValid() || !run.ToDate.isValid() || run.FromDate > run.ToDate)
        return QStringLiteral("MSG_PROMO_WIZARD_DATES");
    if (conditions.Adjust == kAdjustCustom) {
        // A price typed as every number is: "," only between thousands groups.
        const TypedNumber price = ReadTypedNumber(conditions.Ratio);
        // An empty price gets a message of its own. A price of 0 passes at this point and is
        // refused row by row in PromoCandidateFault.
        if (price.status == TypedNumber::Empty)
            return QStringLiteral("MESS_PROMO_RATIO_NOTNULL");
        if (!price.ok() || price.value < 0)
            return QStringLiteral("MESS_ERROR_SETPRICE");
    }
    // The ratio of "+" and "-", and the discount, are discount words the till will read.
    const bool ratioIsWord = conditions.Adjust == kAdjustPlus || conditions.Adjust == kAdjustMinus;
    // Only the shape of the words can be judged now, as each row has its own price; whether the
    // discount fits that price is left to PromoCandidateFault. The ratio is not read as a word for
    // a custom price, and not at all for an equal one.
    if ((ratioIsWord && !ReadDiscountWordShape(conditions.Ratio, m_settings.AmountPoint).ok()) ||
        !ReadLineWordShape(conditions.DiscountWord, m_settings.Company).ok())
        return QStringLiteral("MSG_PROMO_WIZARD_WORD");
    return {};
}

// Gives the positions of ticked candidates whose key an earlier ticked one already has, so the
// first of them is kept. Unticked candidates neither take a key nor get listed, and so cannot push
// out a ticked one.
QList<int> CandidatesNotKept(const QList<CPromoCandidate>& candidates)
{
    QList<int> notKept;
    QSet<QString> keys;
    for (int n = 0; n < candidates.size(); ++n) {
        const CPromoCandidate& candidate = candidates[n];
        if (!candidate.Ticked)
            continue;
        // Dates and customer groups are not in the key because the run gives all candidates the
        // same ones. Upper case makes codes match whatever their letter case, and the zero
        // character between the parts keeps "AB" with "C" apart from "A" with "BC".
        const QString key =
            QStringList{candidate.ItemCode.toUpper(), candidate.UnitCode.toUpper(), candidate.BarCode.toUpper(),
                        QString::number(candidate.FromQty), QString::number(candidate.ToQty)}
                .join(QChar(0));
        if (keys.contains(key))
            notKept << n;
        else
            keys.insert(key);
    }
    return notKept;
}

CPromoProcessResult CPromoWizard::Process(const CPromoWizardConditions& conditions, const PromoWizardProgress& progress)
{
    CPromoProcessResult result;
    result.MessageKey = Check(conditions);
    if (!result.MessageKey.isEmpty())
        return result;
    result.Run = promoRun(conditions, m_settings);
    QVariantList values;
    const QString sql = processStatement(conditions, result.Run, &values);
    // An equal price ignores the ratio, so text left in that field is dropped.
    const QString ratio = conditions.Adjust == kAdjustEqual ? QString() : conditions.Ratio;

    // Items share few distinct level prices and quantity tiers: the price of each pair is
    // adjusted, and whether the till could sell it judged, once.
    struct Judged {
        QString price;
        bool refused = false;
        QString why;  // refused: the fault as shown
    };
    // Lives for one call only: the adjustment, ratio and discount word also shape a judgement but
    // are not in the key, and they are fixed just for that long.
    QHash<JudgedKey, Judged> judged;
    const auto judge = [&](double levelPrice, CPromoCandidate& candidate) -> const Judged& {
        const JudgedKey key{levelPrice, candidate.FromQty, candidate.ToQty};
        auto found = judged.constFind(key);
        if (found == judged.constEnd()) {
            // The price has to be set before the fault is looked for, because PromoCandidateFault
            // reads it from the candidate.
            candidate.Price = PromoCandidatePrice(conditions.Adjust, levelPrice, ratio, m_settings);
            const CPromoCandidateFault fault = PromoCandidateFault(result.Run, candidate, m_settings.Company);
            found = judged.insert(key, {candidate.Price, fault.refused(),
                                        PromoCandidateFaultText(candidate, fault, m_settings.Company)});
        }
        // Needed on a hit, where this candidate has not been given a price yet.
        candidate.Price = found->price;
        // The reference points into the hash and may go stale at the next insertion, so it has to
        // be used before another row is judged.
        return *found;
    };

    CZRowset rows(&m_source);
    if (!rows.OpenForward(sql, values)) {
        result.Error = m_source.lastError();
        return result;
    }
    for (; rows.IsOpen() && !rows.IsEOF(); rows.FetchRow()) {
        CPromoCandidate candidate;
        // GetFieldValue counts columns from 1 and value() from 0, so value(3) is the fourth
        // column, LevelPrice, and GetFieldValueInt(7) is Stored. Reordering the select list in
        // processStatement shifts these numbers.
        candidate.ItemCode = rows.GetFieldValue(1);
        candidate.UnitCode = rows.GetFieldValue(2);
        candidate.BarCode = rows.GetFieldValue(3);
        // Rounded before judge is called, since the quantities are part of its key and of the row
        // that gets stored.
        candidate.FromQty = XRound(rows.value(4).toDouble(), m_settings.QtyPoint);
        candidate.ToQty = XRound(rows.value(5).toDouble(), m_settings.QtyPoint);
        candidate.Stored = rows.GetFieldValueInt(7) != 0;
        // A key that is stored already starts unticked, so its row is replaced only if it gets
        // ticked afterwards.
        candidate.Ticked = !candidate.Stored;
        if (const Judged& judgement = judge(rows.value(3).toDouble(), candidate); judgement.refused)
            result.Refused.append({std::move(candidate), judgement.why});
        else
            result.Candidates.append(std::move(candidate));
        // The count covers accepted candidates only, so it can be 0 while the first rows are
        // refused, and the same number may be reported again while refused rows follow. A false
        // answer cancels the run.
        if (progress && result.Candidates.size() % kPromoWizardProgressStep == 0 &&
            !progress(int(result.Candidates.size()))) {
            result.Cancelled = true;
            // A partial list is not handed back, so nothing of a cancelled run can be saved; the
            // refused rows gathered so far stay in the result.
            result.Candidates.clear();
            return result;
        }
    }
    return result;
}

bool CPromoWizard::SavePromoPrices(const CPromoRun& run, QList<CPromoCandidate>& candidates, const QString& shortWord,
                                   QString* error)
{
    // Two ticked candidates with one key would undo each other in writeCandidate, where the second
    // deletes the row just inserted for the first. The ticks are taken off in the caller's own
    // list.
    for (const int n : CandidatesNotKept(candidates))
        candidates[n].Ticked = false;
    QList<CRefusedCandidate> refused;
    for (const CPromoCandidate& candidate : std::as_const(candidates)) {
        if (!candidate.Ticked)
            continue;
        // Judged again with the price the candidate has now, because ticks and prices in the
        // caller's list may differ from what Process returned.
        if (const CPromoCandidateFault fault = PromoCandidateFault(run, candidate, m_settings.Company); fault.refused())
            refused.append({candidate, PromoCandidateFaultText(candidate, fault, m_settings.Company)});
    }
    // One refused candidate stops the whole save before anything is written, and the reasons are
    // given together, a line for each.
    if (!refused.isEmpty()) {
        *error = AppText("MSG_PROMO_WIZARD_REFUSED").arg(RefusedCandidatesText(refused));
        return false;
    }
    CMakeSQLScript script;
    // Passed along with no grids, so these writes and the log row are all that SaveMasterGrids has
    // to do. The first failure ends the loop with false and fails the save as a whole.
    const GridSaveWrites writes = [&](CZDataSource& source, QString* why) {
        for (const CPromoCandidate& candidate : std::as_const(candidates))
            if (candidate.Ticked && !writeCandidate(source, script, run, candidate, why))
                return false;
        return true;
    };
    if (!SaveMasterGrids(m_source, {}, writes, CGridLog{shortWord, kCmdPromotionWizard, int(candidates.size())}, error))
        return false;
    // Done only after the save went through, so a failed save leaves the Stored flags as they
    // were. Written candidates stay ticked, and saving them again replaces their rows.
    for (CPromoCandidate& candidate : candidates)
        if (candidate.Ticked)
            candidate.Stored = true;
    return true;
}
