#pragma once
// What the report tests read back: amounts of the rows, and PDF files through poppler's
// command-line tools.

#include <QString>
#include <QStringList>

#include "platform/report/report_model.h"

// A printed amount ("1,234.50", "(12.00)") in satang.
qint64 SatangOf(QStringView text);
// The rows of the page whose cell 1 is the text.
QList<int> RowsWithText(const CReportModel& model, int page, const QString& text);

int PdfPageCount(const QString& path);
QString PdfPageText(const QString& path, int page);  // page from 1
// The fonts of the PDF that are not embedded (pdffonts' "emb" column), by name.
QStringList PdfFontsNotEmbedded(const QString& path);
