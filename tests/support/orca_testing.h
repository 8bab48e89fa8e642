// SPDX-License-Identifier: MIT
/**
 * @file orca_testing.h
 * @brief What the tests that run the calculator under Orca share: Orca's debug log read from a
 *        terminal, the helper programs that type and read the clipboard, the calculator
 *        closed, and their waits.
 *
 * Every wait runs the event loop, which reads Orca's log: while it is stalled Orca
 * stalls on its full log terminal, answers no key event, and the toolkit delivers
 * keys late.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTest>

#include "process_testing.h"
// Xlib defines macros (Bool, Status) that Qt's headers must not see, so it comes after them.
#include "x11_window.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

/// @brief Helpers of the Orca end-to-end tests.
namespace orca_testing {

using namespace std::chrono_literals;

/// @brief Generous bound for anything the tests wait for: Orca, the program, one utterance.
inline constexpr auto WAIT = 30s;

/// @brief @ref WAIT in the milliseconds QTest::qWaitFor takes.
inline constexpr int WAIT_MS = static_cast<int>(std::chrono::milliseconds(WAIT).count());

/// @brief The words of @p text, split at spaces: a table row's keys or a command's arguments.
inline QStringList words(const char* text) {
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

/// @brief Runs xdotool with @p args and waits for it; true when it exits 0.
inline bool run_xdotool(const QStringList& args) {
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool.start(QStringLiteral("xdotool"), args);
    return process_testing::wait_finished(xdotool, WAIT) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

/// @brief The clipboard's text as xclip reads it; nothing when xclip does not end in time.
inline std::optional<QByteArray> clipboard_text() {
    QProcess reader;
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    if (!process_testing::wait_finished(reader, WAIT))
        return std::nullopt;
    return reader.readAllStandardOutput();
}

/**
 * @brief Waits until the display shows @p text, read with Copy (Ctrl+C) and xclip.
 * @param text the display's text expected
 * @param copied receives what the clipboard held last, for a failure message
 * @note Read without AT-SPI, so it holds while Orca or the registry is frozen or gone.
 *       Copy is a key too and comes after the keys typed before it, so what it puts on
 *       the clipboard tells whether every one of them has reached the display.
 */
inline bool display_shows(const QString& text, QString& copied) {
    return QTest::qWaitFor(
        [&] {
            if (!run_xdotool(words("key ctrl+c")))
                return false;
            const std::optional<QByteArray> read = clipboard_text();
            if (!read)
                return false;
            copied = QString::fromUtf8(*read);
            return copied == text;
        },
        WAIT_MS);
}

/**
 * @brief Puts @p text on the clipboard with xclip, as another program offers it, and pastes
 *        it into the focused calculator with Ctrl+V; true once the display shows it.
 * @param text the text offered, without the line break xclip is given after it
 * @param copied as for @ref display_shows
 * @note xclip is stopped after the calculator has read the display back (Copy), which
 *       takes the clipboard from it.
 */
inline bool paste_text(const QByteArray& text, QString& copied) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-i"), QStringLiteral("-quiet")});
    if (!xclip.waitForStarted())
        return false;
    xclip.write(text + '\n');
    xclip.waitForBytesWritten(WAIT_MS);
    xclip.closeWriteChannel();
    // xclip owns the clipboard once it has read its input.
    const bool offered = QTest::qWaitFor([&] { return clipboard_text() == text + '\n'; }, WAIT_MS);
    const bool pasted = offered && run_xdotool(words("key ctrl+v")) &&
                        display_shows(QString::fromUtf8(text), copied);
    xclip.kill();
    xclip.waitForFinished();
    return pasted;
}

/**
 * @brief Closes the calculator's @p window on @p display as a window manager does, and waits
 *        for @p calculator to end; @p window is set to 0, since it is gone either way.
 * @return whether the calculator then ended with exit code 0; false when it had no window
 *         or did not run
 */
inline bool close_calculator(Display* display, Window& window, QProcess& calculator) {
    if (window == 0 || calculator.state() == QProcess::NotRunning)
        return false;
    x11_testing::send_delete_window(display, window);
    window = 0;
    return process_testing::wait_finished(calculator, WAIT) &&
           calculator.exitStatus() == QProcess::NormalExit && calculator.exitCode() == 0;
}

/**
 * @brief Orca's debug log, written to a pseudo-terminal and read while the event loop runs.
 * @note Orca writes its debug file through Python's default buffering, which holds lines
 *       back in a block buffer unless the file is a terminal; on a terminal every line
 *       arrives as it is written.
 */
class OrcaLog {
public:
    OrcaLog() = default;
    OrcaLog(const OrcaLog&) = delete;
    OrcaLog& operator=(const OrcaLog&) = delete;
    /// @brief Closes the terminal.
    ~OrcaLog() {
        _reader.reset();
        for (const int fd : {_master, _slave})
            if (fd >= 0)
                ::close(fd);
    }

    /**
     * @brief Opens the terminal and starts appending what is written to it to @p into.
     * @return false when no terminal could be opened
     */
    bool open(QByteArray& into) {
        _master = posix_openpt(O_RDWR | O_NOCTTY);
        if (_master < 0 || grantpt(_master) != 0 || unlockpt(_master) != 0)
            return false;
        _terminal = QByteArray(ptsname(_master));
        // Held open so that reading never sees the terminal's end while no Orca has it open.
        _slave = ::open(_terminal.constData(), O_RDWR | O_NOCTTY);
        if (_slave < 0)
            return false;
        termios raw{};
        tcgetattr(_slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(_slave, TCSANOW, &raw);
        _reader = std::make_unique<QSocketNotifier>(_master, QSocketNotifier::Read);
        QObject::connect(_reader.get(), &QSocketNotifier::activated, _reader.get(), [this, &into] {
            char chunk[65536];
            const ssize_t got = ::read(_master, chunk, sizeof chunk);
            if (got > 0)
                into.append(chunk, got);
        });
        return true;
    }

    /// @brief The terminal's path, for Orca's `--debug-file=`.
    [[nodiscard]] QByteArray terminal() const { return _terminal; }

private:
    int _master = -1, _slave = -1;
    QByteArray _terminal;
    std::unique_ptr<QSocketNotifier> _reader;
};

/**
 * @brief Every utterance of Orca's log @p log since offset @p mark, joined by " | ", for
 *        failure messages.
 */
inline QString spoken_since(const QByteArray& log, qsizetype mark) {
    static constexpr QByteArrayView prefix = "SPEECH OUTPUT: ";
    QStringList lines;
    for (const QByteArray& line : log.mid(mark).split('\n'))
        if (const qsizetype at = line.indexOf(prefix); at >= 0)
            lines << QString::fromUtf8(line.mid(at + prefix.size()));
    return lines.join(QStringLiteral(" | "));
}

/**
 * @brief The texts Orca said in its log @p log between offsets @p mark and @p end (the log's
 *        end when negative), in order, without the voice settings that follow each.
 * @note Orca 43 writes "'5'None" or "'5'{...}", Orca 48 "'5' {...}".
 */
inline QStringList said_texts(const QByteArray& log, qsizetype mark, qsizetype end = -1) {
    static const QRegularExpression said(
        QStringLiteral("SPEECH OUTPUT: '(.*)'(?: ?\\{.*\\}|None)?$"));
    QStringList texts;
    for (const QByteArray& line : log.mid(mark, end < 0 ? -1 : end - mark).split('\n'))
        if (const QRegularExpressionMatch match = said.match(QString::fromUtf8(line));
            match.hasMatch())
            texts << match.captured(1);
    return texts;
}

} // namespace orca_testing
