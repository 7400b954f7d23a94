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
// The page's text (page from 1), as Thai skeletons (below).
QString PdfPageText(const QString& path, int page);
// Thai text without its vowel and tone marks above and below, SARA AM as SARA AA: the
// text layer of a PDF names some marks by the font's private variants of them (shifted
// left or down), which pdftotext gives back as they are, while the letters on the line come back in their order.
QString ThaiSkeleton(QString text);
// The fonts of the PDF that are not embedded (pdffonts' "emb" column), by name.
QStringList PdfFontsNotEmbedded(const QString& path);
