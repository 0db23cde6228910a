// Quorrel, the cycle statistics editor: one window, and the program ends when it closes.
#include "editors/frmCycleStat.h"
#include "platform/Services.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // numbers are shown and read with a period everywhere
    kelvo::platform::setProgramTitle("Quorrel");
    kelvo::editors::frmCycleStat window;
    window.show();
    return app.exec();
}
