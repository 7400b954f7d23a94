#pragma once
// The commands of a report view, in the order the report toolbar and the report's context
// menu show them; 0 stands for a separator. Each is a command id whose caption is the
// text of that id.

#include "framework/core/command_ids.h"

inline constexpr int kReportCommands[] = {kCmdPreviousPage,     kCmdNextPage,
                                          kCmdGoToPage,         kCmdExportData,
                                          kCmdRefresh,          0,
                                          kCmdColumnProperties, kCmdShowHideColumns,
                                          kCmdColumnColour,     0,
                                          kCmdFindData,         kCmdPrint,
                                          kCmdFilePrintPreview};
