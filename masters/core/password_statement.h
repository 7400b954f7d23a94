#pragma once
// What a statement typed into the SQL query view may not read: the sale and price-change
// password hashes (KXSale.PWord and CPWORD) and the server's own password catalogues. A
// hash read out could be guessed at leisure on another machine, past the wait the tills
// put between refusals.
//
// The statement is read as words, letter case, quotes and comments aside (a comment is
// read like the rest, since the server may end it elsewhere than this reading would), so
// a name is found however the statement spells it. Refused:
// - a password column or catalogue named anywhere;
// - identifiers written with Unicode escapes, and the server functions that run a
//   statement held in a text or dump whole tables (query_to_xml and its kin), either of
//   which could name them without spelling them;
// - on KXSale, every way to read its columns without naming them: a "*" (COUNT(*) aside),
//   the table or its alias used as a whole row (row_to_json(s), s::text) and a list that
//   renames its columns.
// A harmless statement may be refused with them (a "*" over a derived table of KXSale);
// naming the columns wanted always passes.

#include <QString>

// The first name or sign in the statement that would read passwords; empty when there is
// none.
QString PasswordHolderNamedIn(const QString& statement);
