#pragma once
// The report options a parameter dialog edits and a report view prints by, copied whole
// between the two. The print-conditions flag comes first.

struct CRepParameter {
    int printConditions = 1;  // nonzero: the report ends with its condition block
    int showPageNumbers = 1;
    int showDate = 1;
    int verticalLines = 0;     // lines between the columns
    int useProgramLayout = 0;  // nonzero: the program's columns even where the user saved a layout

    bool operator==(const CRepParameter&) const = default;
};
