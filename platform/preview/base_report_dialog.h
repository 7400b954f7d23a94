#pragma once
// The base of every report's parameter dialog. It keeps what the report view hands in
// and takes back (the report options, the quick-print flag, the base table and SELECT),
// shows the report options over a frame of the concrete dialog and an example picture
// over another, and serves the start and test buttons. A concrete dialog checks its
// ranges (CheckReportCondition) and builds its statement (BuildSQLScript).

#include <QString>

#include "platform/report/rep_parameter.h"
#include "platform/report/report_print_settings.h"
#include "platform/report/report_statement.h"
#include "platform/ui/base_dialog.h"

class QCheckBox;

class CBaseReportDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CBaseReportDialog(int templateId = 0, QWidget* parent = nullptr);

    void SetBaseTable(const QString& table) { m_baseTable = table; }
    const QString& baseTable() const { return m_baseTable; }
    void SetBaseSelect(const QString& sql) { m_baseSelect = sql; }
    const QString& baseSelect() const { return m_baseSelect; }
    // Copied whole from the view before the dialog runs and back after it ended with OK.
    void SetPrintSettings(const ReportPrintSettings& settings);
    const ReportPrintSettings& printSettings() const { return m_settings; }
    // The report options of the settings alone.
    void SetRepParameter(const CRepParameter& parameter);
    const CRepParameter& repParameter() const { return m_settings.parameter; }
    void SetQuickPrint(int quickPrint) { m_quickPrint = quickPrint; }
    int quickPrint() const { return m_quickPrint; }

    // The statement BuildSQLScript built when the report was started; empty before.
    const CReportStatement& GetSQLScript() const { return m_script; }

    // Start: the options are read back, the concrete dialog's check runs (a refusal
    // leaves the dialog open), then its statement is built and kept and the dialog ends
    // with OK.
    void OnRepStart();
    // Test: shows the statement the dialog would build, with its values written in for
    // reading. Nothing is run.
    void OnTestSQL();

    // Overridables, in this order. The base accepts any ranges and builds no statement.
    virtual bool CheckReportCondition();
    // Shows the JPEG file (a relative path is taken in the dialog's folder) over the frame,
    // which is hidden; false when the file cannot be read (the frame then stays).
    virtual bool InitRepExamPicture(QWidget* frame, const QString& jpegPath);
    // Puts the report options, set from the block, over the frame, which is hidden.
    virtual void InitExCondition(QWidget* frame);
    virtual CReportStatement BuildSQLScript();
    // Reads the options shown back into the block.
    virtual void UpdateReportValue();

private:
    QString m_baseTable;
    QString m_baseSelect;
    ReportPrintSettings m_settings;
    int m_quickPrint = 0;
    CReportStatement m_script;
    // The options panel's check boxes, each with the field of the block it edits.
    struct OptionBox {
        QCheckBox* box;
        int CRepParameter::*field;
    };
    QList<OptionBox> m_options;
};
