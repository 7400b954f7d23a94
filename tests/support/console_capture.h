#pragma once
// What the program writes to the console (Qt's message handler) while a capture is alive,
// for tests of code that must run without noise. Header only.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ConsoleCapture {
public:
    ConsoleCapture() { m_previous = qInstallMessageHandler(&ConsoleCapture::record); }
    ~ConsoleCapture() { qInstallMessageHandler(m_previous); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    static QStringList& lines()
    {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler m_previous = nullptr;
};
