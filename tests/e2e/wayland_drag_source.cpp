// SPDX-License-Identifier: MIT
/**
 * @file wayland_drag_source.cpp
 * @brief Another program's drag: a window that starts a text drag on a mouse press and tells
 *        on its standard output how the drag ended.
 *
 * The window takes drops of text, its own drag's included, as a copy. So a drag
 * that starts here, passes over another window and comes back to be dropped here
 * ends as a copy ("ended copy") once the button is released; a drag that the
 * compositor cancels on its way (wl_data_source.cancelled) ends at once, the
 * button still held, as ignored ("ended ignore").
 */
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>

namespace {

/// @brief The window whose press starts the drag, and which takes it back.
class DragSource : public QWidget {
public:
    DragSource() {
        setWindowTitle(QStringLiteral("Drag source"));
        setAcceptDrops(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        auto* text = new QMimeData;
        text->setText(QStringLiteral("42"));
        auto* drag = new QDrag(this);
        drag->setMimeData(text);
        say("started");
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        say(action == Qt::CopyAction ? "ended copy" : "ended ignore");
    }

    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

private:
    static void say(const char* line) {
        std::puts(line);
        std::fflush(stdout);
    }
};

} // namespace

/// @brief Shows the window until the compositor closes it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DragSource window;
    window.show();
    return QApplication::exec();
}
