#pragma once
// The look-up of a member code edit in the member reports: the customer list narrowed to
// the customers who carry a member id (NULL and '' alike are none); a chosen row's code
// goes into the edit.

class CKMergeEdit;

void BrowseMemberCode(CKMergeEdit* edit);
