#pragma once
// The program's base of every report's parameter dialog: the caption, the screen font,
// translated captions, a column of five command buttons at the right (start, close,
// usage, properties, test statement) on a window 100 pixels wider than the concrete
// dialog built it, F1 help and F7 swallowed, and the properties dialog over the report's
// print settings. Close and Escape end the dialog with 0; start ends it with OK once the
// concrete dialog accepted its ranges and built its statement and condition lines.

#include <QString>
#include <QStringList>

#include "platform/preview/base_report_dialog.h"

class QPushButton;

class CMyBaseReportDialog : public CBaseReportDialog {
    Q_OBJECT
public:
    // The command buttons' ids.
    enum CommandButton { kButtonStart = 1, kButtonClose, kButtonUsage, kButtonProperties, kButtonTestSQL };
    static constexpr int kWidening = 100;  // pixels the window is widened by for the buttons

    explicit CMyBaseReportDialog(int templateId = 0, QWidget* parent = nullptr);
    ~CMyBaseReportDialog() override;

    bool OnInitDialog() override;

    // Overridables: the base accepts any ranges, builds no statement and shows no usage.
    bool CheckReportCondition() override;
    CReportStatement BuildSQLScript() override;
    virtual void ShowUsage();

    // The Properties button: the print settings and the quick-print flag through
    // CDlgReportProperties, taken back only when it was confirmed.
    void OnProperties();
    // Close, Escape: the dialog ends with 0.
    void OnCancel();

    // The condition lines the last BuildSQLScript made, one text per line.
    const QStringList& ConditionLines() const { return m_conditionLines; }
    QPushButton* Button(int id) const;

    void reject() override;

    QString DialogTitle;
    QString HelpKey;  // the help F1 opens; empty: none

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Filled by the concrete dialog's BuildSQLScript.
    QStringList m_conditionLines;

private:
    void placeButtons();

    QPushButton* m_buttons[5] = {};
};
