// SPDX-License-Identifier: MIT
// The help-file reader, and the help window listing the file.
//
// Input: one control byte, then the bytes of a help file. A control byte
// with its low four bits set puts a filler of almost 64 KiB in front of the
// bytes, so that they straddle the reader's buffer boundary. A hash of the
// input picks which lines a second reader skips.
// Promises checked:
// - the lines hold no line feed and no Ctrl-Z; the text stops at the first
//   Ctrl-Z; a line ends at CR LF or a bare LF, and a last line without an
//   end counts: the lines are exactly those of the text before the first
//   Ctrl-Z split that way;
// - the bytes of all lines plus their line ends never exceed the file;
// - readLine and skipLine walk the same lines;
// - reading a regular file throws nothing (InOutError is the only failure
//   the reader may raise at all, and only when the file cannot be read);
// - the help window lists the file without an error box and draws nothing
//   below its last line.

#include "errors.h"
#include "fuzzqt.h"
#include "guard.h"
#include "helpwindow.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QImage>

#include <exception>
#include <vector>

namespace {

using fuzzcheck::shown;

constexpr char ctrlZ = 26;
constexpr std::size_t bufferBytes = 64 * 1024;

// The lines of a text by the rules above.
std::vector<std::string> expectedLines(const std::string& file) {
    const std::string text = file.substr(0, file.find(ctrlZ));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lineFeed = text.find('\n', start);
        std::string line = text.substr(start, lineFeed == std::string::npos ? std::string::npos
                                                                            : lineFeed - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (lineFeed == std::string::npos)
            break;
        start = lineFeed + 1;
    }
    return lines;
}

template <class Read> void guardedRead(const char* what, Read&& read) {
    try {
        read();
    } catch (const toolkit::InOutError& e) {
        FUZZ_CHECK(false, "%s: a regular file we just wrote failed: %s", what, e.message().c_str());
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "%s threw something else: %s", what, e.what());
    }
}

std::vector<std::string> readAll(const QString& path) {
    std::vector<std::string> lines;
    guardedRead("readLine", [&] {
        toolkit::TextFileReader reader(path);
        while (!reader.atEnd()) {
            const QByteArray line = reader.readLine();
            lines.push_back(line.toStdString());
        }
        // At the end it stays at the end.
        FUZZ_CHECK(reader.atEnd(), "atEnd went back to false");
        FUZZ_CHECK(reader.readLine().isEmpty(), "readLine past the end gave text");
    });
    return lines;
}

// Reads the file again, skipping the lines the pattern marks; returns the
// number of lines walked, and checks those read against all.
std::size_t walkSkipping(const QString& path, std::uint64_t pattern,
                         const std::vector<std::string>& all) {
    std::size_t walked = 0;
    guardedRead("skipLine", [&] {
        toolkit::TextFileReader reader(path);
        while (!reader.atEnd()) {
            FUZZ_CHECK(walked < all.size(), "skipping walks more than the %zu lines", all.size());
            if ((pattern >> (walked % 64)) & 1) {
                reader.skipLine();
            } else {
                const std::string line = reader.readLine().toStdString();
                FUZZ_CHECK(line == all[walked], "line %zu read after skips is [%s], not [%s]",
                           walked, shown(line).c_str(), shown(all[walked]).c_str());
            }
            ++walked;
        }
    });
    return walked;
}

// The help window, a few lines tall so that a paint is cheap; its file is
// the scratch file.
shared::HelpWindow& helpWindow() {
    static shared::HelpWindow* form = [] {
        fuzzcheck::application();
        const QString path = fuzzcheck::scratchDir().filePath(QStringLiteral("help.txt"));
        return new shared::HelpWindow(
            {QRect(0, 0, 240, 140), QRect(150, 90, 60, 20), QStringLiteral("закрыть"), path});
    }();
    return *form;
}

QStringList& errorBoxes() {
    static QStringList texts;
    return texts;
}

void checkHelpWindow(std::size_t lineCount) {
    shared::HelpWindow& form = helpWindow();
    errorBoxes().clear();
    form.invalidate();
    QCoreApplication::processEvents();
    FUZZ_CHECK(errorBoxes().isEmpty(), "the help window reported: %s",
               shown(errorBoxes().join(QLatin1Char('|'))).c_str());
    // Line n stands at 19 × n; below the last line and its band there is
    // only the window colour.
    const QImage& image = form.canvas().image();
    const QRgb background = form.canvas().brushColor().rgb();
    const int clearFrom = shared::HelpWindow::lineStep * static_cast<int>(lineCount + 2);
    for (int y = clearFrom; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            FUZZ_CHECK(image.pixel(x, y) == background,
                       "the help window draws at (%d,%d) below its %zu lines", x, y, lineCount);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    helpWindow();
    toolkit::setErrorSink([](const QString& text) { errorBoxes() << text; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::Bytes input(data, size);
    const std::uint8_t control = input.u8();
    std::string file;
    const bool straddle = (control & 0x0f) == 0x0f;
    if (straddle) {
        // A filler that ends a few bytes before the buffer boundary: one long
        // line, or lines of 62 characters with CR LF.
        const std::size_t fill = bufferBytes - (control >> 5);
        file.assign(fill, 'x');
        if (!(control & 0x10))
            for (std::size_t end = 63; end < fill; end += 64)
                file.replace(end - 1, 2, "\r\n");
    }
    file += input.rest();
    const QString path = fuzzcheck::writeScratchFile(QStringLiteral("help.txt"), file);

    const std::vector<std::string> lines = readAll(path);
    std::size_t used = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].find('\n') == std::string::npos, "line %zu holds a line feed", i);
        FUZZ_CHECK(lines[i].find(ctrlZ) == std::string::npos, "line %zu holds a Ctrl-Z", i);
        used += lines[i].size() + (i + 1 < lines.size() ? 1 : 0);
    }
    FUZZ_CHECK(used <= file.size(), "%zu lines take %zu bytes of a %zu-byte file", lines.size(),
               used, file.size());
    const std::vector<std::string> expected = expectedLines(file);
    FUZZ_CHECK(lines.size() == expected.size(), "%zu lines read, the text has %zu", lines.size(),
               expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(lines[i] == expected[i], "line %zu is [%s], the text has [%s]", i,
                   shown(lines[i]).c_str(), shown(expected[i]).c_str());

    const std::uint64_t pattern = fuzzcheck::hashOf(data, size);
    const std::size_t walked = walkSkipping(path, pattern, lines);
    FUZZ_CHECK(walked == lines.size(), "skipping walks %zu lines, reading %zu", walked,
               lines.size());

    // The window draws the first lines only; a line of 64 KiB costs Qt a
    // long layout, so the filled files are not drawn.
    if (!straddle)
        checkHelpWindow(lines.size());
    return 0;
}
