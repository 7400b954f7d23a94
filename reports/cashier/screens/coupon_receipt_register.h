#pragma once
// Registers the coupon and card receipt reports with the view registry.

class CViewRegistry;

void RegisterReceiptReports(CViewRegistry& views);
