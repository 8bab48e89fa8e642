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

class QWidget;

namespace gui::accessibility {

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
 * @note Must run before the application object exists; the toolkit reads its
 *       switch when the bridge is made. Without an AT-SPI bus nothing changes.
 *       `NO_AT_BRIDGE=1` keeps the bridge off (GTK's switch for the same), and
 *       a `QT_LINUX_ACCESSIBILITY_ALWAYS_ON` set by the user is left as it is.
 */
void start_bridge_with_bus();

/**
 * @brief Installs the factory that gives the window and its display their accessible interfaces.
 * @note Safe to call more than once; only the first call installs it. Must run before the
 *       window creates any accessible interface, so that its first ones are ours.
 */
void install_factory();

/**
 * @brief The spoken name of a key whose caption a screen reader would read as a symbol.
 * @param caption the key's caption, such as "×" or "COS"
 * @return the name ("Multiply", "Cosine"); a null string for captions that speak for
 *         themselves (digits), which keep the toolkit's default name
 */
[[nodiscard]] QString spoken_name(QStringView caption);

/**
 * @brief Whether an assistive technology may be listening, so that announcements are worth making.
 * @note Without the AT-SPI bridge this reads one flag.
 */
[[nodiscard]] bool listening();

/**
 * @brief Tells assistive technologies that the display now shows another text.
 * @param display the display label, already showing its new text
 * @note Sent as one insertion of the whole new text: Orca 43 speaks the insertion
 *       because it is the display's (reported) selection.
 */
void announce_display(QWidget* display);

} // namespace gui::accessibility
