#include "OffscreenApp.h"

#include "NoNetwork.h"

#include <QApplication>

#include <cstdio>

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message) {
    // A fatal message still ends the run: Qt aborts after the handler.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void startOffscreenApp(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    forbidNetworkSockets();
    qInstallMessageHandler(quietHandler);
    // Lives until the process ends: libFuzzer never returns to main.
    new QApplication(*argc, *argv);
}

void settlePostedEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
