// SPDX-License-Identifier: MIT
/**
 * @file process_testing.h
 * @brief What the tests that run other programs share: a helper program run to its end or
 *        stopped, and a process frozen as a hung program is, never left frozen.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <optional>

/// @brief Helpers for the other programs a test runs.
namespace process_testing {

using namespace std::chrono_literals;

/**
 * @brief Runs a helper program to its end.
 * @param program the program
 * @param args its arguments
 * @param env its environment
 * @return its standard output, or nothing when it failed or ran over 10 s
 */
inline std::optional<QByteArray>
run(const QString& program, const QStringList& args,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

/// @brief Waits up to @p timeout for @p process to end while the event loop runs.
inline bool wait_finished(QProcess& process, std::chrono::milliseconds timeout) {
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; },
                           static_cast<int>(timeout.count()));
}

/**
 * @brief Stops @p process, if it runs: SIGTERM, then SIGKILL if it has not ended within
 *        @p grace.
 */
inline void stop(QProcess& process, std::chrono::milliseconds grace = 5s) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!wait_finished(process, grace)) {
        process.kill();
        process.waitForFinished(static_cast<int>(grace.count()));
    }
}

/**
 * @brief Freezes a process (SIGSTOP) as a hung program is frozen, and continues it (SIGCONT)
 *        on @ref thaw or when it goes, so that a failed check never leaves it frozen.
 *
 * Requests sent to a frozen program reach it and stay unanswered until it runs again.
 */
class ProcessFreeze {
public:
    /**
     * @brief Freezes @p pid; @ref ok tells whether that worked.
     * @param pid the process's id, or minus a process group's id for the whole group
     * @note 0 and -1, which kill(2) takes for the caller's own group and for every process,
     *       freeze nothing: a process id not known yet (QProcess gives 0) must never stop
     *       the test itself.
     */
    explicit ProcessFreeze(pid_t pid)
        : _pid(pid), _ok(pid != 0 && pid != -1 && ::kill(pid, SIGSTOP) == 0), _frozen(_ok) {}
    /// @brief Continues the process, if it is still frozen.
    ~ProcessFreeze() { thaw(); }
    ProcessFreeze(const ProcessFreeze&) = delete;
    ProcessFreeze& operator=(const ProcessFreeze&) = delete;
    ProcessFreeze(ProcessFreeze&&) = delete;
    ProcessFreeze& operator=(ProcessFreeze&&) = delete;

    /// @brief Whether SIGSTOP reached the process.
    [[nodiscard]] bool ok() const { return _ok; }

    /// @brief Continues the frozen process, which then answers what it was asked meanwhile.
    void thaw() {
        if (_frozen)
            ::kill(_pid, SIGCONT);
        _frozen = false;
    }

private:
    pid_t _pid;
    bool _ok;
    bool _frozen;
};

} // namespace process_testing
