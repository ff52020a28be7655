// SPDX-License-Identifier: MIT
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

// Shows a failure to the player: the message with a closing full stop, in a
// box captioned with the application title.
void reportError(const QString& message);

// Runs a handler; a failure raised anywhere inside it abandons the handler and
// its message goes to report. Every entry point from Qt into the game code
// goes through here, so no exception ever crosses a Qt frame.
template <class Report, class Handler> void guardedWith(Report&& report, Handler&& handler) {
    try {
        handler();
    } catch (const core::Error& e) {
        report(QString::fromStdString(e.message()));
    } catch (const std::exception& e) {
        report(QString::fromStdString(e.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
}

// The usual guard: a failure becomes an error box at once.
template <class Handler> void guarded(Handler&& handler) {
    guardedWith(reportError, std::forward<Handler>(handler));
}

// Ending the program at once (Esc, the exit button). The default leaves every
// event loop; tests put a recorder in its place.
using TerminateHandler = std::function<void()>;
TerminateHandler setTerminateHandler(TerminateHandler handler);
void terminateProgram();

} // namespace toolkit
