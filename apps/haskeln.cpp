// Haskeln, the upgrade editor: one window, and the program ends when it closes.
#include "editors/frmUpgMaker.h"
#include "platform/Services.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // numbers are shown and read with a period everywhere
    kelvo::platform::setProgramTitle("Haskeln");
    kelvo::editors::frmUpgMaker window;
    window.show();
    return app.exec();
}
