// SPDX-License-Identifier: MIT
// The desktop pairtoss as the other player of the web page's tests: a real
// PairWindow, on Qt's offscreen platform, driven as a player drives it (keys
// and clicks), one command a line on standard input, and what the window
// shows after it as one line of JSON on standard output.
//
//   pairpeer <data folder> [least]     least: fair play's hashes at
//                                      libsodium's least cost
// Commands:
//   start <1|2> <classic|fair>   the role and the way of play, then " новая "
//   half <digits>                the other player's half typed, then Enter
//   receive <text>               a number typed into the receive box
//   count                        the count button
//   enter                        Enter in the receive box
//   pick <1|2|3>                 the key of a cell
//   show                         nothing: what the window shows

#include "pairwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

QJsonObject shown(pair::PairWindow& w) {
    return {{"step", static_cast<int>(w.match.step())},
            {"busy", w.match.busy()},
            {"ownHalf", w.ownHalfBox()->isVisible() ? w.ownHalfBox()->text() : QString()},
            {"sendBox", w.sendBox()->isVisible() ? w.sendBox()->text() : QString()},
            {"errorLine", w.errorLine->caption()},
            {"player1", w.player1ScoreLabel->caption()},
            {"player2", w.player2ScoreLabel->caption()},
            {"round", w.roundLabel->caption()},
            {"countEnabled", w.countButton->isEnabled()},
            {"clipboard", QGuiApplication::clipboard()->text()}};
}

void typeInto(toolkit::Edit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || sodium_init() < 0) {
        std::fprintf(stderr, "usage: pairpeer <data folder> [least]\n");
        return 2;
    }
    const bool least = argc > 2 && std::string(argv[2]) == "least";
    QTemporaryDir state;
    const pair::fair::HashCost cost =
        least ? pair::fair::HashCost{crypto_pwhash_argon2id_OPSLIMIT_MIN,
                                     crypto_pwhash_argon2id_MEMLIMIT_MIN}
              : pair::fair::protocolCost;
    pair::PairWindow w(QString::fromLocal8Bit(argv[1]), state.path(), cost);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;

    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        const QString command = words.value(0);
        const QString rest = QString::fromStdString(line).section(QLatin1Char(' '), 1);
        if (command == QLatin1String("start")) {
            (words.value(1) == QLatin1String("2") ? w.player2Button : w.player1Button)->click();
            if (w.fairPlayBox->isChecked() != (words.value(2) == QLatin1String("fair")))
                w.fairPlayBox->click();
            QTest::mouseClick(w.matchButton, Qt::LeftButton);
        } else if (command == QLatin1String("half")) {
            typeInto(w.peerHalfBox(), rest);
            QTest::keyClick(w.peerHalfBox(), Qt::Key_Return);
        } else if (command == QLatin1String("receive")) {
            typeInto(w.receiveBox(), rest);
        } else if (command == QLatin1String("count")) {
            QTest::mouseClick(w.countButton, Qt::LeftButton);
        } else if (command == QLatin1String("enter")) {
            QTest::keyClick(w.receiveBox(), Qt::Key_Return);
        } else if (command == QLatin1String("pick")) {
            QTest::keyClick(&w, static_cast<Qt::Key>(Qt::Key_0 + words.value(1).toInt()));
        }
        // A hash the window started is done before the answer.
        if (!QTest::qWaitFor([&] { return !w.match.busy(); }, 60000))
            std::fprintf(stderr, "pairpeer: the hash did not end\n");
        QCoreApplication::processEvents();
        std::cout << QJsonDocument(shown(w)).toJson(QJsonDocument::Compact).toStdString()
                  << std::endl;
    }
    return 0;
}
