#pragma once
// The list dialog as the postings of till bills show their lists: built over the posting
// dialog and run modally, or by the runner a test gives.

#include <QDialog>
#include <functional>

#include "posting/core/pos_post_run.h"

using PosInfoRunner = std::function<int(QDialog& dialog)>;

// The showList hook of a run: the rows in CDlgPosInfo over parent.
decltype(CPosPostHooks::showList) PosInfoListHook(QWidget* parent, const PosInfoRunner& runner);
