// SPDX-License-Identifier: MIT
/**
 * @file clipboard_wayland.cpp
 * @brief The clipboard read on Wayland: from a pipe the selection's owner writes into,
 *        watched by a socket notifier, through a data device of the reader's own.
 *
 * For Wayland compositors with a data device manager (Mutter, KWin, wlroots' sway 1.7 to
 * 1.10, Weston) and Qt 6.4 to 6.8: Qt 6.4 hands out its connection and seat only through
 * its private platform native interface, Qt 6.5 on through QWaylandApplication. The
 * device keeps the offers of drags that cross the window as wlroots compositors need them
 * kept for the drag to go on, and is made again on the new connection when Qt 6.8
 * connects again after its compositor has started again. Revisit at each Qt upgrade.
 */
#include "gui/platform/clipboard_reader.h"

#include "gui/platform/wayland_connection.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gui::platform {

namespace {

/// @brief How long a late answer, to a read given up on, is still read and thrown away.
constexpr std::chrono::seconds LATE_ANSWER_GRACE{30};

/// @brief Most chunks read from one pipe at one wake-up, so that a fast writer leaves the
///        event loop its turn.
constexpr int CHUNKS_PER_WAKE_UP = 16;

/// @brief The text types a paste takes, in the order Qt's own clipboard prefers them.
constexpr std::array<const char*, 3> TEXT_TYPES{"text/plain;charset=utf-8", "text/plain",
                                                "UTF8_STRING"};

/// @brief One data offer the compositor introduced, and the best text type it lists.
struct Offer {
    wl_data_offer* proxy = nullptr;
    std::size_t type = TEXT_TYPES.size(); ///< Index into TEXT_TYPES; its size when none is listed.

    explicit Offer(wl_data_offer* offer) : proxy(offer) {}
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;
    ~Offer() {
        if (proxy)
            wl_data_offer_destroy(proxy);
    }

    static void on_offer(void* data, wl_data_offer*, const char* mime_type) {
        auto* offer = static_cast<Offer*>(data);
        for (std::size_t i = 0; i < offer->type; ++i)
            if (std::string_view(mime_type) == TEXT_TYPES[i])
                offer->type = i;
    }
    static void on_source_actions(void*, wl_data_offer*, std::uint32_t) {}
    static void on_action(void*, wl_data_offer*, std::uint32_t) {}
};

constexpr wl_data_offer_listener OFFER_LISTENER{&Offer::on_offer, &Offer::on_source_actions,
                                                &Offer::on_action};

} // namespace

/**
 * @brief A data device of the calculator's own beside Qt's, and the pipe of the read in flight.
 *
 * Every object here lives on an event queue of its own, so Qt's dispatch of
 * its default queue never runs these handlers and never waits for them. That
 * queue is never read from the socket by this code: Qt's event thread does the
 * reading (wl_display_prepare_read / wl_display_read_events on its own queue),
 * and libwayland sorts what it reads into every queue, this one included.
 * After each read the event thread has the GUI thread dispatch Qt's queue
 * (a queued call), which wakes the GUI thread's event loop; the loop's
 * aboutToBlock, emitted before it sleeps again, dispatches this queue's
 * pending events without reading or waiting (wl_display_dispatch_queue_pending).
 * So whatever reaches this queue is handled before the GUI thread next sleeps,
 * and after set-up nothing here reads the socket or waits on it. The one round
 * trip at set-up (wl_display_roundtrip_queue) reads through libwayland's
 * prepare/read protocol, which lets it share the socket with Qt's thread, and
 * waits for the compositor only, never for a clipboard owner.
 */
struct ClipboardReader::Wayland {
    ClipboardReader* reader = nullptr;
    wl_display* display = nullptr;
    wl_seat* seat = nullptr; ///< Qt's seat proxy, on Qt's queue: only an argument here.
    bool compositor_has_seat = false;
    wl_event_queue* queue = nullptr;
    wl_display* display_on_queue = nullptr; ///< A wrapper of the display that sends from the queue.
    wl_registry* registry = nullptr;
    wl_data_device_manager* manager = nullptr;
    wl_data_device* device = nullptr;
    std::vector<std::unique_ptr<Offer>> introduced; ///< Offers not yet named a selection or drag.
    std::unique_ptr<Offer> selection;               ///< The clipboard's offer; null when empty.
    std::unique_ptr<Offer> drag;                    ///< The offer of the last drag that entered.
    bool dropped = false;                           ///< Whether that drag was dropped here.
    std::uint64_t selections = 0;                   ///< Selections received so far.
    std::uint64_t asked = 0;                        ///< The selection the read in flight is of.
    int pipe = -1;                                  ///< The read end of the read in flight.
    wl_callback* settle = nullptr;                  ///< A sync after an empty answer.
    QSocketNotifier notifier{QSocketNotifier::Read};
    QByteArray received;

    /// @brief A pipe given up on, read on and thrown away until its owner closes it.
    struct Drain {
        int fd = -1;
        QSocketNotifier* notifier = nullptr; ///< A child of the reader, deleted once closed.
    };
    std::vector<std::unique_ptr<Drain>> drains;

    Wayland() = default;
    Wayland(const Wayland&) = delete;
    Wayland& operator=(const Wayland&) = delete;

    ~Wayland() {
        stop_reading();
        stop_settling();
        for (const auto& drain : drains)
            ::close(drain->fd);
        selection.reset();
        drag.reset();
        introduced.clear();
        if (device) {
            if (wl_data_device_get_version(device) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
                wl_data_device_release(device);
            else
                wl_data_device_destroy(device);
        }
        if (manager)
            wl_data_device_manager_destroy(manager);
        if (registry)
            wl_registry_destroy(registry);
        if (display_on_queue)
            wl_proxy_wrapper_destroy(display_on_queue);
        if (queue)
            wl_event_queue_destroy(queue);
        if (display)
            wl_display_flush(display);
    }

    /**
     * @brief Binds the data device manager and makes the data device.
     * @return whether the compositor offers a data device manager, and Qt a seat
     *
     * One round trip on this queue finds the manager, before the window is shown:
     * the compositor sends the selection to a client's data devices when it gives
     * the client keyboard focus, and a device made after that would miss it.
     */
    bool set_up() {
        queue = wl_display_create_queue(display);
        display_on_queue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        if (!queue || !display_on_queue)
            return false;
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display_on_queue), queue);
        registry = wl_display_get_registry(display_on_queue);
        static constexpr wl_registry_listener registry_listener{&on_global, &on_global_remove};
        wl_registry_add_listener(registry, &registry_listener, this);
        if (wl_display_roundtrip_queue(display, queue) < 0 || !manager)
            return false;
        seat = wayland::qt_seat(compositor_has_seat);
        if (!seat)
            return false;
        // The device is made on the manager's queue, ours, whatever queue the seat is on.
        device = wl_data_device_manager_get_data_device(manager, seat);
        static constexpr wl_data_device_listener device_listener{
            &on_data_offer, &on_enter, &on_leave, &on_motion, &on_drop, &on_selection};
        wl_data_device_add_listener(device, &device_listener, this);
        wl_display_flush(display);
        notifier.setEnabled(false);
        QObject::connect(&notifier, &QSocketNotifier::activated, reader,
                         [this] { read_available(); });
        return true;
    }

    /**
     * @brief Lets go of every object on a connection that Qt has given up, touching none.
     *
     * Qt 6.8 connects again on a new wl_display when its compositor starts again
     * (QT_WAYLAND_RECONNECT=1, which Plasma 6 sets). Qt 6.8.2 never disconnects the old
     * display, but nothing promises that a later release keeps it: its queue, wrapper,
     * registry, device and offers are therefore left as they are, a few hundred bytes until
     * the exit, and no handler of theirs runs again since nothing dispatches that queue.
     * The pipes are the calculator's own and are closed.
     */
    void abandon() {
        stop_reading();
        while (!drains.empty())
            close_drain(drains.front().get());
        for (const auto& offer : introduced)
            offer->proxy = nullptr;
        for (Offer* offer : {selection.get(), drag.get()})
            if (offer)
                offer->proxy = nullptr;
        settle = nullptr;
        device = nullptr;
        manager = nullptr;
        registry = nullptr;
        display_on_queue = nullptr;
        queue = nullptr;
        display = nullptr;
    }

    /// @brief Runs the handlers of what Qt's event thread has read for this queue, if anything.
    void dispatch() const { wl_display_dispatch_queue_pending(display, queue); }

    /// @brief Whether a read is in flight, or an empty answer waits for its sync.
    [[nodiscard]] bool reading() const { return pipe >= 0 || settle; }

    /**
     * @brief Asks the selection's owner to write its text into a new pipe, and watches it.
     * @return false when there is no selection, or it has no text to offer
     */
    bool receive() {
        if (!selection || selection->type >= TEXT_TYPES.size())
            return false;
        std::array<int, 2> ends{-1, -1};
        if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        // libwayland sends a duplicate of the write end; the owner's is then the only one,
        // so the read sees the end of the text when the owner closes it.
        wl_data_offer_receive(selection->proxy, TEXT_TYPES[selection->type], ends[1]);
        wl_display_flush(display);
        ::close(ends[1]);
        pipe = ends[0];
        asked = selections;
        received.clear();
        notifier.setSocket(pipe);
        notifier.setEnabled(true);
        return true;
    }

    /// @brief Closes the read in flight; what the owner writes after that goes nowhere.
    void stop_reading() {
        if (pipe < 0)
            return;
        notifier.setEnabled(false);
        ::close(pipe);
        pipe = -1;
        received.clear();
    }

    /**
     * @brief Gives up on the read in flight without closing the pipe on its owner: what the
     *        owner writes later is read and thrown away until it closes its end, for
     *        LATE_ANSWER_GRACE at most.
     *
     * A closed read end would kill an owner that answers once it recovers and does not
     * ignore SIGPIPE (wl-copy does not), and the clipboard with it; on X11 a late answer
     * is likewise taken and cleared.
     */
    void abandon_reading() {
        if (pipe < 0)
            return;
        notifier.setEnabled(false);
        received.clear();
        auto& drain = drains.emplace_back(std::make_unique<Drain>());
        drain->fd = std::exchange(pipe, -1);
        drain->notifier = new QSocketNotifier(drain->fd, QSocketNotifier::Read, reader);
        Drain* kept = drain.get();
        QObject::connect(kept->notifier, &QSocketNotifier::activated, reader,
                         [this, kept] { drain_available(kept); });
        QTimer::singleShot(LATE_ANSWER_GRACE, kept->notifier, [this, kept] { close_drain(kept); });
    }

    /// @brief Throws away what an owner given up on has written, and closes at its end.
    void drain_available(Drain* drain) {
        std::array<char, 4096> chunk{};
        for (int i = 0; i < CHUNKS_PER_WAKE_UP; ++i) {
            const ssize_t count = ::read(drain->fd, chunk.data(), chunk.size());
            if (count > 0 || (count < 0 && errno == EINTR))
                continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            return close_drain(drain);
        }
    }

    /// @brief Closes a drained pipe, unless it is closed already.
    void close_drain(Drain* drain) {
        const auto found = std::find_if(drains.begin(), drains.end(),
                                        [drain](const auto& kept) { return kept.get() == drain; });
        if (found == drains.end())
            return;
        // The notifier may be the sender of the call that got here.
        drain->notifier->setEnabled(false);
        drain->notifier->deleteLater();
        ::close(drain->fd);
        drains.erase(found);
    }

    /// @brief Takes what the owner has written so far, and answers once it closes its end.
    void read_available() {
        std::array<char, 4096> chunk{};
        for (int i = 0; i < CHUNKS_PER_WAKE_UP && pipe >= 0; ++i) {
            const ssize_t count = ::read(pipe, chunk.data(), chunk.size());
            if (count > 0) {
                received.append(chunk.data(), count);
                // A text this long is refused unread, however much more the owner has.
                if (received.size() > qsizetype{MAX_TEXT_BYTES}) {
                    abandon_reading();
                    return reader->_answer(std::nullopt);
                }
            } else if (count == 0) {
                if (received.isEmpty())
                    return answered_empty();
                const QString text = QString::fromUtf8(received);
                stop_reading();
                return reader->_answer(text);
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    stop_reading();
                    reader->_answer(std::nullopt);
                }
                return;
            }
        }
    }

    /**
     * @brief Takes an empty answer as the empty text only once no newer selection is on its way.
     *
     * The compositor sends the selection again, as a new offer, whenever the keyboard focus
     * comes back (a virtual keyboard that goes away, a window switch), and closes the pipe of
     * a receive on an older offer unanswered. A Ctrl+V handled just after such a change asks
     * the offer before it, whose answer is then empty: the newest offer is asked instead,
     * within the same deadline. Whether one is on its way is known once a sync sent now comes
     * back, all events sent before it having been handled by then.
     */
    void answered_empty() {
        stop_reading();
        if (asked != selections) {
            if (!receive())
                reader->_answer(QString());
            return;
        }
        settle = wl_display_sync(display_on_queue);
        static constexpr wl_callback_listener settle_listener{&on_settled};
        wl_callback_add_listener(settle, &settle_listener, this);
        wl_display_flush(display);
    }

    /// @brief Forgets the sync after an empty answer.
    void stop_settling() {
        if (settle)
            wl_callback_destroy(std::exchange(settle, nullptr));
    }

    static void on_settled(void* data, wl_callback*, std::uint32_t) {
        auto* self = static_cast<Wayland*>(data);
        self->stop_settling();
        if (self->asked == self->selections || !self->receive())
            self->reader->_answer(QString());
    }

    static void on_global(void* data, wl_registry* registry, std::uint32_t name,
                          const char* interface, std::uint32_t version) {
        auto* self = static_cast<Wayland*>(data);
        if (std::string_view(interface) == wl_seat_interface.name)
            self->compositor_has_seat = true;
        if (self->manager || std::string_view(interface) != wl_data_device_manager_interface.name)
            return;
        // Version 3 is the newest this code knows the events of.
        self->manager = static_cast<wl_data_device_manager*>(wl_registry_bind(
            registry, name, &wl_data_device_manager_interface, std::min(version, 3U)));
    }
    static void on_global_remove(void*, wl_registry*, std::uint32_t) {}

    static void on_data_offer(void* data, wl_data_device*, wl_data_offer* offer) {
        auto* self = static_cast<Wayland*>(data);
        auto& added = self->introduced.emplace_back(std::make_unique<Offer>(offer));
        wl_data_offer_add_listener(offer, &OFFER_LISTENER, added.get());
    }

    /// @brief Takes an introduced offer out of the list; null when it is not there.
    std::unique_ptr<Offer> take_introduced(wl_data_offer* offer) {
        const auto found =
            std::find_if(introduced.begin(), introduced.end(),
                         [offer](const auto& known) { return known->proxy == offer; });
        if (found == introduced.end())
            return nullptr;
        std::unique_ptr<Offer> taken = std::move(*found);
        introduced.erase(found);
        return taken;
    }

    // A drag over the window is Qt's to handle, through its own device, but this device is given
    // an offer of the drag too, and must not destroy it while the drag goes on: wlroots 0.15 to
    // 0.18 (sway 1.7 to 1.10) takes a version-3 drag offer destroyed while it is still linked to
    // the drag's source for the end of the drag, and cancels the other program's drag. The
    // compositor unlinks and disables the offers itself when the drag leaves the window before
    // a drop, so the offer is destroyed at the leave. A dropped drag's offers stay linked until
    // the drop's target has finished with the data, so that offer is kept until the next drag
    // replaces it.
    static void on_enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t,
                         wl_fixed_t, wl_data_offer* offer) {
        auto* self = static_cast<Wayland*>(data);
        self->drag = self->take_introduced(offer);
        self->dropped = false;
    }
    static void on_leave(void* data, wl_data_device*) {
        auto* self = static_cast<Wayland*>(data);
        if (!self->dropped)
            self->drag.reset();
    }
    static void on_motion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void on_drop(void* data, wl_data_device*) {
        static_cast<Wayland*>(data)->dropped = true;
    }

    // The new selection replaces the old one, whose offer is destroyed; a read of the old one
    // in flight goes on, from its own pipe.
    static void on_selection(void* data, wl_data_device*, wl_data_offer* offer) {
        auto* self = static_cast<Wayland*>(data);
        ++self->selections;
        self->selection = offer ? self->take_introduced(offer) : nullptr;
        self->introduced.clear();
    }
};

void ClipboardReader::WaylandDeleter::operator()(Wayland* wayland) const {
    delete wayland;
}

void ClipboardReader::_start_wayland() {
    _follow_qt_connection();
    if (!_wayland)
        return;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                _follow_qt_connection();
                if (_wayland)
                    _wayland->dispatch();
            });
}

void ClipboardReader::_follow_qt_connection() {
    // Qt's connection is looked up before every dispatch and request: Qt 6.8 replaces it when
    // it connects again, and the old one's objects must not be touched from then on.
    wl_display* display = wayland::qt_display();
    if (display == _qt_display)
        return;
    _qt_display = display;
    if (_wayland) {
        _wayland->abandon();
        _wayland.reset();
    }
    if (!display)
        return;
    std::unique_ptr<Wayland, WaylandDeleter> wayland(new Wayland);
    wayland->reader = this;
    wayland->display = display;
    // Made again at once, not at the next paste: the compositor sends the selection to a
    // data device when its client gets the keyboard focus, and to a device made later only
    // where it does so for new devices (wlroots does).
    if (wayland->set_up())
        _wayland = std::move(wayland);
}

void ClipboardReader::_ask_wayland() {
    if (_wayland->reading())
        return;
    // The key or click that asks came after any selection the compositor sent before it,
    // and Qt has read both: handled now, the newest selection is the one read.
    _wayland->dispatch();
    // No selection, or one without text: an empty text, which a paste refuses and which
    // greys out the menu's Paste, as QClipboard's answer would.
    if (!_wayland->receive()) {
        _answer(QString());
        return;
    }
    _deadline.start();
}

bool ClipboardReader::_wayland_pending() const {
    return _wayland && _wayland->reading();
}

void ClipboardReader::_give_up_wayland() {
    if (!_wayland)
        return;
    _wayland->abandon_reading();
    _wayland->stop_settling();
}

} // namespace gui::platform
