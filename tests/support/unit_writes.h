#pragma once
// The writes a piece of work runs on one connection, as the tests that refuse each write of
// a unit in turn count them (CZDataSource::FailNthChange counts every INSERT, UPDATE and
// DELETE from the moment it is set), and which of them such a test refuses.

#include <QStringList>
#include <vector>

class CZDataSource;

namespace testdb {

// While it lives, every statement that changes data run on db is added to writes, in order.
class UnitWritesRecorder {
public:
    UnitWritesRecorder(CZDataSource& db, QStringList& writes);
    ~UnitWritesRecorder();
    UnitWritesRecorder(const UnitWritesRecorder&) = delete;
    UnitWritesRecorder& operator=(const UnitWritesRecorder&) = delete;

private:
    CZDataSource& m_db;
};

// The writes to refuse one in turn, counted from 1, of work that ran these statements in
// order: each write where something new begins (the first of its statement after the one
// before it) and the last. A run of alike writes (a document's lines) is refused at its
// first and at its end, not at every line: a retry that starts from what it was given
// meets the same statements whichever line of the run was refused.
std::vector<int> WritesToRefuse(const QStringList& writes);

}  // namespace testdb
