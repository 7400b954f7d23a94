#pragma once
// The receipt ("slip") engine: prints a saved bill on a character printer from a
// plain-text template the shop writes. Texts are worked on as code page 874 bytes;
// Thai lines go out as three physical lines (upper marks, base characters, lower marks)
// for printers without combining glyphs.
//
// The owner opens the output (a port or a printer queue), hands it in with SetOutput,
// and closes it afterwards; the engine never opens or closes a device.

#include "platform/db/zoledb.h"
#include "platform/device/device_output.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The company's and the till's settings a receipt reads; the owner fills them.
struct CSlipSettings {
    int PaperType = 0;      // 0 the normal form; any other the 5.5-inch form
    int PrnType = 0;        // 0 KU42 code, 2 old TIS code, 1 (or any other) the bytes as they are
    int PrinterFormat = 0;  // 1 a thermal printer
    QString AbbRemark;      // the till's remark, one printed line per text line
    QString CompanyName;
    QString TaxNumber;
    QString Address;
    QString Telephone;
    int AmountPoint = 2;
    int QtyPoint = 2;
    int DeficitStatus = 1;    // negative amounts: 0 with a minus sign, else in parentheses
    int DefaultArName = 0;    // customer names: 0 Name1, 1 Name2
    int DefaultItemName = 0;  // item names: 0 Name1, 1 Name2
};

class CSlipPrinter {
public:
    // The line buffers hold this many columns; a template wider than them is refused.
    static constexpr int kLineColumns = 301;
    // The bill's lines carry their item's names in columns of this prefix and the item
    // table's column name ("SlipItemName1").
    static constexpr char kLineItemPrefix[] = "SlipItem";

    CSlipPrinter(CZDataSource& source, const CSlipSettings& settings);
    ~CSlipPrinter();
    CSlipPrinter(const CSlipPrinter&) = delete;
    CSlipPrinter& operator=(const CSlipPrinter&) = delete;

    void SetOutput(CDeviceOutput* output);
    CDeviceOutput* Output() const;

    void InitPrinter();
    bool LoadTemplate(const QString& path);
    void OpenBill(const QString& billNo);
    void PrintSection(const QString& code);
    void PrintDetailLines();
    void PrintPaymentSections();
    void PrintRemarkLines();
    void SendFormFeed();
    void WriteRaw(const QByteArray& bytes);
    // Sends what a printer queue still holds as a job of its own, so a template without
    // a paper cut still prints its receipt now.
    void FinishReceipt();

private:
    // A template line split once at loading: its section code and the text after it.
    struct TemplateLine {
        QByteArray section;
        QByteArray rest;
    };

    struct ThaiLevels {
        QByteArray upper;
        QByteArray base;
        QByteArray lower;
    };

    void ClearLineBuffers();
    QByteArray ComposeThaiGlyphs(const QByteArray& text) const;
    ThaiLevels SplitThaiLevels(const QByteArray& text) const;
    static int ThaiColumnCount(const QByteArray& text);
    static QByteArray FitToWidth(const QByteArray& text, int width, bool thaiAware);
    void PlaceText(int column, const QByteArray& text, int width, const QByteArray& alignment);
    void AlignText(const QByteArray& alignment, const QByteArray& text);
    QByteArray SubstituteVariables(const QByteArray& text);
    QByteArray ResolveHeaderVariable(const QByteArray& name);
    QByteArray ResolveLineVariable(const QByteArray& name);
    void TranslateLines();
    void EmitLines();
    void PrintRule();
    void CutPaper();

    void PrintLetterSectionLine(const QByteArray& rest);
    void PrintDetailSectionLine(const QByteArray& rest, bool detailLine);
    void EndPrintedLine();
    QByteArray HeaderColumn(const QString& column) const;
    QByteArray LookUp(const QString& table, const QString& keyColumn, const QString& field,
                      const QString& keyValue) const;
    // Rows of a query on the bill's lines; none when it failed or found nothing.
    std::optional<int> RowCountOf(const QString& sql) const;
    // The bill's quantities summed, at the company's quantity decimals; none when the
    // query failed.
    std::optional<QByteArray> SumQuantity() const;
    double HeaderAmount(const QString& column) const;

    CZDataSource& m_Source;
    CSlipSettings m_Settings;
    CDeviceOutput* m_Output = nullptr;

    QByteArray m_NarrowSpacing;
    QByteArray m_NormalSpacing;
    QByteArray m_LineFeed;
    QByteArray m_FormFeed;
    QByteArray m_CondensedOn;
    QByteArray m_CondensedOff;
    QByteArray m_QualityOff;
    QByteArray m_QualityOn;
    QByteArray m_Initialise;
    QByteArray m_Pitch12;
    QByteArray m_Pitch15;
    QByteArray m_Pitch10;

    QByteArray m_RemarkLine;
    QList<TemplateLine> m_TemplateLines;
    QByteArray m_TemplateFile;            // the last template loaded, as read from its file
    QList<QByteArray> m_TemplateOptions;  // the bytes its options send at each load
    int m_JournalFlag = 0;
    int m_JournalColumn = 0;
    QString m_BillNo;
    CZRowset m_Header;
    CZRowset m_Lines;
    int m_RuleLength = 100;
    int m_PageWidth = 100;
    int m_RunningColumn = 0;
    QByteArray m_Upper;
    QByteArray m_Base;
    QByteArray m_Lower;
    QByteArray m_Spool;
    int m_SpoolSend = 0;
};
