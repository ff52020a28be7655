// SPDX-License-Identifier: MIT
#include "matchstore.h"

#include "savedmatch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace pair {
namespace {

// A saved match is a few hundred bytes; anything far larger is not one.
constexpr std::size_t largestFile = 64 * 1024;
// A half-written file of a copy that still runs is renamed within
// milliseconds; one this old was left by a copy that died.
constexpr std::int64_t staleTemporary = std::int64_t{24} * 3600 * 1'000'000'000;
// The start-up box lists this many findings, and counts the rest.
constexpr int listedFindings = 10;

const std::string json = ".json";
const std::string lockSuffix = ".lock";
const std::string asideFolder = "set-aside";
// The bad files that could not be set aside and were reported: each is
// reported once, not at every start.
const std::string leftInPlaceFile = "left-in-place.txt";
const std::string leftInPlaceHeading = "knb-pairtoss left-in-place 1";
// It holds a line for each bad file left in the folder.
constexpr std::size_t largestLeftInPlace = 1024 * 1024;

// A message of the store in the language: the catalogues' context "pairtoss
// store", whose msgids are the Russian texts.
QString say(const texts::Language& language, const char* msgid) {
    return QString::fromStdString(texts::tr(language, "pairtoss store", msgid));
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Dates in file names, always in UTC.
QString stamp() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

// A system error in the player's words.
QString systemReason(int error, const texts::Language& language) {
    switch (error) {
    case ENOSPC:
        return say(language, "на диске нет места");
    case EDQUOT:
        return say(language, "исчерпана дисковая квота");
    case EROFS:
        return say(language, "диск открыт только для чтения");
    case EACCES:
    case EPERM:
        return say(language, "нет прав на запись");
    case ENOENT:
        return say(language, "папки больше нет");
    case EFBIG:
        return say(language, "файл больше, чем позволено");
    case EIO:
        return say(language, "ошибка ввода-вывода");
    default:
        return say(language, "системная ошибка %1: %2")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Why a folder cannot be used.
QString folderReason(int error, const texts::Language& language) {
    switch (error) {
    case StateFolder::IsLink:
        return say(language, "это ссылка, а не папка");
    case StateFolder::NotFolder:
        return say(language, "на её месте не папка");
    case StateFolder::NotOwned:
        return say(language, "папка принадлежит другому пользователю");
    default:
        return systemReason(error, language);
    }
}

// Why a saved file cannot be read.
QString fileReason(int error, const texts::Language& language) {
    switch (error) {
    case StateFolder::IsLink:
        return say(language, "это ссылка, а не файл");
    case StateFolder::NotRegular:
        return say(language, "это не обычный файл");
    case StateFolder::NotOwned:
        return say(language, "файл принадлежит другому пользователю");
    case StateFolder::OpenToOthers:
        return say(language, "файл могут читать другие пользователи");
    case StateFolder::TooLarge:
        return say(language, "файл слишком велик");
    default:
        return say(language, "файл не читается (%1)").arg(systemReason(error, language));
    }
}

// A file as it was when it was reported: one that is replaced (its inode),
// grows or shrinks, is written again (its time) or holds other bytes than
// were read (their hash; a write within one tick of the file system's clock
// leaves the time as it was) is another file, reported anew.
struct Sighting {
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    std::uint64_t hash = 0; // of the bytes read; 0 when none could be
    bool sameFile(const Sighting& other) const {
        return inode == other.inode && size == other.size && modified == other.modified;
    }
    bool operator==(const Sighting& other) const { return sameFile(other) && hash == other.hash; }
    bool operator!=(const Sighting& other) const { return !(*this == other); }
};
using LeftInPlace = std::map<std::string, Sighting>;

// FNV-1a: the same on every build, unlike std::hash.
std::uint64_t hashOf(const std::string& bytes) {
    if (bytes.empty())
        return 0;
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    return hash;
}

Sighting sightingOf(const StateFolder::Entry& entry, const std::string& bytes = {}) {
    return {entry.inode, entry.size, entry.modified, hashOf(bytes)};
}

template <class Number> bool parseNumber(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [at, failure] = std::from_chars(text.data(), end, number);
    return failure == std::errc() && at == end;
}

// What left-in-place.txt remembers: a heading, then "inode size modified
// hash name" a line. It is only a memory: a file that cannot be read, or a line
// that makes no sense, is as good as none, and the files are reported again.
LeftInPlace readLeftInPlace(const StateFolder& folder) {
    LeftInPlace told;
    std::string bytes;
    if (folder.read(leftInPlaceFile, largestLeftInPlace, bytes) != 0)
        return told;
    std::size_t at = bytes.find('\n');
    if (at == std::string::npos || bytes.compare(0, at, leftInPlaceHeading) != 0)
        return told;
    while (++at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            break; // cut short
        const std::string line = bytes.substr(at, end - at);
        at = end;
        const std::size_t one = line.find(' ');
        const std::size_t two = one == std::string::npos ? one : line.find(' ', one + 1);
        const std::size_t three = two == std::string::npos ? two : line.find(' ', two + 1);
        const std::size_t four = three == std::string::npos ? three : line.find(' ', three + 1);
        Sighting seen;
        if (four != std::string::npos && four + 1 < line.size() &&
            parseNumber(line.substr(0, one), seen.inode) &&
            parseNumber(line.substr(one + 1, two - one - 1), seen.size) &&
            parseNumber(line.substr(two + 1, three - two - 1), seen.modified) &&
            parseNumber(line.substr(three + 1, four - three - 1), seen.hash))
            told[line.substr(four + 1)] = seen;
    }
    return told;
}

// Writes the memory whole (it is no match: never synced), or removes it
// when nothing is left to remember. A write that fails only means that
// these files are reported again at the next start.
void keepLeftInPlace(StateFolder& folder, const LeftInPlace& told) {
    if (told.empty()) {
        folder.remove(leftInPlaceFile);
        return;
    }
    std::string bytes = leftInPlaceHeading + "\n";
    for (const auto& [name, seen] : told)
        bytes += std::to_string(seen.inode) + " " + std::to_string(seen.size) + " " +
                 std::to_string(seen.modified) + " " + std::to_string(seen.hash) + " " + name +
                 "\n";
    folder.write(leftInPlaceFile, bytes, false);
}

} // namespace

QString defaultStateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory rules ignore a relative path.
    const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
                             ? state
                             : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/knb");
}

MatchStore::MatchStore(const QString& folder, const texts::Language& language)
    : folderPath_(folder), language_(language) {}

MatchStore::~MatchStore() {
    if (folder_)
        lock_.release(*folder_);
}

QString MatchStore::path() const {
    return folderPath_ + QLatin1Char('/') + QString::fromStdString(name_ + json);
}

QString MatchStore::cannotKeep(const QString& why) const {
    return say(language_,
               "Партию не удаётся сохранять в папке «%1» (%2): игра идёт без сохранения.")
        .arg(QDir::toNativeSeparators(folderPath_), why);
}

MatchStore::Opened MatchStore::open() {
    Opened opened;
    int error = 0;
    const std::string path = QFile::encodeName(folderPath_).toStdString();
    folder_ = StateFolder::open(path, error);
    // A folder of another user's (made by a run under sudo, say) is read
    // and never written: a match of the player's waiting there goes on in
    // memory. A folder that is a link is not read at all.
    if (!folder_ && error == StateFolder::NotOwned)
        folder_ = StateFolder::openToRead(path, error);
    if (!folder_) {
        opened.messages << cannotKeep(folderReason(error, language_));
        return opened;
    }
    name_ = QStringLiteral("match-%1-%2-%3")
                .arg(stamp())
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
                .toStdString();
    QString notKept;
    if (folder_->readOnly()) {
        writable_ = false;
        notKept = cannotKeep(folderReason(StateFolder::NotOwned, language_)) + QLatin1Char(' ') +
                  say(language_, "В этой папке ничего не меняется: файлы в ней не создаются, не "
                                 "переносятся и не удаляются.");
    } else {
        // This copy's own name and lock come first, so that two copies
        // starting at once never read the same match as theirs.
        const StateFolder::Locking own = folder_->lock(name_ + lockSuffix, lock_, error);
        writable_ = own == StateFolder::Locking::Taken;
        if (!writable_)
            notKept = cannotKeep(own == StateFolder::Locking::Failed
                                     ? systemReason(error, language_)
                                     : say(language_, "замок партии не ставится"));
    }

    std::vector<StateFolder::Entry> entries = folder_->list();
    // Newest first, by the time each was last written.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
    });
    const LeftInPlace told = readLeftInPlace(*folder_);
    LeftInPlace stillTold;
    std::unordered_set<std::string> looked;
    for (const StateFolder::Entry& entry : entries) {
        if (!endsWith(entry.name, json) || entry.name == name_ + json)
            continue;
        const std::string name = entry.name.substr(0, entry.name.size() - json.size());
        StateFolder::Lock lock;
        const StateFolder::Locking locking = folder_->lock(name + lockSuffix, lock, error);
        if (locking == StateFolder::Locking::Held)
            continue; // a running copy plays it
        if (locking == StateFolder::Locking::Blocked) {
            opened.messages << say(language_,
                                   "Сохранённую партию «%1» не удаётся продолжить: на месте её "
                                   "замка «%2» стоит папка. Уберите эту папку, и партия "
                                   "продолжится при следующем запуске.")
                                   .arg(QString::fromStdString(entry.name),
                                        QString::fromStdString(name + lockSuffix));
            continue;
        }
        // In a folder that cannot be written no other copy writes either: a
        // lock that cannot be made keeps no one out.
        if (locking == StateFolder::Locking::Failed && writable_)
            continue;
        looked.insert(entry.name);
        std::string bytes;
        QString problem;
        std::optional<MatchState> match;
        if (const int refused = folder_->read(entry.name, largestFile, bytes)) {
            problem = fileReason(refused, language_);
        } else {
            std::string why;
            match = matchFromJson(bytes, why, language_);
            problem = QString::fromStdString(why);
        }
        if (!match) {
            bool leftInPlace = false;
            const QString finding = setAside(entry.name, problem, leftInPlace);
            lock.release(*folder_);
            // A name with a line break cannot be a line of the memory: such
            // a file is reported at every start.
            if (leftInPlace && entry.name.find('\n') == std::string::npos) {
                const Sighting seen = sightingOf(entry, bytes);
                stillTold[entry.name] = seen;
                const auto before = told.find(entry.name);
                if (before != told.end() && before->second == seen)
                    continue;
            }
            opened.messages << finding;
            continue;
        }
        // This copy goes on with it: its lock becomes the copy's lock. Where
        // nothing is written, a lock taken for reading still keeps a second
        // copy off the match while this one plays it.
        if (writable_)
            lock_.release(*folder_);
        if (writable_ || lock.held())
            lock_ = std::move(lock);
        name_ = name;
        written_ = matchToJson(*match);
        opened.match = std::move(match);
        break;
    }
    // What was not looked at this time is remembered while it stays as it
    // was; a file that is gone, set aside or changed is forgotten, so the
    // memory never holds more than the folder.
    std::unordered_map<std::string, Sighting> present;
    for (const StateFolder::Entry& entry : entries)
        present.emplace(entry.name, sightingOf(entry));
    for (const auto& [name, seen] : told) {
        const auto now = present.find(name);
        if (!looked.count(name) && now != present.end() && now->second.sameFile(seen))
            stillTold.emplace(name, seen);
    }
    if (writable_ && stillTold != told)
        keepLeftInPlace(*folder_, stillTold);
    if (writable_)
        clearLitter();
    if (!notKept.isEmpty())
        opened.messages << notKept;
    return opened;
}

QString MatchStore::setAside(const std::string& file, const QString& why, bool& leftInPlace) {
    const std::string name = file.substr(0, file.size() - json.size());
    leftInPlace = true;
    if (folder_->readOnly()) {
        // Why nothing moves is said once, with the folder.
        return say(language_,
                   "Сохранённую партию «%1» не удаётся продолжить: %2. Файл оставлен на месте.")
            .arg(QDir::toNativeSeparators(folderPath_ + QLatin1Char('/') +
                                          QString::fromStdString(file)),
                 why);
    }
    std::string movedAs;
    const int error = writable_ ? folder_->moveInto(asideFolder, file,
                                                    name + "-" + stamp().toStdString(), movedAs)
                                : EROFS;
    if (error != 0) {
        return say(language_,
                   "Сохранённую партию «%1» не удаётся продолжить: %2. Перенести файл в «%3» "
                   "не удалось (%4): он оставлен на месте.")
            .arg(QDir::toNativeSeparators(folderPath_ + QLatin1Char('/') +
                                          QString::fromStdString(file)),
                 why,
                 QDir::toNativeSeparators(folderPath_ + QLatin1Char('/') +
                                          QString::fromStdString(asideFolder)),
                 writable_ ? folderReason(error, language_)
                           : say(language_, "в папку нельзя писать"));
    }
    leftInPlace = false;
    const QString to = folderPath_ + QLatin1Char('/') + QString::fromStdString(asideFolder) +
                       QLatin1Char('/') + QString::fromStdString(movedAs);
    return say(language_,
               "Сохранённую партию не удаётся продолжить: %1. Файл сохранён как «%2», начинается "
               "новая партия.")
        .arg(why, QDir::toNativeSeparators(to));
}

// Locks of copies that died, and the half-written files of copies that died
// while saving (they may hold a fair secret), go; the locks and files of
// running copies stay.
void MatchStore::clearLitter() {
    const std::vector<StateFolder::Entry> entries = folder_->list();
    std::unordered_set<std::string> matches;
    for (const StateFolder::Entry& entry : entries)
        if (endsWith(entry.name, json))
            matches.insert(entry.name.substr(0, entry.name.size() - json.size()));
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    int error = 0;
    for (const StateFolder::Entry& entry : entries) {
        std::string name;
        const std::size_t temporary = entry.name.rfind(json + ".");
        if (temporary != std::string::npos && temporary + json.size() + 7 == entry.name.size()) {
            // <name>.json.XXXXXX
            name = entry.name.substr(0, temporary);
            if (name == name_)
                continue;
            StateFolder::Lock lock;
            const bool writerGone =
                folder_->lock(name + lockSuffix, lock, error) == StateFolder::Locking::Taken;
            if (writerGone || now - entry.modified > staleTemporary)
                folder_->remove(entry.name);
            if (writerGone && !matches.count(name))
                lock.release(*folder_);
        } else if (entry.name.size() == leftInPlaceFile.size() + 7 &&
                   entry.name.compare(0, leftInPlaceFile.size() + 1, leftInPlaceFile + ".") == 0) {
            // <left-in-place.txt>.XXXXXX, of a copy that died writing it.
            if (now - entry.modified > staleTemporary)
                folder_->remove(entry.name);
        } else if (endsWith(entry.name, lockSuffix)) {
            name = entry.name.substr(0, entry.name.size() - lockSuffix.size());
            if (name == name_ || matches.count(name))
                continue;
            StateFolder::Lock lock;
            if (folder_->lock(entry.name, lock, error) == StateFolder::Locking::Taken)
                lock.release(*folder_);
        }
    }
}

QString MatchStore::save(const MatchState& match, bool over, bool durable) {
    if (!folder_ || !writable_)
        return {};
    const std::string file = name_ + json;
    if (over) {
        if (!written_.empty())
            folder_->remove(file, durable);
        written_.clear();
        return {};
    }
    const std::string bytes = matchToJson(match);
    // A step that failed to be synced is synced with the next save.
    durable = durable || behindDurable_;
    if (bytes == written_ && !behind_)
        return {};
    const int error = folder_->write(file, bytes, durable);
    behind_ = error != 0;
    behindDurable_ = behind_ && durable;
    if (error == 0) {
        written_ = bytes;
        toldSaveFailure_ = false;
        return {};
    }
    if (toldSaveFailure_)
        return {};
    toldSaveFailure_ = true;
    return say(language_,
               "Партию не удаётся сохранить в «%1» (%2): игра идёт без сохранения, пока запись "
               "снова не станет возможна; прежний файл партии не тронут.")
        .arg(QDir::toNativeSeparators(path()), systemReason(error, language_));
}

QString MatchStore::startupReport(const QStringList& messages) const {
    if (messages.size() <= 1)
        return messages.value(0);
    QStringList shown = messages.mid(0, listedFindings);
    if (messages.size() > listedFindings)
        shown << say(language_,
                     "Всего сообщений: %1, здесь первые %2. Отложенные файлы лежат в папке «%3».")
                     .arg(messages.size())
                     .arg(listedFindings)
                     .arg(QDir::toNativeSeparators(folderPath_ + QLatin1Char('/') +
                                                   QString::fromStdString(asideFolder)));
    return shown.join(QStringLiteral("\n\n"));
}

} // namespace pair
