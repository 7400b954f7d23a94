#pragma once
// The document-type index that PostGL switches on: one row per index, naming the routine
// that posts it. An index without a routine posts nothing; adding a routine is one row.

#include "posting/gl/gl_result.h"

class CGLPosting;

struct CGLRoutineEntry {
    int index;
    CGLPostResult (CGLPosting::*routine)();
};

constexpr int kGLDocTypeCount = 35;  // indexes 0 to 34

// The row of an index, or nullptr for an index outside the table (and for 28 to 33).
const CGLRoutineEntry* FindGLRoutine(int index);
