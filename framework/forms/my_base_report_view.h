#pragma once
// The program's base of every report view: the company database, the five report fonts
// of the user, the report folder and the company name handed to the engine; the frame's
// caption; F5 asks for the report again, F7 is swallowed, F11 previews; the report
// toolbar's commands with their enabling, offered again by a right click; the exchange with the report's parameter dialog
// (its settings kept per user and report); and the condition block at the report's end.

#include <QStringList>
#include <functional>

#include "platform/preview/base_report_view.h"
#include "platform/report/report_statement.h"

class CMyBaseReportDialog;

class CMyBaseReportView : public CBaseReportView {
    Q_OBJECT
public:
    explicit CMyBaseReportView(QWidget* parent = nullptr);
    ~CMyBaseReportView() override;

    // The frame's caption becomes the report title.
    virtual void OnInitialUpdate();
    // The report chosen again from the menu while it is open: it asks for its ranges
    // again, as when it first showed; cancelled, it keeps what it shows.
    Q_INVOKABLE void OnChosenAgain();

    // A command of the report toolbar or the menu; true when the view handled it.
    Q_INVOKABLE virtual bool onCommand(int id);
    Q_INVOKABLE virtual bool IsCommandEnabled(int id) const;

    // Runs a parameter dialog modally: exec() unless a test fills the dialog in; returns
    // its result.
    using DialogRunner = std::function<int(CMyBaseReportDialog& dialog)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // Runs the report's parameter dialog: the view's settings go in, and only when the
    // dialog ends with OK do the settings (saved for the user and report), the statement
    // and the condition lines come back. Nonzero when confirmed.
    int RunParameterDialog(CMyBaseReportDialog& dialog);
    const CReportStatement& ReportStatement() const { return m_statement; }
    const QStringList& ConditionLines() const { return m_conditionLines; }

    // The condition block after the grand total: a bold heading (the text of headingKey),
    // then the lines (or one "print all" line when there are none); nothing when the
    // settings say not to print it.
    void AddConditionRows(const QStringList& conditions,
                          const QString& headingKey = QStringLiteral("CONDITIONPRINTREPORTSTANDDARD"));
    // A run that found nothing says so, then prints the conditions it was asked for.
    void AddEmptyResultRows() override;
    // The text that heads the condition block.
    virtual QString ConditionHeadingKey() const { return QStringLiteral("CONDITIONPRINTREPORTSTANDDARD"); }

    // Column commands on the report shown: its caption, width and alignment, which
    // columns show, and a column's text colour; kept in the user's layout.
    void OnRepColproperty();
    void OnRepShowHideCol();
    void OnRepColorCol();

    // Printing, the preview's print and export need "Can print reports".
    bool MayPrint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A right click offers the report's own commands, as its toolbar does.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The first showing asks for the ranges (the parameter dialog) once the window is up.
    void AskForRangesOnFirstShow() { m_asksForRangesOnFirstShow = true; }

private:
    void loadSavedSettings();

    DialogRunner m_runDialog;
    CReportStatement m_statement;
    QStringList m_conditionLines;
    bool m_savedSettingsRead = false;
    bool m_initialUpdateDone = false;
    bool m_asksForRangesOnFirstShow = false;
};
