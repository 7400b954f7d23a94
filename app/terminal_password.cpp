/*
 * Reads a password from standard input, hiding the typing when that is a terminal, and checks for
 * a PostgreSQL password file.
 */
#include "app/terminal_password.h"

#include <termios.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::string readLine()
{
    std::string line;
    std::getline(std::cin, line);
    // Input piped from a file with Windows line ends would otherwise leave a carriage return at
    // the end of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

}  // namespace

QString ReadTerminalPassword(const QString& prompt)
{
    if (!isatty(STDIN_FILENO))
        return QString::fromStdString(readLine());
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    const std::string typed = readLine();
    // Puts the saved settings back, since they belong to the terminal and would outlast the
    // program.
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The user's Enter was not echoed either, so the line is ended here.
    std::fputs("\n", stderr);
    return QString::fromStdString(typed);
}

bool PostgresPasswordFileExists()
{
    const QByteArray named = qgetenv("PGPASSFILE");
    const QString path =
        named.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : QString::fromLocal8Bit(named);
    return QFileInfo(path).isFile();
}
