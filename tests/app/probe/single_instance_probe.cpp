// A second copy of the program, as far as the single-instance guard can tell: exits 0
// when it was the first copy, 3 when it found another one running and asked it forward.
#include <QCoreApplication>

#include "app/single_instance.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SingleInstanceGuard guard(QString::fromLocal8Bit(argv[1]));
    return guard.acquire() ? 0 : 3;
}
