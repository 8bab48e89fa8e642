// SPDX-License-Identifier: MIT
/**
 * @file registry_probe.h
 * @brief Whether the AT-SPI registry answers, asked before Qt's bridge can wait on it, and the
 *        switch that lets the bridge come up whenever a bus is there.
 *
 * For Qt 6.4 to 6.8 on X11 and Wayland desktops with an AT-SPI bus (GNOME, MATE, Xfce,
 * Plasma): Qt 6.4 reads the bus's status once, at its bridge's start, and every release
 * connects and registers with calls it waits for on the GUI thread. Revisit at each Qt
 * upgrade: a bridge that connects asynchronously needs no probe.
 */
#pragma once

#include <chrono>
#include <future>

namespace gui::platform {

/// @brief What probe_registry() found.
enum class RegistryProbe {
    NoBus,   ///< no session bus, or no AT-SPI bus on it (one may come later)
    Answers, ///< the AT-SPI bus is there and its registry answered in time
    Silent,  ///< the AT-SPI bus or its registry did not answer in time, or the session bus
             ///< did not tell in time whether there is one
};

/**
 * @brief How long the start-up's probe_registry() takes at most, in milliseconds.
 * @note Only a bus or registry that does not answer costs this much; one that answers does
 *       in a few milliseconds. A registry merely slowed by a busy machine must still
 *       answer in time, since a calculator that gives up on it stays off the bus until it
 *       is started again: at 200 ms that happened under a load of twice the cores.
 */
inline constexpr int REGISTRY_TIMEOUT_MS = 500;

/// @brief How much longer than REGISTRY_TIMEOUT_MS the start waits for the probe's thread.
inline constexpr int PROBE_SLACK_MS = 50;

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

protected:
    /**
     * @brief Starts asking the registry from a thread that begins only @p late after
     *        construction, as one that gets the CPU late on a loaded machine; the deadline
     *        stays where construction put it.
     * @note For the tests of the shared deadline, which derive from this class to reach it;
     *       the calculator always asks at once.
     */
    explicit BridgeStart(std::chrono::milliseconds late);

private:
    std::future<RegistryProbe> _answer;
    std::chrono::steady_clock::time_point _deadline; ///< when the probe's calls end
};

} // namespace gui::platform
