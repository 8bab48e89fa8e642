// SPDX-License-Identifier: MIT
/**
 * @file history_store.cpp
 * @brief The history file's location, its reading and atomic writing on a worker thread, and
 *        the setting that keeps it.
 */
#include "gui/history_store.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace gui {

namespace {

/// @brief The application's own directory under the state and config homes.
QString app_directory() {
    return QStringLiteral(CALCULATOR_APP_ID);
}

/**
 * @brief An XDG base directory: the variable's value when it is an absolute path, else the
 *        fallback under the home directory.
 * @param variable "XDG_STATE_HOME" or "XDG_CONFIG_HOME"
 * @param fallback the default below the home directory
 */
QString xdg_home(const char* variable, QStringView fallback) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + u'/' + fallback.toString();
}

/// @brief The text of errno's current value, for a warning.
QString system_error() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

/// @brief Closes a file descriptor when it goes out of scope.
struct FdCloser {
    explicit FdCloser(int descriptor) : fd(descriptor) {}
    ~FdCloser() { ::close(fd); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int fd;
};

/**
 * @brief Reads a history file without following a link or waiting on a FIFO.
 * @param path the file
 * @param problem receives what kept the file (or a part of it) from being read; empty when
 *        nothing did, a missing file included
 * @return the sound calculations, oldest first
 */
std::vector<engine::Calculation> read_history(const QString& path, QString& problem) {
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW: a link is refused instead of read wherever it points. O_NONBLOCK: a FIFO
    // opens at once, with or without a writer, and is then refused as no regular file.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // No file, or a state "directory" that is a file: a first start, no fault.
        if (errno != ENOENT && errno != ENOTDIR)
            problem = errno == ELOOP
                          ? QStringLiteral("it is a symbolic link, which is not followed")
                          : system_error();
        return {};
    }
    const FdCloser closer(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        problem = system_error();
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        problem = S_ISDIR(status.st_mode) ? QStringLiteral("it is a directory")
                                          : QStringLiteral("it is not a regular file");
        return {};
    }
    constexpr auto limit = engine::history_file::MAX_BYTES;
    const auto too_long = QStringLiteral("it is longer than %1 bytes").arg(limit);
    if (static_cast<std::size_t>(status.st_size) > limit) {
        problem = too_long;
        return {};
    }
    // One byte more than the limit tells a file that has grown since fstat from one that
    // fits, without ever holding more.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got <= limit) {
        if (got == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = system_error();
            return {};
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) {
        problem = too_long;
        return {};
    }
    bytes.resize(got);
    engine::history_file::ReadResult read = engine::history_file::read(bytes);
    if (!read.problem.empty())
        problem = QString::fromStdString(read.problem);
    return std::move(read.calculations);
}

/**
 * @brief Makes @p directory and its missing parents with mode 0700.
 * @param error receives the reason on failure
 * @note A directory that is there keeps its mode: it may be the user's own choice.
 */
bool make_private_directory(const QString& directory, QString& error) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(directory));
    for (qsizetype slash = path.indexOf('/', 1); true; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) {
            error = QStringLiteral("%1: %2").arg(QFile::decodeName(part), system_error());
            return false;
        }
        if (slash < 0)
            break;
    }
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = QStringLiteral("%1 is not a directory").arg(directory);
        return false;
    }
    return true;
}

/**
 * @brief Writes @p bytes to @p path as a new file of mode 0600 that replaces the old one whole.
 * @param error receives the reason on failure
 */
bool write_history(const QString& path, std::string_view bytes, QString& error) {
    if (!make_private_directory(QFileInfo(path).path(), error))
        return false;
    // QSaveFile writes a link's target and a FIFO or device in place; such a file is
    // removed first, so that its rename puts a regular file where the link was.
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) {
            error = QStringLiteral("%1 is a directory").arg(path);
            return false;
        }
        if (::unlink(name.constData()) != 0) {
            error = system_error();
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // The new file's mode, whatever the umask gave it or the old file had.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

/// @brief Calls a function once, after the first paint event of the object it filters.
class FirstPaint : public QObject {
public:
    FirstPaint(QObject* watched, std::function<void()> then)
        : QObject(watched), _then(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            _then();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> _then;
};

} // namespace

QString state_home() {
    return xdg_home("XDG_STATE_HOME", u".local/state");
}

QString history_file_path() {
    return state_home() + u'/' + app_directory() + QStringLiteral("/history");
}

QString settings_file_path() {
    return xdg_home("XDG_CONFIG_HOME", u".config") + u'/' + app_directory() +
           QStringLiteral("/calculator.conf");
}

/**
 * @brief The worker thread's side: its copy of the history and every file operation.
 *
 * It runs the jobs the store posts in the order they were posted, so that its
 * history goes through the same changes as the window's.
 */
struct HistoryStore::Worker : QObject {
    Worker(HistoryStore* owner, QString file_path, QString settings_path)
        : store(owner), file(std::move(file_path)), settings(std::move(settings_path)) {}

    /// @brief Reads the setting and, when it keeps the history, the file.
    void load() {
        keep = QSettings(settings, QSettings::IniFormat).value(KEEP_KEY, true).toBool();
        std::vector<engine::Calculation> older;
        if (keep) {
            QString problem;
            older = read_history(file, problem);
            if (!problem.isEmpty() && older.empty())
                qWarning("The history file %s is not read: %s", qUtf8Printable(file),
                         qUtf8Printable(problem));
            else if (!problem.isEmpty())
                qWarning("The history file %s is read in part, %zu calculations: %s",
                         qUtf8Printable(file), older.size(), qUtf8Printable(problem));
            history.prepend(older);
        } else {
            remove();
        }
        QMetaObject::invokeMethod(
            store,
            [store = store, older = std::move(older), keep = keep] {
                store->_on_loaded(older, keep);
            },
            Qt::QueuedConnection);
    }

    /// @brief Appends a calculation and writes the file soon.
    void add(const engine::Calculation& calculation) {
        history.add(calculation);
        schedule_write();
    }

    /// @brief Empties the history and writes the file soon.
    void clear() {
        history.clear();
        schedule_write();
    }

    /// @brief Saves the setting, and writes the file or removes it.
    void set_keep(bool value) {
        keep = value;
        QSettings saved(settings, QSettings::IniFormat);
        saved.setValue(KEEP_KEY, value);
        saved.sync();
        if (saved.status() != QSettings::NoError)
            qWarning("The setting cannot be saved in %s", qUtf8Printable(settings));
        if (keep)
            schedule_write();
        else
            remove();
    }

    /**
     * @brief Writes once for every change posted so far: the write runs after the jobs
     *        already queued, which a burst of keys has filled.
     */
    void schedule_write() {
        if (!keep || write_pending)
            return;
        write_pending = true;
        QMetaObject::invokeMethod(
            this, [this] { write(); }, Qt::QueuedConnection);
    }

    /// @brief Writes the whole history, if a change is still waiting for it.
    void write() {
        if (!write_pending)
            return;
        write_pending = false;
        const std::vector<engine::Calculation> all(history.entries().cbegin(),
                                                   history.entries().cend());
        QString error;
        const bool ok = write_history(file, engine::history_file::write(all), error);
        report(ok, error);
    }

    /// @brief Removes the file, with the setting off; a missing file is no fault.
    void remove() {
        write_pending = false;
        const QByteArray name = QFile::encodeName(file);
        const bool ok = ::unlink(name.constData()) == 0 || errno == ENOENT || errno == ENOTDIR;
        report(ok, ok ? QString() : system_error());
    }

    /// @brief Warns of the first failure after a success (or the start), and tells the store.
    void report(bool ok, const QString& error) {
        if (!ok && !failing)
            qWarning("The history cannot be kept in %s (%s): it is kept for this session only",
                     qUtf8Printable(file), qUtf8Printable(error));
        failing = !ok;
        QMetaObject::invokeMethod(
            store, [store = store, ok] { Q_EMIT store->written(ok); }, Qt::QueuedConnection);
    }

    HistoryStore* const store; ///< receives the results, on the GUI thread
    const QString file;
    const QString settings;
    engine::History history; ///< the same calculations as the window's
    bool keep = true;
    bool write_pending = false;
    bool failing = false; ///< the last write failed, and was warned of
};

HistoryStore::HistoryStore(QObject* parent)
    : QObject(parent), _thread(std::make_unique<QThread>()),
      _worker(new Worker(this, history_file_path(), settings_file_path())) {
    _thread->setObjectName(QStringLiteral("history"));
    _handover.setSingleShot(true);
    _handover.setInterval(HANDOVER_DELAY_MS);
    connect(&_handover, &QTimer::timeout, this, &HistoryStore::_hand_over);
    // Jobs posted before start() wait in the thread's queue, in order.
    _worker->moveToThread(_thread.get());
}

HistoryStore::~HistoryStore() {
    _hand_over();
    if (!_started) {
        delete _worker;
        return;
    }
    // After every job posted so far; a write the worker has posted to itself may come after
    // this one, so it is done here.
    QMetaObject::invokeMethod(
        _worker,
        [worker = _worker] {
            worker->write();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (!_thread->wait(QDeadlineTimer(FLUSH_TIMEOUT_MS))) {
        qWarning("The history is still being written after %d ms; the calculator ends without "
                 "waiting for it",
                 FLUSH_TIMEOUT_MS);
        // A running QThread must not be destroyed; the process's end takes it.
        (void)_thread.release();
        return;
    }
    delete _worker;
}

void HistoryStore::start() {
    if (_started)
        return;
    _started = true;
    QMetaObject::invokeMethod(
        _worker, [worker = _worker] { worker->load(); }, Qt::QueuedConnection);
    _thread->start();
}

void HistoryStore::start_after_first_frame(QWidget& window) {
    // Queued behind the paint: the window's backing store is flushed to the screen once
    // every paint event of the frame has been handled.
    auto* painted = new FirstPaint(&window, [this] {
        QMetaObject::invokeMethod(this, &HistoryStore::start, Qt::QueuedConnection);
    });
    window.installEventFilter(painted);
    QTimer::singleShot(START_FALLBACK_MS, this, &HistoryStore::start);
}

void HistoryStore::add(const engine::Calculation& calculation) {
    _pending.push_back(calculation);
    if (!_handover.isActive())
        _handover.start();
}

void HistoryStore::_hand_over() {
    _handover.stop();
    if (_pending.empty())
        return;
    QMetaObject::invokeMethod(
        _worker,
        [worker = _worker, calculations = std::exchange(_pending, {})] {
            for (const engine::Calculation& calculation : calculations)
                worker->add(calculation);
        },
        Qt::QueuedConnection);
}

void HistoryStore::clear() {
    _hand_over();
    if (_started && !_loaded)
        _cleared_before_load = true;
    QMetaObject::invokeMethod(
        _worker, [worker = _worker] { worker->clear(); }, Qt::QueuedConnection);
}

void HistoryStore::set_keep(bool keep) {
    _hand_over();
    _keep = keep;
    _keep_set = true;
    QMetaObject::invokeMethod(
        _worker, [worker = _worker, keep] { worker->set_keep(keep); }, Qt::QueuedConnection);
}

void HistoryStore::_on_loaded(const std::vector<engine::Calculation>& older, bool keep) {
    _loaded = true;
    if (!_keep_set)
        _keep = keep;
    // The worker read the file before the clear and cleared it after: the window's history
    // must not get the file's calculations back.
    Q_EMIT loaded(_cleared_before_load ? std::vector<engine::Calculation>{} : older, _keep);
}

} // namespace gui
