// SPDX-License-Identifier: MIT
/**
 * @file soak_line_edit.cpp
 * @brief A stock Qt line edit with the AT-SPI bridge on: bench/app/soak.sh's yardstick.
 *
 * Nothing of the calculator: one QLineEdit in a window titled "Line edit soak",
 * emptied on Enter so that the soak's repeating keys keep its text short. It is
 * emptied by setText, which also drops the undo history; clear() keeps every
 * edit in it, which alone grows the heap without bound. Typed into under Orca,
 * it shows what Qt's bridge, libdbus and the allocator do to the resident
 * memory of a Qt program that only echoes keys.
 */
#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv) {
    // Set before the application object exists, so the bridge connects as the calculator's does.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Line edit soak"));
    QObject::connect(&edit, &QLineEdit::returnPressed, &edit, [&edit] { edit.setText({}); });
    edit.resize(400, 60);
    edit.show();
    return QApplication::exec();
}
