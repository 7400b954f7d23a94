#pragma once
// An item code typed into a form's item field and confirmed with Enter, taken as the item
// list's pick would be: the stored item's code, or a message when there is no such item.

#include <QString>

class CKMergeEdit;

// The stored code of the item typed into the field; empty when the field is empty or (the
// user told, the field keeping the focus) no item has the code.
QString TypedItemCode(CKMergeEdit& field);
