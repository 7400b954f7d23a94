#pragma once
// The order of one receipt from the shop's template: the template read (its options
// reach the printer), the bill opened, the head, the lines, the payments, the remark
// lines and the end; a copy printed again starts with section A. What a printer queue
// still holds then goes out as a job of its own.

#include <QString>

class CSlipPrinter;
class CZDataSource;

enum class ReceiptCopy { First, Again };

// Prints the receipt of billNo on the engine's output; false when the template could not
// be read (nothing is printed then). Amounts that the bill's columns give as text print
// with two decimals, the first time and again alike; the data source gets its own
// decimals back afterwards.
bool PrintReceiptFromTemplate(CSlipPrinter& slip, CZDataSource& source, const QString& templatePath,
                              const QString& billNo, ReceiptCopy copy, bool formFeed);
