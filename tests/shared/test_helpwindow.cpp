// SPDX-License-Identifier: MIT
// The help window lists its help file line by line, 19 px apart, read afresh
// on every paint; a file that cannot be read is reported once per showing.

#include "helpwindow.h"
#include "support.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

const QString helpFile = QStringLiteral("help.txt");

// Tall enough for about thirty lines.
const shared::HelpDesign design{QRect(100, 100, 500, 640), QRect(380, 570, 105, 25),
                                QStringLiteral("закрыть"), helpFile};

const QByteArray dark("\xd8\xd8\xd8"); // "ШШШ" in Windows-1251

constexpr int lineStep = 19;
constexpr int lineLeft = 30;

// The band of line n (line 1 stands at y 19), from the listing's left edge.
QRect lineBand(int n) {
    return QRect(lineLeft, lineStep * n, 300, lineStep);
}

bool bandHasInk(const shared::HelpWindow& window, int n) {
    return support::darkPixels(window.canvas(), lineBand(n)) > 0;
}

// The ink of the first lines; band 0, above line 1, is always empty.
QList<bool> inkOfLines(const shared::HelpWindow& window, int count) {
    QList<bool> ink;
    for (int n = 0; n < count; ++n)
        ink << bandHasInk(window, n);
    return ink;
}

// Ends the test program with a failure when the scope it guards has not been
// left within the limit: a paint that hangs in the window's thread would
// otherwise stall the test until CTest gives up on it.
class Deadline {
public:
    Deadline(std::chrono::seconds limit, const char* what)
        : watchdog_([this, limit, what] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!left_.wait_for(lock, limit, [this] { return done_; }))
                  qFatal("%s has not finished after %lld s", what,
                         static_cast<long long>(limit.count()));
          }) {}
    ~Deadline() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        left_.notify_one();
        watchdog_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable left_;
    bool done_ = false;
    std::thread watchdog_; // last: it starts once the members it uses exist
};

int leftmostInk(const shared::HelpWindow& window, int n) {
    const QRect band = lineBand(n).adjusted(-lineLeft, 0, 0, 0);
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (support::isDark(window.canvas().pixel(x, y)))
                return x;
    return -1;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
    void lineCutByLowerEdgeShows();
    void fileLongerThanWindow();
    void linesShowTheirText();
    void leadingBlanksShiftTheLine();
    void fileChangedWhileOpen();
    void unreadableFileReportedOncePerShowing_data();
    void unreadableFileReportedOncePerShowing();
    void closeButtonHides();
    void closeBoxEndsModalShowing();
};

void TestHelpWindow::listing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<bool>>("ink");

    const QByteArray d = dark;
    QTest::newRow("CR LF") << d + "\r\n" + d + "\r\n" << QList<bool>{false, true, true, false};
    QTest::newRow("bare LF") << d + "\n" + d + "\n" << QList<bool>{false, true, true, false};
    QTest::newRow("empty lines leave gaps")
        << d + "\r\n\r\n" + d + "\n\n\n" + d
        << QList<bool>{false, true, false, true, false, false, true, false};
    QTest::newRow("last line without end")
        << d + "\r\n" + d << QList<bool>{false, true, true, false};
    QTest::newRow("Ctrl-Z ends the text")
        << d + "\r\n\x1a" + d + "\r\n" + d << QList<bool>{false, true, false, false};
    QTest::newRow("empty file") << QByteArray() << QList<bool>{false, false, false};
    QList<bool> thirty = QList<bool>(30, true);
    thirty.prepend(false);
    thirty.append(false);
    QTest::newRow("thirty lines") << (d + "\r\n").repeated(30) << thirty;
}

void TestHelpWindow::listing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<bool>, ink);
    support::DataDir dir;
    QVERIFY(dir.write(helpFile, bytes));
    support::ErrorRecorder errors;

    shared::HelpWindow window(design);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    QCOMPARE(inkOfLines(window, ink.size()), ink);
    QCOMPARE(errors.texts, QStringList());
}

// The line that the window's lower edge cuts through is drawn: the part of
// it above the edge shows its ink.
void TestHelpWindow::lineCutByLowerEdgeShows() {
    support::DataDir dir;
    QVERIFY(dir.write(helpFile, (dark + "\r\n").repeated(10)));
    support::ErrorRecorder errors;
    shared::HelpWindow window(design);
    // The edge runs through the middle of line 10's capitals.
    const QFontMetrics metrics(window.canvas().font());
    const int edge = lineStep * 10 + metrics.ascent() - metrics.capHeight() / 2;
    window.resize(window.width(), edge);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.canvas().size().height(), edge);

    QList<bool> nine(10, true);
    nine[0] = false;
    QCOMPARE(inkOfLines(window, 10), nine);
    const QRect cutLine = lineBand(10).intersected(QRect(QPoint(0, 0), window.canvas().size()));
    QVERIFY2(support::darkPixels(window.canvas(), cutLine) > 0,
             qPrintable(QStringLiteral("no ink in line 10 between y %1 and the edge at %2")
                            .arg(cutLine.top())
                            .arg(edge)));
    QCoreApplication::processEvents();
    QCOMPARE(errors.texts, QStringList());
}

// A help file with more lines than the window shows: the lines below the
// lower edge are passed over and the listing ends, at every paint.
void TestHelpWindow::fileLongerThanWindow() {
    support::DataDir dir;
    constexpr int lines = 40;
    QVERIFY(dir.write(helpFile, (dark + "\r\n").repeated(lines - 1) + dark));
    support::ErrorRecorder errors;
    shared::HelpWindow window(design);
    const int shown = (window.height() - 1) / lineStep;
    QVERIFY2(shown < lines, "the window must be too short for the file");
    {
        const Deadline deadline(std::chrono::seconds(20), "listing a 40-line help file");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.invalidate();
    }
    QList<bool> ink(shown, true);
    ink[0] = false;
    QCOMPARE(inkOfLines(window, shown), ink);
    QCoreApplication::processEvents();
    QCOMPARE(errors.texts, QStringList());
}

// The bytes are Windows-1251 text: line 1 shows exactly what the canvas
// draws for "ШШШ" at (30, 19).
void TestHelpWindow::linesShowTheirText() {
    support::DataDir dir;
    QVERIFY(dir.write(helpFile, dark + "\r\n\xea\xe0\xec\xe5\xed\xfc\r\n"));
    support::ErrorRecorder errors;
    shared::HelpWindow window(design);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (const auto& [n, text] :
         {std::pair{1, QStringLiteral("ШШШ")}, {2, QStringLiteral("камень")}}) {
        const QImage expected = support::renderText(window.canvas(), text, Qt::black);
        const QImage shown =
            window.canvas().image().copy(QRect(QPoint(lineLeft, lineStep * n), expected.size()));
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("line %1").arg(n)));
    }
    QCOMPARE(errors.texts, QStringList());
}

void TestHelpWindow::leadingBlanksShiftTheLine() {
    support::DataDir dir;
    QVERIFY(dir.write(helpFile, dark + "\r\n    " + dark + "\r\n"));
    shared::HelpWindow window(design);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const int plain = leftmostInk(window, 1);
    const int shifted = leftmostInk(window, 2);
    QVERIFY(plain >= lineLeft);
    const int blanks =
        QFontMetrics(window.canvas().font()).horizontalAdvance(QStringLiteral("    "));
    QVERIFY2(
        qAbs(shifted - plain - blanks) <= 1,
        qPrintable(QStringLiteral("line 1 starts at %1, line 2 at %2").arg(plain).arg(shifted)));
}

// The file is read on every paint: a new text shows at the next repaint, and
// a shorter one leaves no old lines behind.
void TestHelpWindow::fileChangedWhileOpen() {
    support::DataDir dir;
    QVERIFY(dir.write(helpFile, dark + "\r\n" + dark + "\r\n" + dark + "\r\n"));
    support::ErrorRecorder errors;
    shared::HelpWindow window(design);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(inkOfLines(window, 5), (QList<bool>{false, true, true, true, false}));

    QVERIFY(dir.write(helpFile, "\r\n" + dark));
    QCOMPARE(inkOfLines(window, 5), (QList<bool>{false, true, true, true, false}));
    window.invalidate();
    QCOMPARE(inkOfLines(window, 5), (QList<bool>{false, false, true, false, false}));

    window.resize(window.width() + 20, window.height());
    QVERIFY(dir.write(helpFile, dark + "\r\n\r\n\r\n" + dark));
    window.resize(window.width() + 20, window.height());
    QCOMPARE(inkOfLines(window, 6), (QList<bool>{false, true, false, false, true, false}));
    QCoreApplication::processEvents();
    QCOMPARE(errors.texts, QStringList());
}

void TestHelpWindow::unreadableFileReportedOncePerShowing_data() {
    QTest::addColumn<QString>("kind"); // what stands under the help file's name
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "nothing"
                             << "File not found.";
    QTest::newRow("directory") << "directory" << QStringLiteral("I/O error %1.").arg(EISDIR);
    // A FIFO would keep the window waiting for a writer: it is refused at once.
    QTest::newRow("FIFO") << "fifo"
                          << "Not a regular file.";
}

void TestHelpWindow::unreadableFileReportedOncePerShowing() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    support::DataDir dir;
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(dir.path(helpFile)));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(dir.path(helpFile)).constData(), 0600), 0);
    support::ErrorRecorder errors;
    shared::HelpWindow window(design);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(errors.texts, QStringList{message});
    QVERIFY(window.isVisible());
    QCOMPARE(inkOfLines(window, 3), (QList<bool>{false, false, false}));

    // Repaints during the same showing, such as the one the error box leaves
    // when it closes, fail the same way without a new box.
    for (int i = 0; i < 3; ++i) {
        window.invalidate();
        QTest::qWait(1);
    }
    window.resize(window.width() + 10, window.height() + 10);
    QTest::qWait(10);
    QCOMPARE(errors.texts.size(), 1);

    // The next showing reports again.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(errors.texts, (QStringList{message, message}));

    // A file that has appeared in the meantime is listed at the next paint.
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().rmdir(dir.path(helpFile)));
    if (kind == QLatin1String("fifo"))
        QVERIFY(dir.remove(helpFile));
    QVERIFY(dir.write(helpFile, dark));
    window.invalidate();
    QCOMPARE(inkOfLines(window, 3), (QList<bool>{false, true, false}));
    QTest::qWait(10);
    QCOMPARE(errors.texts.size(), 2);
}

void TestHelpWindow::closeButtonHides() {
    support::DataDir dir;
    QVERIFY(dir.write(helpFile, dark));
    shared::HelpWindow window(design);
    QCOMPARE(window.closeButton->text(), QStringLiteral("закрыть"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.closeButton, Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

// The window manager's close box hides the help window like its own button,
// and the modal showing returns to the game.
void TestHelpWindow::closeBoxEndsModalShowing() {
    support::DataDir dir;
    QVERIFY(dir.write(helpFile, dark));
    shared::HelpWindow window(design);
    bool shownModally = false;
    QTimer::singleShot(0, &window, [&] {
        shownModally = window.isVisible() && QApplication::activeModalWidget() == &window;
        window.windowHandle()->close(); // what the close box in the title bar asks for
    });
    // Should the close box leave the window up, the showing is ended here.
    bool stillShown = false;
    QTimer::singleShot(5000, &window, [&] {
        stillShown = true;
        QCoreApplication::exit(1);
    });
    window.showModal();
    QVERIFY(!stillShown);
    QVERIFY(shownModally);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestHelpWindow)
#include "test_helpwindow.moc"
