#pragma once
// A pseudo-terminal standing in for a serial line or a port: the device under test opens
// the terminal end by its path, the test reads what arrives at the other end. Both ends
// are raw, so bytes cross unchanged.

#include <termios.h>
#include <QByteArray>
#include <QString>

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return m_master >= 0 && m_terminal >= 0; }
    // The terminal end's path, for the opener under test.
    QString path() const { return m_path; }

    // The terminal end's line settings as the other end sees them.
    termios settings() const;
    void setSettings(const termios& settings);

    // Reads from the other end until count bytes came or nothing more arrives for a while.
    QByteArray read(qsizetype count);
    // Everything written to the terminal end so far, read from the other end: a mark the
    // test writes through its own terminal end arrives right behind it, so the read ends
    // there rather than waiting for bytes that may never come.
    QByteArray readWritten();
    // Writes through the terminal end until the pair holds no more unread bytes.
    void fill();
    // Closes the other end: the terminal end is left without a reader.
    void closeOtherEnd();

private:
    int m_master = -1;
    int m_terminal = -1;
    QString m_path;
};
