// SPDX-License-Identifier: MIT
#include "guard.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <utility>

namespace toolkit {
namespace {

// Holds the application title, the error sink and the terminate handler, each in a function-local
// static that is built on first use and therefore ready whenever it is called for. Failures pass
// through reportError to the current sink, and terminateProgram runs the current handler.
QString& title() {
    static QString value;
    return value;
}

// The box, and the same line on standard error for whoever started the game
// from a terminal.
void showErrorBox(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorSink& sink() {
    static ErrorSink value = showErrorBox;
    return value;
}

TerminateHandler& terminator() {
    static TerminateHandler value = [] { QCoreApplication::exit(0); };
    return value;
}

} // namespace

void setApplicationTitle(const QString& value) {
    title() = value;
}

QString applicationTitle() {
    return title();
}

ErrorSink setErrorSink(ErrorSink value) {
    // The old sink is handed back so that a caller can reinstall it later.
    return std::exchange(sink(), std::move(value));
}

void reportError(const QString& message) {
    QString text = message;
    // "File not found" becomes "File not found.", while a message that already ends in a full stop
    // is unchanged.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    sink()(text);
}

TerminateHandler setTerminateHandler(TerminateHandler handler) {
    return std::exchange(terminator(), std::move(handler));
}

void terminateProgram() {
    terminator()();
}

} // namespace toolkit
