// SPDX-License-Identifier: MIT
/**
 * @file history_store.h
 * @brief Where the history is kept between runs: its file under the XDG state directory,
 *        read and written on a thread of its own, and the setting that keeps it.
 */
#pragma once

#include "engine/history.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QThread;
class QWidget;

namespace gui {

/**
 * @brief The XDG state directory: `$XDG_STATE_HOME`, or `~/.local/state` when that is unset,
 *        empty or not an absolute path (which the XDG base directory rules say to ignore).
 * @note Read from the environment on every call. Qt 6.4 has no state location of its own.
 */
[[nodiscard]] QString state_home();

/// @brief The history file: `<state home>/io.github.desktopcalc.calculator/history`.
[[nodiscard]] QString history_file_path();

/**
 * @brief The settings file: `<XDG config home>/io.github.desktopcalc.calculator/calculator.conf`
 *        (`$XDG_CONFIG_HOME`, or `~/.config` under the same rules as @ref state_home).
 */
[[nodiscard]] QString settings_file_path();

/**
 * @brief Keeps the history in its file between runs, never on the GUI thread.
 *
 * The store has a worker thread that holds its own copy of the history (an
 * engine::History given the same changes in the same order as the window's)
 * and does every file operation: it reads the setting and the file once, at
 * @ref start, and after each change writes the whole history anew with
 * QSaveFile, which renames a complete file over the old one, so that a reader,
 * a crash or a second calculator never meets a torn file. Changes that come
 * faster than the disk takes them are written once, together. The GUI thread
 * only keeps a copy of each new calculation and hands them over together
 * @ref HANDOVER_DELAY_MS later, once the key that made them has been drawn: waking
 * the worker costs the thread that wakes it a system call and, in a virtual
 * machine, tens of microseconds.
 *
 * A file that cannot be read as a history (see @ref HistoryStore::start) is read up to
 * its last sound calculation or not at all, with one warning; a history that cannot be
 * written stays in memory for the session, with one warning until a write succeeds again.
 * The file has mode 0600 and its directory, made when missing, 0700.
 */
class HistoryStore : public QObject {
    Q_OBJECT

public:
    /// @brief Name of the setting, in the settings file, that keeps the history after closing.
    static constexpr const char* KEEP_KEY = "history/keep";

    /// @brief How long new calculations wait on the GUI thread before they are handed over.
    static constexpr int HANDOVER_DELAY_MS = 20;

    /// @brief Longest the destructor waits for the last write, in milliseconds.
    static constexpr int FLUSH_TIMEOUT_MS = 3000;

    /**
     * @brief A store for the files the environment names now (@ref history_file_path,
     *        @ref settings_file_path); nothing is read before @ref start.
     * @param parent the owning object
     */
    explicit HistoryStore(QObject* parent = nullptr);

    /**
     * @brief Waits for the changes handed over so far to be written, at most
     *        @ref FLUSH_TIMEOUT_MS, then ends the worker.
     * @note A disk that takes longer is left to finish on its own: the program's exit
     *       does not wait for it, and QSaveFile leaves the old file whole meanwhile.
     */
    ~HistoryStore() override;

    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    /**
     * @brief Starts the worker, which reads the setting and then, if it keeps the history,
     *        the file; @ref loaded follows. Later calls do nothing.
     * @note Call it once the window is shown: nothing of it is on the path to the first
     *       frame. The file is opened without following a symbolic link and without
     *       waiting on a FIFO; a link, a directory or any other file that is not a regular
     *       one, a file over engine::history_file::MAX_BYTES, and one that is not a history
     *       of this version are not read. A missing file is an empty history.
     */
    void start();

    /**
     * @brief Calls @ref start once @p window has painted its first frame, or after
     *        @ref START_FALLBACK_MS if it never does (a window that is never exposed).
     * @param window the calculator's window, shown or about to be
     * @note So the file is read, and its calculations put in the list, after the frame,
     *       not while the window's first frame is being made.
     */
    void start_after_first_frame(QWidget& window);

    /// @brief Longest wait of @ref start_after_first_frame for the first frame, in milliseconds.
    static constexpr int START_FALLBACK_MS = 1000;

    /**
     * @brief Hands one new calculation to the worker, which appends it and writes the file.
     * @note Handed over after @ref HANDOVER_DELAY_MS, with the others that came meanwhile,
     *       or at once when a clear, a change of the setting or the store's end comes first.
     */
    void add(const engine::Calculation& calculation);

    /// @brief Hands a clear to the worker, which empties the history and writes the file.
    void clear();

    /**
     * @brief Sets whether the history is kept after closing, and saves the setting.
     * @param keep true writes the whole history now and after every change; false removes
     *        the file and writes nothing more
     */
    void set_keep(bool keep);

    /// @brief Whether the history is kept: the setting as read at @ref start, or as last set.
    [[nodiscard]] bool keep() const { return _keep; }

    /// @brief Whether @ref loaded has come.
    [[nodiscard]] bool is_loaded() const { return _loaded; }

Q_SIGNALS:
    /**
     * @brief The setting and the file have been read.
     * @param older the file's calculations, oldest first, to be put before the session's
     *        (engine::History::prepend); empty when a clear came in between, which the
     *        worker carried out after the read
     * @param keep the setting as read, or as the user set it meanwhile
     */
    void loaded(const std::vector<engine::Calculation>& older, bool keep);

    /**
     * @brief The worker has tried to write the file (or remove it, with the setting off).
     * @param ok whether that worked
     */
    void written(bool ok);

private:
    struct Worker;

    /// @brief Takes the worker's result of @ref start, on the GUI thread.
    void _on_loaded(const std::vector<engine::Calculation>& older, bool keep);

    /// @brief Posts the calculations added since the last handover to the worker, in order.
    void _hand_over();

    std::unique_ptr<QThread> _thread;
    Worker* _worker; ///< lives on _thread; deleted once the thread has ended
    bool _started = false;
    bool _loaded = false;
    bool _keep = true;
    bool _keep_set = false;                    ///< set_keep() came before loaded
    bool _cleared_before_load = false;         ///< clear() came after start() and before loaded
    std::vector<engine::Calculation> _pending; ///< added, not yet handed over
    QTimer _handover;                          ///< hands _pending over
};

} // namespace gui
