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
//   help-*.<code>.txt             the same in each other language the game
//                                 speaks that has its help files
//                                 (data/knb2a.<code>.txt, ...)
//   icon-pairtoss-64.webp, icon-solotoss-64.webp
//                                 the games' icons on their pages, as
//                                 lossless WebP (the pixels of the PNG)
//   icon-pairtoss-128.png, icon-pairtoss-192.png, icon-pairtoss-512.png,
//   icon-pairtoss-maskable.png    the site's icons for a home screen when the
//                                 page is installed as an app; the maskable
//                                 one, opaque to its edges, also for an
//                                 iPhone's home screen
//   layout-pairtoss.json, layout-solotoss.json
//                                 each window's design, for its own page:
//                                 sizes, colours, fonts, captions and the
//                                 places of every control and text (the
//                                 board's places the page has from the
//                                 core's geometry), with the title of the
//                                 games' boxes; each caption with the
//                                 context of its catalogue entry (as the
//                                 desktop window looks it up), and none
//                                 where the game's session gives the text
//   webdata <data folder> <output folder>
// The output is kept in data/web; the target regen_web_data runs this again.

#include "form.h"
#include "helpwindow.h"
#include "matchtexts.h"
#include "texts.h"
#include "windowdesign.h"
#include "windowtexts.h"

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

// Four numbers in the order x, y, width, height, so the last two are a size. The board's "grid"
// entry also has four numbers, but those are the left, top, right and bottom edges; the two can't
// be read alike.
QJsonArray rectOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonArray pointOf(const QPoint& p) {
    return {p.x(), p.y()};
}

// An unset colour becomes an empty string. QColor's own name() for an invalid colour is "#000000",
// which would make "no colour given" look like black. For a valid colour name() gives "#rrggbb",
// without the alpha.
QString colorOf(const QColor& c) {
    return c.isValid() ? c.name() : QString();
}

QJsonObject fontOf(const toolkit::FontSpec& f) {
    return {{"px", f.pixelHeight},
            {"bold", f.bold},
            {"mono", f.face == toolkit::Face::Mono},
            {"spacing", f.letterSpacing}};
}

QJsonObject button(const char* id, const char* kind, const toolkit::ButtonSpec& b,
                   const char* context) {
    return {{"id", id},           {"kind", kind},           {"caption", b.caption},
            {"context", context}, {"rect", rectOf(b.rect)}, {"font", fontOf(b.font)}};
}

// A label; one whose text the session gives has no context.
QJsonObject label(const char* id, const toolkit::LabelSpec& l, const char* context = nullptr) {
    QJsonObject o{{"id", id},
                  {"at", pointOf(l.at)},
                  {"font", fontOf(l.font)},
                  {"caption", l.caption},
                  {"color", colorOf(l.color)}};
    if (context)
        o.insert("context", context);
    return o;
}

QJsonObject box(const char* id, const toolkit::EditSpec& e) {
    return {{"id", id}, {"rect", rectOf(e.rect)}, {"font", fontOf(e.font)}};
}

// The client area of a window of the design.
QJsonObject window(const toolkit::FormSpec& form, const char* context) {
    return {{"title", form.caption},
            {"context", context},
            {"width", form.outer.width() - 2 * toolkit::Form::frameBorder},
            {"height",
             form.outer.height() - toolkit::Form::captionHeight - 2 * toolkit::Form::frameBorder},
            {"color", colorOf(form.color)},
            {"font", fontOf(form.font)}};
}

// The help texts of a game in each language that has them: {"<code>": file}.
QJsonObject helpFiles(const QDir& out, const char* name) {
    QJsonObject files;
    for (const std::string& code : texts::languageCodes()) {
        const QString file = code == texts::Language().code()
                                 ? QStringLiteral("%1.txt").arg(QLatin1String(name))
                                 : QStringLiteral("%1.%2.txt")
                                       .arg(QLatin1String(name))
                                       .arg(QString::fromStdString(code));
        if (out.exists(file))
            files.insert(QString::fromStdString(code), file);
    }
    return files;
}

QJsonObject help(const QDir& out, const shared::HelpDesign& h, const char* game) {
    namespace d = shared::design;
    const QByteArray file = QByteArray("help-") + game;
    return {{"rect", rectOf(h.outer)},
            {"client", QJsonArray{h.outer.width() - 2 * toolkit::Form::frameBorder,
                                  h.outer.height() - toolkit::Form::captionHeight -
                                      2 * toolkit::Form::frameBorder}},
            {"button", rectOf(h.button)},
            {"caption", h.buttonCaption},
            {"context", shared::bothWindowsContext},
            {"files", helpFiles(out, file.constData())},
            {"touchFiles", helpFiles(out, (file + "-touch").constData())},
            {"title", d::helpWindowCaption},
            {"color", colorOf(d::helpWindowColor)},
            {"font", fontOf(d::helpWindowFont)},
            {"closeFont", fontOf(d::helpCloseFont)},
            {"lineLeft", shared::HelpWindow::lineLeft},
            {"lineStep", shared::HelpWindow::lineStep}};
}

QJsonObject helpButton(const QRect& rect) {
    return {{"id", "helpButton"},
            {"kind", "button"},
            {"caption", shared::design::helpCaption},
            {"context", shared::bothWindowsContext},
            {"rect", rectOf(rect)},
            {"font", fontOf(shared::design::buttonFont)}};
}

QJsonObject pairLayout(const QDir& out) {
    namespace d = pair::design;
    const char* own = shared::pairWindowContext;
    return {
        {"window", window(d::form, own)},
        {"controls", QJsonArray{button("player1Button", "radio", d::player1Radio, own),
                                button("player2Button", "radio", d::player2Radio, own),
                                button("fairPlayBox", "check", d::fairCheck, own),
                                button("countButton", "button", d::countButton, own),
                                button("matchButton", "button", d::matchButton, own),
                                helpButton(d::helpButton)}},
        {"labels",
         QJsonArray{label("youLabel", d::youLabel, own),
                    label("player1ScoreLabel", d::player1ScoreLabel, pair::text::context),
                    label("player2ScoreLabel", d::player2ScoreLabel, pair::text::context),
                    label("promptLabel", d::promptLabel),
                    label("clipboardNoteLabel", d::clipboardNoteLabel),
                    label("receiveLabel", d::receiveLabel),
                    label("takeHalfLabel", d::takeHalfLabel), label("errorLine", d::errorLabel),
                    label("roundLabel", d::roundLabel), label("creditLabel", d::creditLabel, own),
                    label("sendHalfLabel", d::sendHalfLabel)}},
        {"boxes",
         QJsonArray{box("sendBox", d::sendBox), box("fairSendBox", d::fairSendBox),
                    box("receiveBox", d::receiveBox), box("fairReceiveBox", d::fairReceiveBox),
                    box("ownHalfBox", d::ownHalfBox), box("peerHalfBox", d::peerHalfBox)}},
        {"readableBox",
         QJsonObject{{"base", colorOf(d::readableBoxBase)}, {"text", colorOf(d::readableBoxText)}}},
        {"lockedRoleText", colorOf(d::lockedRoleText)},
        {"help", help(out, d::help, "pairtoss")},
        {"icon", "icon-pairtoss"}};
}

QJsonObject soloLayout(const QDir& out) {
    namespace d = solo::design;
    const char* own = shared::soloWindowContext;
    return {{"window", window(d::form, own)},
            {"controls", QJsonArray{button("newGameButton", "button", d::newGameButton, own),
                                    button("exitButton", "button", d::exitButton, own),
                                    helpButton(d::helpButton)}},
            {"labels", QJsonArray{label("creditLabel", d::creditLabel, own)}},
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
            {"help", help(out, d::help, "solotoss")},
            {"icon", "icon-solotoss"}};
}

// The write is tried only once the file is open, and a short count or the -1 of an error both
// differ from the size and give false. Empty content counts as written. Without the Text flag,
// line ends go out as they are on every platform.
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
    // The cut is made on the raw bytes, before decoding. Windows-1251 uses one byte for each
    // character, so this byte can't be part of another one. Found at index 5, it leaves bytes 0 to
    // 4; at index 0, an empty text; not found (-1), the whole text stays.
    if (const qsizetype end = bytes.indexOf('\x1a'); end >= 0)
        bytes.truncate(end);
    QStringDecoder decoder("windows-1251");
    QString text = decoder(bytes);
    // Only the pair is replaced: "a\r\nb\nc" becomes "a\nb\nc", and a CR without an LF after it
    // stays in the text.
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
    // The pages' icons, in WebP's lossless form as the pictures; the site's
    // for a home screen, in PNG as every launcher reads it.
    for (const char* game : {"pairtoss", "solotoss"}) {
        const QImage icon(data.filePath(
            QStringLiteral("icons/hicolor/64x64/apps/org.knb.%1.png").arg(QLatin1String(game))));
        const QString file =
            out.filePath(QStringLiteral("icon-%1-64.webp").arg(QLatin1String(game)));
        // The same pixels as drawn: where a pixel is wholly transparent,
        // its colour is not kept.
        ok = ok && !icon.isNull() && icon.save(file, "WEBP", 100) &&
             QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                 icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    for (const int size : {128, 192, 512}) {
        const QImage icon(data.filePath(
            QStringLiteral("icons/hicolor/%1x%1/apps/org.knb.pairtoss.png").arg(size)));
        ok = ok && !icon.isNull() &&
             icon.save(out.filePath(QStringLiteral("icon-pairtoss-%1.png").arg(size)), "PNG", 0);
    }
    // The maskable one, opaque to its edges as a launcher that cuts it to
    // its own shape wants it.
    const QImage maskable(data.filePath(QStringLiteral("icons/maskable/org.knb.pairtoss.png")));
    ok = ok && !maskable.isNull() && !maskable.hasAlphaChannel() &&
         maskable.save(out.filePath(QStringLiteral("icon-pairtoss-maskable.png")), "PNG", 0);
    // Each language's help files, where it has them: "" is the source
    // language's (Russian), ".en" English's.
    for (const std::string& code : texts::languageCodes()) {
        const QString suffix = code == texts::Language().code()
                                   ? QString()
                                   : QStringLiteral(".") + QString::fromStdString(code);
        for (const auto& [game, file] :
             {std::pair{"pairtoss", "knb2a"}, std::pair{"solotoss", "knb2b"}}) {
            const QString from = data.filePath(QLatin1String(file) + suffix + ".txt");
            if (!QFile::exists(from))
                continue;
            const QString name = QStringLiteral("help-") + QLatin1String(game);
            ok = ok && convertHelp(from, out.filePath(name + suffix + ".txt"));
            ok = ok &&
                 copyTouchHelp(data.filePath(QStringLiteral("touch/") + game + suffix + ".txt"),
                               out.filePath(name + "-touch" + suffix + ".txt"));
        }
    }
    for (const auto& [game, layout] :
         {std::pair{"pairtoss", pairLayout(out)}, std::pair{"solotoss", soloLayout(out)}}) {
        const QJsonObject page{{"applicationTitle", shared::design::applicationTitle},
                               {"applicationContext", shared::bothWindowsContext},
                               {game, layout}};
        ok =
            ok && writeFile(out.filePath(QStringLiteral("layout-%1.json").arg(QLatin1String(game))),
                            QJsonDocument(page).toJson(QJsonDocument::Compact));
    }
    if (!ok)
        std::fprintf(stderr, "webdata: failed\n");
    return ok ? 0 : 1;
}
