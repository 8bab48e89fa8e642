// SPDX-License-Identifier: MIT
/**
 * @file test_history_store.cpp
 * @brief The history's file: where it is, what a bad one does, how it is written, and the
 *        setting that keeps it.
 *
 * Each test points XDG_STATE_HOME and XDG_CONFIG_HOME into a scratch directory of its own.
 * The file's bytes are written here by hand, in the format engine/history.h documents.
 */
#include "gui/history_model.h"
#include "gui/history_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <memory>
#include <vector>

using gui::HistoryModel;
using gui::HistoryStore;

namespace {

/// @brief The warnings of every thread since the last take_warnings().
QMutex warnings_lock;
QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void record_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) {
        const QMutexLocker locker(&warnings_lock);
        warnings << message;
    }
    previous_handler(type, context, message);
}

QStringList take_warnings() {
    const QMutexLocker locker(&warnings_lock);
    return std::exchange(warnings, {});
}

/// @brief A header and one line per calculation, as the format documents them.
const QByteArray HEADER = "calculator-history 1\n";
const QByteArray SUM = "+\t12\t3\t15\n";
const QByteArray FACTORIAL = "!\t5\t120\n";

engine::Calculation sum() {
    return {"+", {"12", "3"}, "15"};
}
engine::Calculation factorial() {
    return {"!", {"5"}, "120"};
}
engine::Calculation root() {
    return {"√", {"16", "4"}, "2"};
}

/// @brief The calculations of a history file's bytes, by the engine's reader.
std::vector<engine::Calculation> calculations_in(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return engine::history_file::read(file.readAll().toStdString()).calculations;
}

/// @brief The model's rows as lines, for a readable comparison.
QStringList lines(const HistoryModel& model) {
    QStringList all;
    for (int row = 0; row < model.rowCount(); ++row)
        all << model.line(row);
    return all;
}

} // namespace

/**
 * @brief Tests of HistoryStore and of HistoryModel with a store.
 */
class TestHistoryStore : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> scratch;
    QString directory; ///< the application's state directory
    QString file;      ///< the history file

    /// @brief Starts @p store and waits for its read; false when it does not come in 10 s.
    static bool start(HistoryStore& store) {
        QSignalSpy loaded(&store, &HistoryStore::loaded);
        store.start();
        return loaded.wait(10000);
    }

private Q_SLOTS:
    /// @brief Counts every warning, from any thread, before Qt Test prints it.
    void initTestCase() { previous_handler = qInstallMessageHandler(record_message); }

    /// @brief A scratch home for state and settings.
    void init() {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(scratch->filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch->filePath(QStringLiteral("config"))));
        directory = scratch->filePath(QStringLiteral("state/io.github.desktopcalc.calculator"));
        file = directory + QStringLiteral("/history");
        take_warnings();
    }

    /// @brief Removes the scratch home and forgets its warnings.
    void cleanup() {
        scratch.reset();
        take_warnings();
    }

    /// @brief Rows: XDG_STATE_HOME, and the history file's path below HOME it gives.
    void location_data() {
        QTest::addColumn<QByteArray>("state_home");
        QTest::addColumn<QString>("below_home");
        QTest::newRow("unset") << QByteArray() << ".local/state";
        QTest::newRow("empty") << QByteArray("") << ".local/state";
        QTest::newRow("relative, which the XDG rules ignore")
            << QByteArray("state") << ".local/state";
        QTest::newRow("absolute") << QByteArray("/var/tmp/elsewhere") << "";
    }

    /// @brief The file is `<state home>/io.github.desktopcalc.calculator/history`.
    void location() {
        QFETCH(QByteArray, state_home);
        QFETCH(QString, below_home);
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", "/home/someone");
        if (state_home.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", state_home);
        const QString expected =
            (below_home.isEmpty() ? QStringLiteral("/var/tmp/elsewhere")
                                  : QStringLiteral("/home/someone/") + below_home) +
            QStringLiteral("/io.github.desktopcalc.calculator/history");
        const QString path = gui::history_file_path();
        qputenv("HOME", home);
        QCOMPARE(path, expected);
    }

    /**
     * @brief Rows: what lies at the history file's path, the calculations read from it, and
     *        whether it is warned of.
     */
    void bad_file_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<bool>("warned");
        const QString file_kind = QStringLiteral("file");
        const QStringList both{QStringLiteral("12 + 3 = 15"), QStringLiteral("5 ! = 120")};
        const QStringList first{QStringLiteral("12 + 3 = 15")};
        QTest::newRow("missing") << "none" << QByteArray() << QStringList() << false;
        QTest::newRow("sound") << file_kind << HEADER + SUM + FACTORIAL << both << false;
        QTest::newRow("empty") << file_kind << QByteArray() << QStringList() << true;
        QTest::newRow("truncated in its last line")
            << file_kind << HEADER + SUM + FACTORIAL.left(4) << first << true;
        QTest::newRow("truncated in its header")
            << file_kind << HEADER.left(10) << QStringList() << true;
        QTest::newRow("corrupt line")
            << file_kind << HEADER + SUM + "?\t1\t2\n" + FACTORIAL << first << true;
        QTest::newRow("not UTF-8") << file_kind << HEADER + SUM + "+\t1\xff\t2\t3\n"
                                   << first << true;
        QTest::newRow("another version")
            << file_kind << "calculator-history 2\n" + SUM << QStringList() << true;
        QTest::newRow("not a history") << file_kind
                                       << QByteArray("\x7f"
                                                     "ELF\x02\x01\x01",
                                                     7)
                                       << QStringList() << true;
        QByteArray long_file = HEADER;
        while (long_file.size() <= qsizetype(engine::history_file::MAX_BYTES))
            long_file += SUM;
        QTest::newRow("over the size limit") << file_kind << long_file << QStringList() << true;
        QByteArray many = HEADER + FACTORIAL;
        for (int i = 0; i < 1000; ++i)
            many += SUM;
        QTest::newRow("more than 1000 calculations")
            << file_kind << many << QStringList(1000, QStringLiteral("12 + 3 = 15")) << true;
        QTest::newRow("a directory") << "directory" << QByteArray() << QStringList() << true;
        QTest::newRow("a symbolic link to a history elsewhere")
            << "symlink" << HEADER + SUM << QStringList() << true;
        QTest::newRow("a dangling symbolic link")
            << "dangling symlink" << QByteArray() << QStringList() << true;
        QTest::newRow("a FIFO without a writer") << "fifo" << QByteArray() << QStringList() << true;
    }

    /**
     * @brief A bad file is read up to its last sound calculation or not at all, with one
     *        warning, without stalling; the next write puts a sound regular file in its place
     *        (never through a link), except over a directory, which stays, and the history
     *        with it in memory.
     */
    void bad_file() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, read);
        QFETCH(bool, warned);
        QVERIFY(QDir().mkpath(directory));
        const QString elsewhere = scratch->filePath(QStringLiteral("elsewhere"));
        if (kind == u"file") {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(bytes), bytes.size());
        } else if (kind == u"directory") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == u"symlink" || kind == u"dangling symlink") {
            if (kind == u"symlink") {
                QFile target(elsewhere);
                QVERIFY(target.open(QIODevice::WriteOnly));
                target.write(bytes);
            }
            QVERIFY(QFile::link(elsewhere, file));
        } else if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }

        HistoryStore store;
        HistoryModel model(&store);
        QVERIFY2(start(store), "the file's read never ended");
        QCOMPARE(lines(model), read);
        const QStringList read_warnings = take_warnings();
        QCOMPARE(read_warnings.size(), warned ? 1 : 0);

        QSignalSpy written(&store, &HistoryStore::written);
        const std::vector<engine::Calculation> added{root()};
        model.add(added);
        QVERIFY(written.wait(10000));
        QStringList expected = read;
        expected << QStringLiteral("⁴√16 = 2");
        if (expected.size() > 1000)
            expected.removeFirst();
        QCOMPARE(lines(model), expected);
        if (kind == u"directory") {
            QCOMPARE(written.at(0).at(0).toBool(), false);
            QCOMPARE(take_warnings().size(), 1);
            QVERIFY(QFileInfo(file).isDir());
            return;
        }
        QCOMPARE(written.at(0).at(0).toBool(), true);
        QVERIFY(take_warnings().isEmpty());
        const QFileInfo info(file);
        QVERIFY(!info.isSymLink());
        QVERIFY(info.isFile());
        QCOMPARE(calculations_in(file).size(), std::size_t(expected.size()));
        QCOMPARE(calculations_in(file).back(), root());
        if (kind == u"symlink") {
            QFile target(elsewhere);
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), bytes);
        }
    }

    /// @brief A new file has mode 0600 whatever the umask, and the directories made for it 0700.
    void modes() {
        const mode_t umask_before = ::umask(022);
        HistoryStore store;
        HistoryModel model(&store);
        QVERIFY(start(store));
        QSignalSpy written(&store, &HistoryStore::written);
        const std::vector<engine::Calculation> added{sum()};
        model.add(added);
        QVERIFY(written.wait(10000));
        ::umask(umask_before);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
        for (const QString& made : {directory, scratch->filePath(QStringLiteral("state"))}) {
            QCOMPARE(::stat(QFile::encodeName(made).constData(), &status), 0);
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
        }
        QCOMPARE(calculations_in(file), std::vector<engine::Calculation>{sum()});
    }

    /**
     * @brief Calculations made before the file's read has ended come after the file's, in the
     *        window and in the file written next.
     */
    void session_after_the_file() {
        QVERIFY(QDir().mkpath(directory));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(HEADER + SUM + FACTORIAL);
        out.close();
        HistoryStore store;
        HistoryModel model(&store);
        const std::vector<engine::Calculation> session{root()};
        model.add(session);
        QSignalSpy written(&store, &HistoryStore::written);
        QVERIFY(start(store));
        QCOMPARE(lines(model),
                 QStringList({QStringLiteral("12 + 3 = 15"), QStringLiteral("5 ! = 120"),
                              QStringLiteral("⁴√16 = 2")}));
        QVERIFY(written.count() > 0 || written.wait(10000));
        QCOMPARE(calculations_in(file),
                 (std::vector<engine::Calculation>{sum(), factorial(), root()}));
    }

    /// @brief A clear made before the file's read has ended clears the file's calculations too.
    void clear_before_the_read_ends() {
        QVERIFY(QDir().mkpath(directory));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(HEADER + SUM + FACTORIAL);
        out.close();
        HistoryStore store;
        HistoryModel model(&store);
        QSignalSpy loaded(&store, &HistoryStore::loaded);
        QSignalSpy written(&store, &HistoryStore::written);
        store.start();
        const std::vector<engine::Calculation> session{root()};
        model.add(session);
        model.clear();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(written.count() > 0 || written.wait(10000));
        QTRY_COMPARE(calculations_in(file).size(), std::size_t(0));
        QVERIFY(QFileInfo(file).isFile());
    }

    /**
     * @brief A state directory that cannot be made (its parent is a file, which root meets
     *        too): the history stays in memory, with one warning for all its writes.
     */
    void unwritable_directory() {
        QFile blocker(scratch->filePath(QStringLiteral("state")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        HistoryStore store;
        HistoryModel model(&store);
        QVERIFY(start(store));
        QSignalSpy written(&store, &HistoryStore::written);
        for (const engine::Calculation& calculation : {sum(), factorial(), root()}) {
            model.add(std::vector<engine::Calculation>{calculation});
            QVERIFY(written.wait(10000));
        }
        QCOMPARE(written.count(), 3);
        for (const QList<QVariant>& signal : written)
            QCOMPARE(signal.at(0).toBool(), false);
        QCOMPARE(take_warnings().size(), 1);
        QCOMPARE(model.rowCount(), 3);
    }

    /// @brief Changes handed over faster than the worker takes them are written once.
    void burst_written_once() {
        HistoryStore store;
        HistoryModel model(&store);
        QSignalSpy written(&store, &HistoryStore::written);
        // Before the worker runs, every change waits in its queue.
        for (int i = 0; i < 100; ++i)
            model.add(std::vector<engine::Calculation>{sum()});
        QVERIFY(start(store));
        QVERIFY(written.count() > 0 || written.wait(10000));
        QTest::qWait(200);
        QCOMPARE(written.count(), 1);
        QCOMPARE(calculations_in(file).size(), std::size_t(100));
    }

    /// @brief The last change before the store ends is written by then.
    void written_before_the_end() {
        {
            HistoryStore store;
            HistoryModel model(&store);
            QVERIFY(start(store));
            model.add(std::vector<engine::Calculation>{sum(), factorial()});
        }
        QCOMPARE(calculations_in(file), (std::vector<engine::Calculation>{sum(), factorial()}));
    }

    /**
     * @brief With the setting off, the file is removed and nothing is written; the setting is
     *        read back at the next start, which then neither reads nor keeps a file.
     */
    void keep_off() {
        {
            HistoryStore store;
            HistoryModel model(&store);
            QVERIFY(start(store));
            QVERIFY(store.keep());
            QSignalSpy written(&store, &HistoryStore::written);
            model.add(std::vector<engine::Calculation>{sum()});
            QVERIFY(written.wait(10000));
            QVERIFY(QFileInfo::exists(file));
            store.set_keep(false);
            QVERIFY(written.wait(10000));
            QVERIFY(!QFileInfo::exists(file));
            model.add(std::vector<engine::Calculation>{factorial()});
        }
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(QSettings(scratch->filePath(QStringLiteral(
                               "config/io.github.desktopcalc.calculator/calculator.conf")),
                           QSettings::IniFormat)
                     .value(QStringLiteral("history/keep"))
                     .toBool(),
                 false);

        // A file another calculator left is neither read nor kept.
        QVERIFY(QDir().mkpath(directory));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(HEADER + SUM);
        out.close();
        HistoryStore store;
        HistoryModel model(&store);
        QSignalSpy loaded(&store, &HistoryStore::loaded);
        store.start();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.at(0).at(1).toBool(), false);
        QVERIFY(!store.keep());
        QCOMPARE(model.rowCount(), 0);
        QTRY_VERIFY(!QFileInfo::exists(file));

        // On again: the session's history is written at once.
        model.add(std::vector<engine::Calculation>{root()});
        QSignalSpy written(&store, &HistoryStore::written);
        store.set_keep(true);
        QVERIFY(written.wait(10000));
        QCOMPARE(calculations_in(file), std::vector<engine::Calculation>{root()});
    }

    /// @brief Beyond 1000 calculations the oldest row goes; the file keeps the newest 1000.
    void at_most_1000() {
        HistoryStore store;
        HistoryModel model(&store);
        QVERIFY(start(store));
        model.add(std::vector<engine::Calculation>{factorial()});
        for (int i = 0; i < 999; ++i)
            model.add(std::vector<engine::Calculation>{sum()});
        QSignalSpy removed(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy written(&store, &HistoryStore::written);
        model.add(std::vector<engine::Calculation>{root()});
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(model.line(0), QStringLiteral("12 + 3 = 15"));
        QCOMPARE(model.line(999), QStringLiteral("⁴√16 = 2"));
        QCOMPARE(removed.count(), 1);
        QTRY_VERIFY(!calculations_in(file).empty() && calculations_in(file).back() == root());
        QCOMPARE(calculations_in(file).size(), std::size_t(1000));
        QCOMPARE(calculations_in(file).front(), sum());
    }
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "test_history_store.moc"
