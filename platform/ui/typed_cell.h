#pragma once
// A table's cell being typed in keeps the typed text in its editor until the cursor leaves
// the cell. A command given by a key (Ctrl+S) leaves the cursor where it is, so the text
// is handed to the table first, or the save would write the cell as it was.

// Hands the text of the cell being typed in, where the cursor is, to its table; the cell
// stays open for typing.
void CommitTypedCell();
