// SPDX-License-Identifier: MIT
/**
 * @file accessibility.h
 * @brief What assistive technologies see of the window: the accessible interfaces of the
 *        window and its display, the keys' spoken names, the display's spoken form and its
 *        announcements.
 */
#pragma once

#include "engine/history.h"
#include "engine/spoken_text.h"

#include <QString>
#include <QStringView>

class QWidget;

namespace gui::accessibility {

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
 * @brief The words of the display's spoken forms in the user's language.
 * @return SpokenWords with each field translated in its catalogue context; English where the
 *         catalogue has no translation
 */
[[nodiscard]] engine::spoken_text::SpokenWords spoken_words();

/// @brief The words of a calculation's spoken form in the user's language, as @ref spoken_words.
[[nodiscard]] engine::HistoryWords history_words();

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
