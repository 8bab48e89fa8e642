// SPDX-License-Identifier: MIT
/**
 * @file clipboard_reader.h
 * @brief Reads the clipboard's text without ever waiting for the program that owns it.
 *
 * For X11 (any desktop) and Wayland compositors with a data device manager, on Qt 6.4 to
 * 6.8, whose QClipboard waits for the owner; elsewhere it reads through QClipboard.
 */
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

struct wl_display;

namespace gui::platform {

/**
 * @brief Asks for the clipboard's plain text and hands it over when it comes.
 *
 * QClipboard::text() blocks the whole window until the clipboard's owner
 * answers: for up to five seconds on X11 when the owner is frozen or stuck,
 * and on Wayland for a second that starts again after every chunk the owner
 * writes (Qt 6.4; longer on Qt 6.8). This reader never waits:
 *
 * - On X11 it asks the X server for a conversion of the CLIPBOARD selection
 *   to a window of its own and takes the owner's answer as an event.
 * - On Wayland it keeps a data device of its own on an event queue of its
 *   own, follows the selection offers the compositor sends to it, and on a
 *   request has the owner write the text into a pipe whose read end a socket
 *   notifier watches.
 *
 * On Wayland it follows Qt's connection: when Qt (6.8 on, with
 * `QT_WAYLAND_RECONNECT=1` as Plasma 6 sets it) connects again to a compositor
 * that has started again, the data device is made again on the new connection,
 * and nothing of the old one is touched.
 *
 * Either way the window keeps drawing and taking keys meanwhile, an answer
 * not in by @ref ANSWER_DEADLINE is refused, and a late one is thrown away.
 * Elsewhere (the offscreen platform of the tests, or a build without the
 * Wayland client library's development files) it reads through QClipboard
 * and answers at once.
 *
 * `CALCULATOR_CLIPBOARD_READER=qt` in the environment makes it read through
 * QClipboard on every platform, as before this reader: a way out should a
 * desktop's clipboard defeat it, and the comparison the benchmarks make.
 *
 * One request is in flight at a time: asking again while one is pending only
 * adds to what the pending answer is for.
 */
class ClipboardReader : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    /// @brief How long an owner may take to answer before its paste is refused.
    static constexpr std::chrono::milliseconds ANSWER_DEADLINE{500};

    /// @brief Most bytes of text read; a longer text is refused without being read.
    /// @note Four bytes for each of the longest paste's characters, and a little more, so
    ///       that the paste rules rather than this reader decide what is too long.
    static constexpr std::uint32_t MAX_TEXT_BYTES = 4100;

    /**
     * @brief Makes a reader for the application's clipboard.
     * @param parent the owning object
     */
    explicit ClipboardReader(QObject* parent = nullptr);
    ~ClipboardReader() override;

    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    /**
     * @brief Asks for the text that a paste takes; @ref paste_text_read or @ref paste_refused
     *        follows, unless @ref cancel_paste comes first.
     * @note A request already in flight is not sent again; its answer serves this paste too.
     */
    void request_paste();

    /**
     * @brief Asks for the text to judge a menu's Paste entry by; @ref menu_text_read follows
     *        when a text arrives in time, nothing otherwise.
     */
    void request_menu_text();

    /// @brief Drops the pending paste: the user has moved on, so its text is never pasted.
    void cancel_paste();

    /// @brief Forgets the pending menu request, once the menu has closed.
    void cancel_menu_text();

    /// @brief Whether a request is in flight, waiting for the owner's answer.
    [[nodiscard]] bool pending() const;

    /// @cond INTERNAL
    bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;
    /// @endcond

Q_SIGNALS:
    /// @brief The clipboard's text arrived for a paste.
    void paste_text_read(const QString& text);
    /// @brief The paste cannot be served: no owner, no text, a text too long, or no answer in time.
    void paste_refused();
    /// @brief The clipboard's text arrived for the menu.
    void menu_text_read(const QString& text);

private:
    struct X11;
    struct Wayland;
    /// @brief Deletes the X11 backend, whose type only its own file knows.
    struct X11Deleter {
        void operator()(X11* x11) const;
    };
    /// @brief Deletes the Wayland backend, whose type only its own file knows.
    struct WaylandDeleter {
        void operator()(Wayland* wayland) const;
    };

    /**
     * @brief Makes the X11 backend on Qt's xcb connection.
     * @return false off X11, where nothing was made
     */
    bool _start_x11();
    /// @brief Sends one conversion request on X11 unless one is in flight.
    void _ask_x11();
    /// @brief Whether an X11 request is in flight.
    [[nodiscard]] bool _x11_pending() const;
    /// @brief Forgets the X11 request in flight, whose answer came too late.
    void _give_up_x11();

    /// @brief Makes the Wayland data device on Qt's connection, and dispatches its queue.
    void _start_wayland();
    /**
     * @brief Makes the Wayland data device again when Qt's Wayland connection is not the one
     *        it was made on, letting go of the old one's objects untouched.
     */
    void _follow_qt_connection();
    /// @brief Has the selection's owner write its text into a pipe, unless a read is on.
    void _ask_wayland();
    /// @brief Whether a Wayland read is on.
    [[nodiscard]] bool _wayland_pending() const;
    /// @brief Gives up the Wayland read on, whose answer came too late.
    void _give_up_wayland();

    /// @brief Sends one request unless one is in flight.
    void _ask();

    /**
     * @brief Hands an answer to whoever waits for it, and ends the request.
     * @param text the text; nothing when the request failed
     */
    void _answer(const std::optional<QString>& text);

    std::unique_ptr<X11, X11Deleter> _x11;             ///< The X11 backend; null off X11.
    std::unique_ptr<Wayland, WaylandDeleter> _wayland; ///< The Wayland backend; null off Wayland.
    wl_display* _qt_display = nullptr; ///< Qt's Wayland connection the device was last made for.
    QTimer _deadline;
    bool _want_paste = false;
    bool _want_menu = false;
};

} // namespace gui::platform
