#pragma once
// The administrator's transfer of the shipped sample data: after a warning, every table
// the sample company has is replaced by its sample rows in one go, the table being copied
// named and the tables done counted on a bar. Only a transfer that went through resets
// the till's cashier, shift and machine, and only when the till's machine was one of the
// company's; a failed one leaves the company and the till as they were. The question
// before it names what of the company's it replaces.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "masters/setup/core/sample_transfer.h"

class QLabel;
class QProgressBar;

// Controls of the dialog.
enum SampleDataControl { kSampleTransfer = 10120, kSampleTableName = 10532, kSampleProgress = 10734 };

class CDlgSampleData : public CMyBaseDialog {
    Q_OBJECT
public:
    // folder: where the sample tables are (the shipped ones unless a test gives its own).
    explicit CDlgSampleData(QWidget* parent = nullptr, const QString& folder = {});

    bool OnInitDialog() override;
    // The Transfer button: asks first, naming what the transfer replaces, then TransferAll.
    void OnTransfer();
    // Copies every sample table, then resets the till when the plan says so; true when the
    // transfer went through.
    bool TransferAll(const CSampleTransferPlan& plan);
    // The question before a transfer: the warning, the kinds of the company's rows it
    // replaces with their counts, and what becomes of this till's settings.
    static QString Question(const CSampleTransferPlan& plan);

    QLabel* TableName() const { return m_tableName; }
    QProgressBar* Progress() const { return m_progress; }

private:
    QString m_sampleFolder;
    QLabel* m_warning = nullptr;
    QLabel* m_tableName = nullptr;
    QProgressBar* m_progress = nullptr;
};
