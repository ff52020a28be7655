// SPDX-License-Identifier: MIT
// The entry of both games: the command line, read before any window exists,
// and where the game's files are found.

#include "datafolder.h"
#include "gameapp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

// The `--help` row of commandLine_data() expects this summary word for word right after the usage
// line, so the two change together.
const shared::GameInfo solotoss{"solotoss", "org.knb.solotoss", "Одна строка об игре.", {}};

// What a stream received, read back from its start.
QString contents(std::FILE* stream) {
    std::fflush(stream);
    // Going back to byte 0 each time lets the same stream be read more than once with the same
    // result; checkCommandLine() reads errStream again after comparing it.
    std::rewind(stream);
    QByteArray bytes;
    char buffer[256];
    // fread returns 0 at the end of the file or on an error, which ends the loop. 300 bytes arrive
    // as 256, then 44, then 0.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream))
        bytes.append(buffer, qsizetype(got));
    // Decoded only once all bytes are together: a Cyrillic letter takes two bytes in UTF-8 and may
    // straddle two buffers.
    return QString::fromUtf8(bytes);
}

// Creates the file empty, or empties an existing one; the QFile closes it on return. It does not
// make folders, so a row that lists installed files must also set folderMade.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

// Qt Test runs each slot once per row of the `_data` slot of the same name, so a test and its
// table must keep matching names.
class TestGameApp : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void commandLineInEnglish_data();
    void commandLineInEnglish();
    void dataFolder_data();
    void dataFolder();
};

void TestGameApp::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // a part of what goes to standard output
    QTest::addColumn<QString>("err"); // all of what goes to standard error

    // Status -1 means that nothing was asked for that ends the program; the other rows give the
    // exit status. An empty `out` demands that nothing at all is printed.
    QTest::newRow("no arguments: the game starts") << QStringList{} << -1 << ""
                                                   << "";
    QTest::newRow("--help")
        << QStringList{"--help"} << 0
        << "Использование: solotoss [--help] [--version]\nОдна строка об игре.\n"
        << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Использование: solotoss"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("solotoss (knb) %1\n").arg(KNB_TEST_VERSION) << "";
    QTest::newRow("unknown option")
        << QStringList{"--frob"} << 2 << ""
        << "solotoss: неизвестный параметр «--frob»; справка: solotoss --help\n";
    QTest::newRow("a file name") << QStringList{"knb0.bmp"} << 2 << ""
                                 << "solotoss: неизвестный параметр «knb0.bmp»; справка: solotoss "
                                    "--help\n";
    // A surplus argument turns even a valid `--help` into an error: status 2, and no help on
    // standard output.
    QTest::newRow("--help and more") << QStringList{"--help", "x"} << 2 << ""
                                     << "solotoss: лишний параметр «x»; справка: solotoss --help\n";
    // The first argument decides: the `--help` that follows a bad one is neither obeyed nor
    // reported.
    QTest::newRow("unknown before --help")
        << QStringList{"--frob", "--help"} << 2 << ""
        << "solotoss: неизвестный параметр «--frob»; справка: solotoss --help\n";
}

// The command line read in a language, its output compared with what a row
// expects.
void checkCommandLine(const shared::GameInfo& game, const texts::Language& language) {
    // QFETCH reads the current row of the running test, so this function works only when called
    // from a slot whose table has these four columns with these types.
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Owns the characters that argv points into, so it must stay unchanged and outlive the call
    // below. The program name comes first, as in main().
    QList<QByteArray> bytes{"solotoss"};
    for (const QString& argument : arguments)
        bytes << argument.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    // As in main(), argv ends with a null pointer that argc does not count: for `--help x`, argc
    // is 3 and argv has four entries.
    argv.push_back(nullptr);

    std::FILE* outStream = std::tmpfile();
    std::FILE* errStream = std::tmpfile();
    QVERIFY(outStream && errStream);
    QCOMPARE(shared::handleCommandLine(int(bytes.size()), argv.data(), game, outStream, errStream,
                                       language),
             status);
    const QString printed = contents(outStream);
    // The empty case is tested apart because every string starts with an empty one, so
    // startsWith() alone would accept any output.
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    QCOMPARE(contents(errStream), err);
    // Not a letter of Russian in English.
    if (language != texts::Language())
        for (const QChar c : printed + contents(errStream))
            QVERIFY2(c.script() != QChar::Script_Cyrillic, qPrintable(printed));
    std::fclose(outStream);
    std::fclose(errStream);
}

void TestGameApp::commandLine() {
    checkCommandLine(solotoss, texts::Language());
}

// The same in English, with the game's summary translated.
void TestGameApp::commandLineInEnglish_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("--help")
        << QStringList{"--help"} << 0
        << "Usage: solotoss [--help] [--version]\nRock-Paper-Scissors: you against the "
           "computer.\n\n  --help     show this help and exit\n"
        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("solotoss (knb) %1\n").arg(KNB_TEST_VERSION) << "";
    QTest::newRow("unknown option")
        << QStringList{"--frob"} << 2 << ""
        << QStringLiteral("solotoss: unknown option “--frob”; for help: solotoss --help\n");
    QTest::newRow("--help and more")
        << QStringList{"--help", "x"} << 2 << ""
        << QStringLiteral("solotoss: one argument too many, “x”; for help: solotoss --help\n");
}

void TestGameApp::commandLineInEnglish() {
    // This summary replaces that of solotoss because the `--help` row expects its English wording
    // in the output.
    const shared::GameInfo game{
        "solotoss", "org.knb.solotoss", "Камень-Ножницы-Бумага: вы против компьютера.", {}};
    checkCommandLine(game, texts::Language::english());
}

void TestGameApp::dataFolder_data() {
    QTest::addColumn<QStringList>("here");      // files in the current directory
    QTest::addColumn<bool>("folderMade");       // whether <program>/../share/knb exists
    QTest::addColumn<QStringList>("installed"); // files in it
    QTest::addColumn<bool>("fromInstalled");

    const QStringList all = shared::gameFiles(QStringLiteral("knb2b.txt"));
    const QStringList none;
    QTest::newRow("empty directory, installed data") << none << true << all << true;
    // One of the game's files in the current directory is enough to choose it, even though the
    // installed set is complete.
    QTest::newRow("a board picture here") << QStringList{"knb0.bmp"} << true << all << false;
    QTest::newRow("only the help text here") << QStringList{"knb2b.txt"} << true << all << false;
    QTest::newRow("all here") << all << true << all << false;
    QTest::newRow("other game's help text here: not this game's file")
        << QStringList{"knb2a.txt"} << true << all << true;
    // The installed folder need not be complete either: one of the game's files makes it the data
    // folder.
    QTest::newRow("one picture installed") << none << true << QStringList{"knb3.bmp"} << true;
    QTest::newRow("nothing installed") << none << false << none << false;
    // An installed folder with none of the game's files is no data folder:
    // the files are then reported missing in the current directory.
    QTest::newRow("installed folder empty") << none << true << none << false;
    // Names count in full: knb0.png does not stand in for knb0.bmp.
    QTest::newRow("installed folder with other files only")
        << none << true << QStringList{"knb2a.txt", "README", "knb0.png"} << false;
}

// The folder chosen, for a program whose folder is bin/ beside the installed
// share/knb. The window tests show what is drawn from it.
void TestGameApp::dataFolder() {
    QFETCH(QStringList, here);
    QFETCH(bool, folderMade);
    QFETCH(QStringList, installed);
    QFETCH(bool, fromInstalled);
    QTemporaryDir prefix, current;
    QVERIFY(prefix.isValid() && current.isValid());
    // On POSIX systems a path such as bin/../share/knb resolves only if bin itself exists.
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    const QString data = QDir(prefix.path()).filePath(QStringLiteral("share/knb"));
    if (folderMade)
        QVERIFY(QDir().mkpath(data));
    for (const QString& name : installed)
        QVERIFY(touch(QDir(data).filePath(name)));
    for (const QString& name : here)
        QVERIFY(touch(QDir(current.path()).filePath(name)));
    // The current directory belongs to the whole process. It is put back straight after the call,
    // before the comparisons, because a failing QCOMPARE returns at once and would leave later
    // rows in a temporary folder that has been removed.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));

    const QString folder = shared::dataFolder(shared::gameFiles(QStringLiteral("knb2b.txt")),
                                              QDir(prefix.path()).filePath(QStringLiteral("bin")));
    QDir::setCurrent(previous);
    // The folder is expected absolute and without `..`: prefix/share/knb, not
    // prefix/bin/../share/knb.
    const QString installedFolder = QDir::cleanPath(QDir(data).absolutePath());
    QCOMPARE(folder, fromInstalled ? installedFolder : QString());
    // An empty folder stands for the current directory, so dataPath() must then give the bare file
    // name, with no slash before it.
    QCOMPARE(shared::dataPath(folder, QStringLiteral("knb0.bmp")),
             fromInstalled ? installedFolder + QStringLiteral("/knb0.bmp")
                           : QStringLiteral("knb0.bmp"));
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestGameApp)
#include "test_gameapp.moc"
