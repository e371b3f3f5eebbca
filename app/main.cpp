#include "app/finter.h"
#include "app/pictures.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quirinel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quirinel"));
    QApplication::setDesktopFileName(QStringLiteral("quirinel"));
    QApplication::setWindowIcon(ProgramIcon());
    TFInter window;
    window.show();
    return QApplication::exec();
}
