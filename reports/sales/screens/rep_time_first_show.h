#pragma once
// A report view asks for its ranges when it is first shown, once the window is up.

class CBaseReportView;

void AskRangesOnFirstShow(CBaseReportView& view);
