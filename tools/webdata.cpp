// SPDX-License-Identifier: MIT
// webdata: makes the web page's data from the desktop game's, so that both
// look the same and hold each fact once:
//   knb0.webp … knb4.webp         the pictures of data/, as lossless WebP
//                                 (Qt's WebP plugin, qt6-image-formats-plugins)
//   help-pairtoss.txt, help-solotoss.txt
//                                 the help texts of data/, in UTF-8
//   help-pairtoss-touch.txt, help-solotoss-touch.txt
//                                 the help texts for a touch screen, of
//                                 data/touch/ (UTF-8 already): the page alone
//                                 shows them, the desktop never
//   icon-pairtoss-64.png, icon-solotoss-64.png
//                                 the games' icons on their pages
//   icon-pairtoss-128.png, icon-pairtoss-192.png, icon-pairtoss-512.png,
//   icon-pairtoss-maskable.png    the site's icons for a home screen when the
//                                 page is installed as an app; the maskable
//                                 one, opaque to its edges, also for an
//                                 iPhone's home screen
//   layout.json                   both windows' design: sizes, colours,
//                                 fonts, captions and the places of every
//                                 control and text (the board's places the
//                                 page has from the core's geometry)
//   webdata <data folder> <output folder>
// The output is kept in data/web; the target regen_web_data runs this again.

#include "form.h"
#include "helpwindow.h"
#include "windowdesign.h"

// Both windows' designs, each by its own folder: their files share a name.
#include "../src/pair/design.h"
#include "../src/solo/design.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cstdio>
#include <utility>

namespace {

QJsonArray rectOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonArray pointOf(const QPoint& p) {
    return {p.x(), p.y()};
}

QString colorOf(const QColor& c) {
    return c.isValid() ? c.name() : QString();
}

QJsonObject fontOf(const toolkit::FontSpec& f) {
    return {{"px", f.pixelHeight},
            {"bold", f.bold},
            {"mono", f.face == toolkit::Face::Mono},
            {"spacing", f.letterSpacing}};
}

QJsonObject button(const char* id, const char* kind, const toolkit::ButtonSpec& b) {
    return {{"id", id},
            {"kind", kind},
            {"caption", b.caption},
            {"rect", rectOf(b.rect)},
            {"font", fontOf(b.font)}};
}

QJsonObject label(const char* id, const toolkit::LabelSpec& l) {
    return {{"id", id},
            {"at", pointOf(l.at)},
            {"font", fontOf(l.font)},
            {"caption", l.caption},
            {"color", colorOf(l.color)}};
}

QJsonObject box(const char* id, const toolkit::EditSpec& e) {
    return {{"id", id}, {"rect", rectOf(e.rect)}, {"font", fontOf(e.font)}};
}

// The client area of a window of the design.
QJsonObject window(const toolkit::FormSpec& form) {
    return {{"title", form.caption},
            {"width", form.outer.width() - 2 * toolkit::Form::frameBorder},
            {"height",
             form.outer.height() - toolkit::Form::captionHeight - 2 * toolkit::Form::frameBorder},
            {"color", colorOf(form.color)},
            {"font", fontOf(form.font)}};
}

QJsonObject help(const shared::HelpDesign& h, const char* file, const char* touchFile) {
    namespace d = shared::design;
    return {{"rect", rectOf(h.outer)},
            {"client", QJsonArray{h.outer.width() - 2 * toolkit::Form::frameBorder,
                                  h.outer.height() - toolkit::Form::captionHeight -
                                      2 * toolkit::Form::frameBorder}},
            {"button", rectOf(h.button)},
            {"caption", h.buttonCaption},
            {"file", file},
            {"touchFile", touchFile},
            {"title", d::helpWindowCaption},
            {"color", colorOf(d::helpWindowColor)},
            {"font", fontOf(d::helpWindowFont)},
            {"closeFont", fontOf(d::helpCloseFont)},
            {"lineLeft", shared::HelpWindow::lineLeft},
            {"lineStep", shared::HelpWindow::lineStep}};
}

QJsonObject pairLayout() {
    namespace d = pair::design;
    return {
        {"window", window(d::form)},
        {"controls", QJsonArray{button("player1Button", "radio", d::player1Radio),
                                button("player2Button", "radio", d::player2Radio),
                                button("fairPlayBox", "check", d::fairCheck),
                                button("countButton", "button", d::countButton),
                                button("matchButton", "button", d::matchButton),
                                QJsonObject{{"id", "helpButton"},
                                            {"kind", "button"},
                                            {"caption", shared::design::helpCaption},
                                            {"rect", rectOf(d::helpButton)},
                                            {"font", fontOf(shared::design::buttonFont)}}}},
        {"labels",
         QJsonArray{
             label("youLabel", d::youLabel), label("player1ScoreLabel", d::player1ScoreLabel),
             label("player2ScoreLabel", d::player2ScoreLabel), label("promptLabel", d::promptLabel),
             label("clipboardNoteLabel", d::clipboardNoteLabel),
             label("receiveLabel", d::receiveLabel), label("takeHalfLabel", d::takeHalfLabel),
             label("errorLine", d::errorLabel), label("roundLabel", d::roundLabel),
             label("creditLabel", d::creditLabel), label("sendHalfLabel", d::sendHalfLabel)}},
        {"boxes",
         QJsonArray{box("sendBox", d::sendBox), box("fairSendBox", d::fairSendBox),
                    box("receiveBox", d::receiveBox), box("fairReceiveBox", d::fairReceiveBox),
                    box("ownHalfBox", d::ownHalfBox), box("peerHalfBox", d::peerHalfBox)}},
        {"readableBox",
         QJsonObject{{"base", colorOf(d::readableBoxBase)}, {"text", colorOf(d::readableBoxText)}}},
        {"lockedRoleText", colorOf(d::lockedRoleText)},
        {"help", help(d::help, "help-pairtoss.txt", "help-pairtoss-touch.txt")},
        {"icon", "icon-pairtoss"}};
}

QJsonObject soloLayout() {
    namespace d = solo::design;
    return {{"window", window(d::form)},
            {"controls", QJsonArray{button("newGameButton", "button", d::newGameButton),
                                    button("exitButton", "button", d::exitButton),
                                    QJsonObject{{"id", "helpButton"},
                                                {"kind", "button"},
                                                {"caption", shared::design::helpCaption},
                                                {"rect", rectOf(d::helpButton)},
                                                {"font", fontOf(shared::design::buttonFont)}}}},
            {"labels", QJsonArray{label("creditLabel", d::creditLabel)}},
            // The score lines stand the board's score offset higher.
            {"board", QJsonObject{{"scoreOffset", d::scoreOffset}}},
            {"canvasFontPoints", d::canvasFontPoints},
            {"maroon", colorOf(d::maroon)},
            {"score", QJsonObject{{"playerLabel", d::playerLabel},
                                  {"computerLabel", d::computerLabel},
                                  {"player", QJsonArray{d::playerLineLeft, d::playerLineTop}},
                                  {"computer", QJsonArray{d::computerLineLeft, d::computerLineTop}},
                                  {"moveNameLeft", d::moveNameLeft},
                                  {"round", QJsonArray{d::roundLeft, d::roundTop}}}},
            {"newGame",
             QJsonObject{{"verdict", QJsonArray{d::newGameVerdictLeft, d::newGameVerdictTop}},
                         {"playerTop", d::newGamePlayerTop},
                         {"computerTop", d::newGameComputerTop}}},
            {"help", help(d::help, "help-solotoss.txt", "help-solotoss-touch.txt")},
            {"icon", "icon-solotoss"}};
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "webdata: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A help text in Windows-1251 as UTF-8 lines: CR LF or LF ends a line, and
// Ctrl-Z ends the text, as the help window reads it.
bool convertHelp(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "webdata: cannot read %s\n", qPrintable(from));
        return false;
    }
    QByteArray bytes = in.readAll();
    if (const qsizetype end = bytes.indexOf('\x1a'); end >= 0)
        bytes.truncate(end);
    QStringDecoder decoder("windows-1251");
    QString text = decoder(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return writeFile(to, text.toUtf8());
}

// A help text for a touch screen, kept in UTF-8: its lines end in LF, and
// text that is no UTF-8 is refused.
bool copyTouchHelp(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "webdata: cannot read %s\n", qPrintable(from));
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(in.readAll());
    if (decoder.hasError()) {
        std::fprintf(stderr, "webdata: %s is not UTF-8\n", qPrintable(from));
        return false;
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return writeFile(to, text.toUtf8());
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <output folder>\n", argv[0]);
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path()))
        return 1;
    bool ok = true;
    for (int n = 0; n <= 4; ++n) {
        const QImage picture(data.filePath(QStringLiteral("knb%1.bmp").arg(n)));
        // Quality 100 is WebP's lossless form: the very pixels of the bitmap,
        // as reading the file back shows.
        const QString file = out.filePath(QStringLiteral("knb%1.webp").arg(n));
        ok = ok && !picture.isNull() && picture.save(file, "WEBP", 100) &&
             QImage(file).convertToFormat(QImage::Format_RGB32) ==
                 picture.convertToFormat(QImage::Format_RGB32);
    }
    // The pages' icons, and the site's for a home screen.
    for (const auto& [game, size] :
         {std::pair{"pairtoss", 64}, std::pair{"pairtoss", 128}, std::pair{"pairtoss", 192},
          std::pair{"pairtoss", 512}, std::pair{"solotoss", 64}}) {
        const QImage icon(data.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/org.knb.%2.png")
                                            .arg(size)
                                            .arg(QLatin1String(game))));
        ok = ok && !icon.isNull() &&
             icon.save(
                 out.filePath(QStringLiteral("icon-%1-%2.png").arg(QLatin1String(game)).arg(size)),
                 "PNG", 0);
    }
    // The maskable one, opaque to its edges as a launcher that cuts it to
    // its own shape wants it.
    const QImage maskable(data.filePath(QStringLiteral("icons/maskable/org.knb.pairtoss.png")));
    ok = ok && !maskable.isNull() && !maskable.hasAlphaChannel() &&
         maskable.save(out.filePath(QStringLiteral("icon-pairtoss-maskable.png")), "PNG", 0);
    ok = ok && convertHelp(data.filePath(QStringLiteral("knb2a.txt")),
                           out.filePath(QStringLiteral("help-pairtoss.txt")));
    ok = ok && convertHelp(data.filePath(QStringLiteral("knb2b.txt")),
                           out.filePath(QStringLiteral("help-solotoss.txt")));
    for (const char* game : {"pairtoss", "solotoss"}) {
        ok = ok && copyTouchHelp(
                       data.filePath(QStringLiteral("touch/%1.txt").arg(QLatin1String(game))),
                       out.filePath(QStringLiteral("help-%1-touch.txt").arg(QLatin1String(game))));
    }
    const QJsonObject layout{{"applicationTitle", shared::design::applicationTitle},
                             {"pairtoss", pairLayout()},
                             {"solotoss", soloLayout()}};
    ok = ok && writeFile(out.filePath(QStringLiteral("layout.json")),
                         QJsonDocument(layout).toJson(QJsonDocument::Compact));
    if (!ok)
        std::fprintf(stderr, "webdata: failed\n");
    return ok ? 0 : 1;
}
