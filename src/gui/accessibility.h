// SPDX-License-Identifier: MIT
/**
 * @file accessibility.h
 * @brief What assistive technologies see of the window: the toolkit's AT-SPI bridge, the
 *        accessible interfaces of the window and its display, the keys' spoken names and the
 *        display's announcements.
 */
#pragma once

#include <QString>
#include <QStringView>

#include <chrono>
#include <future>

class QWidget;

namespace gui::accessibility {

/// @brief What probe_registry() found.
enum class RegistryProbe {
    NoBus,   ///< no session bus, or no AT-SPI bus on it (one may come later)
    Answers, ///< the AT-SPI bus is there and its registry answered in time
    Silent,  ///< the AT-SPI bus is there, but it or its registry did not answer in time
};

/// @brief How long the start-up's probe_registry() takes at most, in milliseconds.
inline constexpr int REGISTRY_TIMEOUT_MS = 200;

/// @brief How much longer than REGISTRY_TIMEOUT_MS the start waits for the probe's thread.
inline constexpr int PROBE_SLACK_MS = 50;

/// @brief The name Qt's AT-SPI bridge gives its connection to the AT-SPI bus.
inline constexpr QStringView BRIDGE_CONNECTION = u"a11y";

/**
 * @brief Asks the AT-SPI registry, as the toolkit's bridge will, whether it answers.
 * @param timeout_ms the longest wait for all of its (up to four) answers together, the
 *        connection to the AT-SPI bus included
 * @param keep_for_bridge when the registry answers, leave the connection to the AT-SPI bus
 *        open under the bridge's name (BRIDGE_CONNECTION), which the bridge then takes
 *        instead of opening a second one; ignored once the bridge has its own
 * @return NoBus without an AT-SPI bus, Answers when the registry replied to
 *         GetRegisteredEvents in time, Silent otherwise
 * @note Needs the application object (QtDBus); may run on any thread. Starts no
 *       bus: whether one is there is asked of the session bus, not of the bus
 *       launcher. The AT-SPI bus is asked on a connection of libdbus's own, so that
 *       a frozen one holds no QtDBus connection up. A dead registry is restarted by
 *       D-Bus activation and answers; only a hung one (or hung bus or bus launcher)
 *       is Silent.
 */
[[nodiscard]] RegistryProbe probe_registry(int timeout_ms, bool keep_for_bridge = false);

/**
 * @brief probe_registry() against an absolute deadline, which a caller may share.
 * @param deadline when every answer must have come; a thread that starts late has the
 *        less time, not a later end
 * @param keep_for_bridge as for probe_registry(int, bool)
 */
[[nodiscard]] RegistryProbe probe_registry(std::chrono::steady_clock::time_point deadline,
                                           bool keep_for_bridge = false);

/**
 * @brief Lets the toolkit's AT-SPI bridge come up whenever an AT-SPI bus is there, whether or
 *        not an assistive technology runs yet.
 *
 * Qt 6.4 reads once, when its bridge starts, whether the bus reports an
 * assistive technology (org.a11y.Status), and never again: a screen reader
 * turned on later would find nothing of a calculator started before it. With
 * the bridge up from the start, the window is registered with the AT-SPI
 * registry like every GTK program, and a screen reader started at any later
 * time finds it and hears every result.
 *
 * The registry is asked first (probe_registry()): Qt's bridge connects to the
 * bus and registers with calls it waits for on the GUI thread (libdbus waits
 * for a frozen bus's authentication without end, the registry's answers up to
 * 25 s), and it makes them as the window is built, at its first accessibility
 * update, whenever the bus's status says an assistive technology is on or the
 * X root window names the bus (AT_SPI_BUS, which GNOME, MATE and Xfce sessions
 * set). A bus or registry that does not answer would hold the window back that
 * long. So while they do not answer, the bridge is given a connection of its
 * name that never connects (QDBusConnection hands out an existing connection
 * of a name as it is): the calculator works without assistive technologies
 * until it is started again, and says so once. The question is asked on a
 * thread of its own from construction on, so that its round trips overlap the
 * rest of the start-up, against one deadline, REGISTRY_TIMEOUT_MS after
 * construction, which finish() shares.
 *
 * `NO_AT_BRIDGE=1` keeps the bridge off (GTK's switch for the same), and a
 * `QT_LINUX_ACCESSIBILITY_ALWAYS_ON` set by the user is left as it is; in both
 * cases nothing is asked.
 */
class BridgeStart {
public:
    /**
     * @brief Starts asking the registry.
     * @note Make it after the application object (QtDBus needs it).
     */
    BridgeStart();
    /// @brief Leaves a question still being asked to its thread; sets no switch.
    ~BridgeStart();
    BridgeStart(const BridgeStart&) = delete;
    BridgeStart& operator=(const BridgeStart&) = delete;
    BridgeStart(BridgeStart&&) = delete;
    BridgeStart& operator=(BridgeStart&&) = delete;

    /**
     * @brief Waits for the answer (until REGISTRY_TIMEOUT_MS after construction, and a
     *        little more) and sets the switch; a registry that is silent or late leaves
     *        the bridge without a bus instead. Later calls do nothing.
     * @note Call it before any widget exists: the toolkit reads its switch when it makes
     *       its bridge, at the first accessibility update. Without an AT-SPI bus the
     *       switch is set, so that a bus which comes later is joined.
     */
    void finish();

private:
    std::future<RegistryProbe> _answer;
    std::chrono::steady_clock::time_point _deadline; ///< when the probe's calls end
};

/**
 * @brief Installs the factory that gives the window and its display their accessible interfaces.
 * @note Safe to call more than once; only the first call installs it. Must run before the
 *       window creates any accessible interface, so that its first ones are ours.
 */
void install_factory();

/**
 * @brief The spoken name of a key whose caption a screen reader would read as a symbol.
 * @param caption the key's caption, such as "×" or "COS"
 * @return the name in the user's language ("Multiply", "Cosine"; "Multiplizieren" in
 *         German); a null string for captions that speak for themselves (digits), which
 *         keep the toolkit's default name
 */
[[nodiscard]] QString spoken_name(QStringView caption);

/**
 * @brief A display text as it is read aloud, in the user's language.
 * @param shown the text the display shows
 * @return for example "minus infinity" for "-∞", "2.5 times ten to the minus 7" for
 *         "2.5e-07", "fourth root of 16" for "⁴√16" ("vierte Wurzel aus 16" in German);
 *         a plain number as it is shown
 */
[[nodiscard]] QString spoken_display(const QString& shown);

/**
 * @brief Whether an assistive technology may be listening, so that announcements are worth making.
 * @note Without the AT-SPI bridge this reads one flag.
 */
[[nodiscard]] bool listening();

/**
 * @brief Tells assistive technologies that the display now shows another text, or the same
 *        text once more (a result equal to the entry before it).
 * @param display the display label, already showing its new text
 * @note Sent for the screen readers of either kind, each of which speaks the text's
 *       spoken form (@ref spoken_display) once: as a change of the display's description
 *       carrying the words, which Orca 43 speaks once an insertion of nothing has made
 *       the display the object it presents, followed by a selection change on which it
 *       brailles the display's text as shown; and as an AT-SPI announcement of the
 *       window (politeness "polite"), which Orca 45 and later speak. Neither speaks the
 *       other's.
 */
void announce_display(QWidget* display);

} // namespace gui::accessibility
