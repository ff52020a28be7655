#pragma once

#include "errors.h"

#include <QString>

#include <exception>
#include <functional>

namespace toolkit {

// The title of both programs; it captions every error box.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Where error boxes go. The default shows a modal message box; tests put a
// recorder in its place. Returns the sink that was installed before.
using ErrorSink = std::function<void(const QString& text)>;
ErrorSink setErrorSink(ErrorSink sink);

// Shows a failure the way the old platform did: the message with a closing
// full stop, in a box captioned with the application title.
void reportError(const QString& message);

// Runs a handler; a failure raised anywhere inside it abandons the handler and
// is shown as an error box. Every entry point from Qt into the game code goes
// through here, so no exception ever crosses a Qt frame.
template <class Handler> void guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(QString::fromStdString(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}

// Ending the program at once (Esc, the exit button). The default leaves every
// event loop; tests put a recorder in its place.
using TerminateHandler = std::function<void()>;
TerminateHandler setTerminateHandler(TerminateHandler handler);
void terminateProgram();

} // namespace toolkit
