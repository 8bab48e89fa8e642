// SPDX-License-Identifier: MIT
/**
 * @file accessibility.cpp
 * @brief The AT-SPI bridge's start, the accessible interfaces of the window and the display,
 *        the keys' spoken names and the display's announcements.
 */
#include "gui/accessibility.h"

#include "engine/spoken_text.h"
#include "gui/platform/atspi_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace gui::accessibility {

namespace detail {

/// @brief Translation context of the keys' spoken names, as the .ts files name it.
constexpr const char* KEY_NAME_CONTEXT = "gui::accessibility";

/**
 * @brief Spoken names of the buttons whose captions a screen reader would read as symbols.
 * @note Digit captions speak for themselves and keep the toolkit's default name. The
 *       names are the English source texts of the translations (KEY_NAME_CONTEXT).
 */
constexpr std::array<std::pair<QStringView, const char*>, 12> ACCESSIBLE_NAMES{{
    {u"×", QT_TRANSLATE_NOOP("gui::accessibility", "Multiply")},
    {u"÷", QT_TRANSLATE_NOOP("gui::accessibility", "Divide")},
    {u"-", QT_TRANSLATE_NOOP("gui::accessibility", "Subtract")},
    {u"+", QT_TRANSLATE_NOOP("gui::accessibility", "Add")},
    {u"^", QT_TRANSLATE_NOOP("gui::accessibility", "Power")},
    {u"COS", QT_TRANSLATE_NOOP("gui::accessibility", "Cosine")},
    {u"SIN", QT_TRANSLATE_NOOP("gui::accessibility", "Sine")},
    {u"LOG", QT_TRANSLATE_NOOP("gui::accessibility", "Logarithm")},
    {u"!", QT_TRANSLATE_NOOP("gui::accessibility", "Factorial")},
    {u"√", QT_TRANSLATE_NOOP("gui::accessibility", "Square root or n-th root")},
    {u"=", QT_TRANSLATE_NOOP("gui::accessibility", "Equals")},
    {u".", QT_TRANSLATE_NOOP("gui::accessibility", "Decimal point")},
}};

/**
 * @brief Accessible interface of the display: a read-only text that offers its shown text.
 *
 * Assistive technologies read the text through the text interface and as the
 * value; the description is the same text in words, as it is read aloud
 * (@ref spoken_display); the name is the label's own ("Display" in English,
 * translated like the keys' names). It offers no editable-text interface and
 * reports the read-only state.
 *
 * The role is a text (Qt's EditableText, as a read-only line edit has), not a
 * label or a status bar: Orca presents a text by its text, so that a braille
 * display shows "Display 2.5", where it shows a status bar by its name, role
 * and children only ("Display statusbar Keyboard shortcuts push button"), and
 * it ignores a label's text changes. Nothing is selected: Orca 43 would speak
 * an insertion that is the object's selection, and it hears the spoken form
 * from the description instead (@ref announce_display).
 */
class DisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    /// @brief Wraps the display label.
    explicit DisplayAccessible(QWidget* display)
        : QAccessibleWidget(display, QAccessible::EditableText) {}

    /// @brief The name "Display"; the value is the text currently shown, the description its
    ///        spoken form.
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return shown();
        if (t == QAccessible::Description)
            return spoken_display(shown());
        return QAccessibleWidget::text(t);
    }

    /// @brief The label's states, marked read-only.
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    /// @brief The text interface for QAccessible::TextInterface, else the widget's own.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    /// @brief No selection: both offsets are 0.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    /// @brief Always 0: nothing of the display can be selected.
    [[nodiscard]] int selectionCount() const override { return 0; }
    /// @brief Ignored: the display is read-only.
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    /// @brief Ignored: the display is read-only.
    void removeSelection(int /*selectionIndex*/) override {}
    /// @brief Ignored: the display is read-only.
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    /// @brief Always 0: the display has no caret.
    [[nodiscard]] int cursorPosition() const override { return 0; }
    /// @brief Ignored: the display has no caret.
    void setCursorPosition(int /*position*/) override {}

    /**
     * @brief A part of the shown text.
     * @param startOffset first UTF-16 offset
     * @param endOffset offset past the last one; -1 for the end
     * @return the text between the offsets, clamped to the shown text
     */
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        const qsizetype end =
            endOffset < 0 ? all.size() : std::min<qsizetype>(endOffset, all.size());
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, end);
        return all.mid(start, end - start);
    }
    /// @brief Length of the shown text in UTF-16 units.
    [[nodiscard]] int characterCount() const override { return static_cast<int>(shown().size()); }
    /// @brief No per-character geometry is offered.
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    /// @brief No per-character geometry is offered, so no offset lies under a point.
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    /// @brief Nothing to do: the whole text is always visible.
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    /// @brief No text attributes; the run covers the whole text.
    [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                     int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    /// @brief The text the label shows now.
    [[nodiscard]] QString shown() const { return static_cast<QLabel*>(widget())->text(); }
};

/**
 * @brief Accessible interface of the window: its description is the display's shown text.
 *
 * The window keeps keyboard focus at all times, so a screen reader that comes
 * back to it (start-up, the end of the help dialog) reads its name and then
 * what the display shows.
 */
class WindowAccessible : public QAccessibleWidget {
public:
    /// @brief Wraps the calculator window with the role a plain widget has.
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Client) {}

    /// @brief The description is the display's text; everything else is the widget's own.
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            if (const auto* display = widget()->findChild<QLabel*>(QStringLiteral("Display"),
                                                                   Qt::FindDirectChildrenOnly))
                return display->text();
        }
        return QAccessibleWidget::text(t);
    }
};

/// @brief Accessibility factory that gives the window and the display label their interfaces.
QAccessibleInterface* accessible_factory(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (class_name == u"QLabel" && object->objectName() == u"Display")
        return new DisplayAccessible(static_cast<QWidget*>(object));
    if (class_name == u"gui::CalculatorView")
        return new WindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

/**
 * @brief @p words with every field translated in @p context.
 * @param words English defaults, which are the catalogue's source texts
 * @param fields every field of the words
 */
template <typename Words, std::size_t N>
Words translated(Words words, std::string_view context,
                 const std::array<std::string Words::*, N>& fields) {
    const std::string context_name(context);
    for (std::string Words::*field : fields)
        words.*field =
            QCoreApplication::translate(context_name.c_str(), (words.*field).c_str()).toStdString();
    return words;
}

} // namespace detail

void install_factory() {
    static const bool installed = [] {
        QAccessible::installFactory(detail::accessible_factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString spoken_name(QStringView caption) {
    const auto named =
        std::find_if(detail::ACCESSIBLE_NAMES.cbegin(), detail::ACCESSIBLE_NAMES.cend(),
                     [&](const auto& entry) { return entry.first == caption; });
    if (named == detail::ACCESSIBLE_NAMES.cend())
        return {};
    return QCoreApplication::translate(detail::KEY_NAME_CONTEXT, named->second);
}

QString spoken_display(const QString& shown) {
    return QString::fromStdString(
        engine::spoken_text::spoken_form(shown.toStdString(), spoken_words()));
}

engine::spoken_text::SpokenWords spoken_words() {
    return detail::translated(engine::spoken_text::SpokenWords{},
                              engine::spoken_text::WORDS_CONTEXT, engine::spoken_text::WORD_FIELDS);
}

engine::HistoryWords history_words() {
    return detail::translated(engine::HistoryWords{}, engine::HISTORY_WORDS_CONTEXT,
                              engine::HISTORY_WORD_FIELDS);
}

bool listening() {
    return QAccessible::isActive();
}

void announce_display(QWidget* display) {
    const QString spoken = spoken_display(static_cast<QLabel*>(display)->text());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(display);
    platform::AtspiAnnouncer& announcer = platform::AtspiAnnouncer::instance();
    // Orca 43 speaks a description change of the object it presents (its locus of
    // focus), and that is the display only once a text change of the display has made it
    // so; the window has the focus. An insertion would be spoken too when the last key
    // was a Ctrl shortcut (Ctrl+V), so the change carries no text: clients read the text.
    announcer.insert_nothing(iface);
    // The words: Orca 43 speaks the event's value, once for every event, and flashes them
    // on the braille display. Orca 48 speaks a description change only of the object with
    // the focus or one of its ancestors, which the display is not.
    announcer.describe(iface, spoken);
    // Orca 43 brailles the display again on a selection change, which ends the flash: the
    // braille line holds the text as shown ("Display 2.5"). Nothing is selected, so Orca
    // says nothing of it.
    QAccessibleTextSelectionEvent refreshed(display, 0, 0);
    QAccessible::updateAccessibility(&refreshed);
    // Orca 48 ignores text events of an object that cannot be edited and speaks
    // announcements instead; Orca 43 knows no announcements. Each speaks one of the two.
    // The announcement is the window's: Orca 48 drops an event that follows another of
    // its kind from the same program within 100 ms unless it comes from the object with
    // the focus, and a result that comes that fast must not be lost.
    platform::announce(display->window(), spoken);
}

} // namespace gui::accessibility
