#pragma once
// One bill at the till on the sample company, on each engine: the till's logic with a
// recording output and scripted services, texts that read as their keys, a fixed clock
// (10 December 2026, 10:00) and a recorder of message boxes.

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string>

#include "framework/core/app_context.h"
#include "pos/core/pos_sale.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"
#include "support/company_fixture.h"
#include "support/temp_workstation.h"

// What the till's logic showed and played.
class RecordingTillOutput : public CTillOutput {
public:
    void ShowStatus(const QString& text) override;
    void WriteDisplay(const QByteArray& bytes) override;
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) override;
    void ClearItemSounds() override;
    void QueueItemWord(const QString& word) override;
    void QueueItemAmountAndWord(double amount, const QString& word) override;
    void QueueItemAmount(double amount) override;
    void ShowItemPicture(const QString& path) override;

    QStringList status;
    QStringList display;
    QStringList sounds;
    QStringList pictures;
};

// A number of a bill line as the sale grid shows it: with its decimals, a zero empty.
QString shown(const CBillNumber& number);
std::string shownText(const CBillNumber& number);

// Answers of the rest of the till, as a test scripts them.
class ScriptedTillServices : public CTillServices {
public:
    bool CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf,
                           const QString& unitCode, double quantity) override;
    bool ApprovePriceChange(QString* approver) override;
    void BrowseItem(const QString& text, const QString& quantityText, const QString& mode) override;
    bool CheckMember() override { return member; }

    QStringList stockChecks;
    bool stockEnough = true;
    int approvals = 0;
    bool approve = true;
    QStringList browses;
    bool member = false;
};

class SaleTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    CPosBill& bill() { return sale->bill(); }
    CPosConfig& till() { return app->posConfig; }
    CCompanyConfig& company() { return app->companyConfig; }

    // Enters each text as the command line hands it over.
    void enter(std::initializer_list<const char*> texts);
    // The bill's lines as "code quantity price total mark", joined by "; ".
    std::string lines() const;

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    std::unique_ptr<CAppContext> app;
    RecordingTillOutput output;
    ScriptedTillServices services;
    std::unique_ptr<CPosSale> sale;
    QStringList messages;
    int beeps = 0;
};

#define INSTANTIATE_SALE_TEST(suite)                                                 \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
