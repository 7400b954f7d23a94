// A second copy of the program, as far as the single-instance guard can tell: exits 0
// when it was the first copy, 3 when it found another one running and asked it forward,
// 4 when the lock could not be had, 5 when the lock names another computer (printed).
#include <QCoreApplication>

#include "app/single_instance.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SingleInstanceGuard guard(QString::fromLocal8Bit(argv[1]));
    switch (guard.acquire()) {
    case SingleInstanceGuard::Start::First:
        return 0;
    case SingleInstanceGuard::Start::AnotherRuns:
        return 3;
    case SingleInstanceGuard::Start::LockRefused:
        return 4;
    case SingleInstanceGuard::Start::HeldElsewhere:
        return 5;
    }
    return 2;
}
